// Small operations on Qt widgets in the terms the game's handlers use.
// SPDX-License-Identifier: MIT
#include "platform/controls.h"

#include "platform/showntext.h"

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <QEvent>
#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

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

namespace {

// The actions to run once, in their order, when Qt first polishes the widget, after the widget's
// own polish. One per widget, so that every action given to a widget runs.
class WhenPolished : public QObject {
public:
    explicit WhenPolished(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    void add(std::function<void()> action) { actions_.push_back(std::move(action)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish)
            return false;
        // The widget takes its polish (style, font) first, then the actions run, once.
        watched->removeEventFilter(this);
        watched->event(event);
        for (const std::function<void()>& action : actions_)
            action();
        deleteLater();
        return true;
    }

private:
    std::vector<std::function<void()>> actions_;
};

void whenPolished(QWidget* widget, std::function<void()> action) {
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        action();
        return;
    }
    WhenPolished* pending = nullptr;
    for (QObject* child : widget->children()) {
        if ((pending = dynamic_cast<WhenPolished*>(child)))
            break;
    }
    if (!pending)
        pending = new WhenPolished(widget);
    pending->add(std::move(action));
}

} // namespace

void fitWhenPolished(QLabel* label, void (*fit)(QLabel*)) {
    whenPolished(label, [label, fit] { fit(label); });
}

void showPicturesWhenPolished(QWidget* window) {
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.prepend(window);
    for (QWidget* control : controls) {
        const QString picture = dynamicProperty(control, "picture").toString();
        if (picture.isEmpty())
            continue;
        if (control == window) {
            whenPolished(window, [window, picture] { window->setWindowIcon(QIcon(picture)); });
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            whenPolished(label, [label, picture] { label->setPixmap(QPixmap(picture)); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            whenPolished(button, [button, picture] { button->setIcon(QIcon(picture)); });
        }
    }
}

void setWindowFrame(QWidget* window, MinimiseBox minimise) {
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimise == MinimiseBox::Shown)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
}
