// A caption-less bar filled with its colour: the paddles and their previews.
#include "platform/colorbar.h"

#include <QPainter>

ColorBar::ColorBar(QWidget* parent) : QWidget(parent) {}

void ColorBar::setColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void ColorBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(color_, palette().color(QPalette::Window)));
}
