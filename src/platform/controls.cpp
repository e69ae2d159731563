// Small operations on Qt widgets in the terms the game's handlers use.
#include "platform/controls.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>

void setCaption(QLabel* label, const QString& text) {
    // Captions carry names and loaded texts: shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->adjustSize();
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

void setWindowFrame(QWidget* window, MinimiseBox minimise) {
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimise == MinimiseBox::Shown)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
}
