// Small operations on Qt widgets in the terms the game's handlers use.
// SPDX-License-Identifier: MIT
#include "widgets/controls.h"

#include "widgets/showntext.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// The property that keeps a caption cut for showing whole: the text shown, then the whole text.
const char* const wholeCaption = "wholeCaption";

// A property given to this one control (by its form, or by the game), if it has it: looked up
// among the control's own properties only, much quicker than asking Qt, which first searches
// every built-in property of the control's classes.
QVariant dynamicProperty(const QWidget* control, const char* name) {
    const QList<QByteArray> names = control->dynamicPropertyNames();
    return names.contains(name) ? control->property(name) : QVariant();
}

// Runs an action at the first show event of the window it watches, before the window itself
// handles the event.
class FirstShowAction : public QObject {
public:
    FirstShowAction(QWidget* window, std::function<void()> action)
        : QObject(window), action_(std::move(action)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            std::exchange(action_, {})();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

QPointer<QWidget>& mainWindowPointer() {
    static QPointer<QWidget> window;
    return window;
}

// The window a window of the game opens from, when not the main window.
const char* const openerProperty = "standsOver";

void tieToMainWindow(QWidget* window) {
    QWidget* main = mainWindow();
    const QVariant opener = dynamicProperty(window, openerProperty);
    if (auto* over =
            opener.value<QObject*>() ? qobject_cast<QWidget*>(opener.value<QObject*>()) : nullptr;
        over != nullptr && over->isVisible())
        main = over;
    QWindow* const handle = window->windowHandle();
    if (main == nullptr || main == window || handle == nullptr || main->windowHandle() == nullptr)
        return;
    if (handle->transientParent() != main->windowHandle())
        handle->setTransientParent(main->windowHandle());
}

// Ties the window it watches to the main window at each show event: the window's native window
// exists by then, and reaches the screen only after the event.
class TieAtEveryShow : public QObject {
public:
    explicit TieAtEveryShow(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            tieToMainWindow(static_cast<QWidget*>(watched));
        return false;
    }
};

// A window that holds the keyboard only for a moment: a menu or a drop-down list, open or
// closing.
bool holdsTheKeyboardForAMoment(const QWindow* focus) {
    return focus == nullptr || focus->type() == Qt::Popup || !focus->isVisible();
}

// Asks once more for the keyboard for its window, when the keyboard has come back from a menu or
// a drop-down list to a window of the game; then it is done. Hiding the window ends it too.
class ActivateWhenTheKeyboardIsBack : public QObject {
public:
    explicit ActivateWhenTheKeyboardIsBack(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("ActivateWhenTheKeyboardIsBack"));
        connection_ = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                              [this](QWindow* focus) { focusMoved(focus); });
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            finish();
        return false;
    }

private:
    void focusMoved(QWindow* focus) {
        if (holdsTheKeyboardForAMoment(focus))
            return;
        if (focus != window_->windowHandle()) {
            window_->raise();
            window_->activateWindow();
        }
        finish();
    }

    void finish() {
        disconnect(connection_);
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QMetaObject::Connection connection_;
};

} // namespace

void setCaption(QLabel* label, const QString& text) {
    // Captions carry names and loaded texts: shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    const QString shown = shownText(text);
    if (shown.size() != text.size())
        label->setProperty(wholeCaption, QStringList{shown, text});
    else if (dynamicProperty(label, wholeCaption).isValid())
        label->setProperty(wholeCaption, QVariant());
    label->setText(shown);
    label->adjustSize();
}

QString caption(const QLabel* label) {
    const QStringList whole = dynamicProperty(label, wholeCaption).toStringList();
    return whole.size() == 2 && whole[0] == label->text() ? whole[1] : label->text();
}

void setTimerEnabled(QTimer* timer, bool enabled) {
    if (enabled && !timer->isActive())
        timer->start();
    else if (!enabled && timer->isActive())
        timer->stop();
}

void setHeight(QWidget* widget, int height) {
    widget->resize(widget->width(), std::max(height, 0));
}

void keepTextWhole(QLabel* label) {
    label->resize(label->size().expandedTo(label->sizeHint()));
}

void applyFontPixelSizes(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const int pixels = dynamicProperty(control, "fontPixelSize").toInt();
        if (pixels <= 0)
            continue;
        QFont font = control->font();
        font.setPixelSize(pixels);
        control->setFont(font);
    }
}

void setUpWindow(QWidget* window, MinimiseBox minimise, QPoint place, QuitOnClose quit,
                 std::function<void()> firstShown) {
    applyFontPixelSizes(window);
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimise == MinimiseBox::Shown)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setAttribute(Qt::WA_QuitOnClose, quit == QuitOnClose::Yes);
    window->move(place);
    tieToMainWindowWhenShown(window);
    if (firstShown)
        new FirstShowAction(window, std::move(firstShown));
}

void setMainWindow(QWidget* window) {
    mainWindowPointer() = window;
}

QWidget* mainWindow() {
    return mainWindowPointer();
}

void tieToMainWindowWhenShown(QWidget* window) {
    new TieAtEveryShow(window);
}

void standOver(QWidget* window, QWidget* opener) {
    window->setProperty(openerProperty, QVariant::fromValue(static_cast<QObject*>(opener)));
}

void tieMessageBoxToMainWindow(QWidget* box) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        tieToMainWindowWhenShown(box);
}

void showActive(QWidget* window) {
    const bool wasOpen = window->isVisible();
    window->show();
    if (wasOpen)
        window->raise();
    window->activateWindow();
    if (holdsTheKeyboardForAMoment(QGuiApplication::focusWindow()) &&
        window->findChild<QObject*>(QStringLiteral("ActivateWhenTheKeyboardIsBack"),
                                    Qt::FindDirectChildrenOnly) == nullptr)
        new ActivateWhenTheKeyboardIsBack(window);
}
