// Small operations on Qt widgets in the terms the game's handlers use.
// SPDX-License-Identifier: MIT
#include "widgets/controls.h"

#include "widgets/showntext.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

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
    if (firstShown)
        new FirstShowAction(window, std::move(firstShown));
}
