// Small operations on Qt widgets in the terms the game's handlers use.
// SPDX-License-Identifier: MIT
#include "platform/controls.h"

#include "platform/showntext.h"

#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <QEvent>

#include <algorithm>

namespace {

// The property that keeps a caption cut for showing whole: the text shown, then the whole text.
const char* const wholeCaption = "wholeCaption";

} // namespace

void setCaption(QLabel* label, const QString& text) {
    // Captions carry names and loaded texts: shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    const QString shown = shownText(text);
    label->setProperty(wholeCaption, shown.size() == text.size()
                                         ? QVariant()
                                         : QVariant(QStringList{shown, text}));
    label->setText(shown);
    label->adjustSize();
}

QString caption(const QLabel* label) {
    const QStringList whole = label->property(wholeCaption).toStringList();
    return whole.size() == 2 && whole[0] == label->text() ? whole[1] : label->text();
}

void setTimerEnabled(QTimer* timer, bool enabled) {
    if (enabled && !timer->isActive())
        timer->start();
    else if (!enabled && timer->isActive())
        timer->stop();
}

void setLeft(QWidget* widget, int left) {
    widget->move(left, widget->y());
}
void setTop(QWidget* widget, int top) {
    widget->move(widget->x(), top);
}
void setHeight(QWidget* widget, int height) {
    widget->resize(widget->width(), std::max(height, 0));
}

void keepTextWhole(QLabel* label) {
    label->resize(label->size().expandedTo(label->sizeHint()));
}

void applyFontPixelSizes(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const int pixels = control->property("fontPixelSize").toInt();
        if (pixels <= 0)
            continue;
        QFont font = control->font();
        font.setPixelSize(pixels);
        control->setFont(font);
    }
}

namespace {

class FitWhenPolished : public QObject {
public:
    FitWhenPolished(QLabel* label, void (*fit)(QLabel*)) : QObject(label), fit_(fit) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish)
            return false;
        // The label takes its polish (style, font) first, then is measured, once.
        watched->removeEventFilter(this);
        watched->event(event);
        fit_(static_cast<QLabel*>(watched));
        deleteLater();
        return true;
    }

private:
    void (*fit_)(QLabel*);
};

} // namespace

void fitWhenPolished(QLabel* label, void (*fit)(QLabel*)) {
    if (label->testAttribute(Qt::WA_WState_Polished))
        fit(label);
    else
        new FitWhenPolished(label, fit);
}

void setWindowFrame(QWidget* window, MinimiseBox minimise) {
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimise == MinimiseBox::Shown)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
}
