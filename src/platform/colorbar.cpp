// A caption-less bar filled with its colour: the paddles and their previews.
// SPDX-License-Identifier: MIT
#include "platform/colorbar.h"

#include <QPainter>

ColorBar::ColorBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, fill().alpha() == 255);
}

void ColorBar::setColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    // A bar of a solid colour hides what lies beneath, so Qt moves a paddle's pixels on a step
    // instead of repainting the playing area under it.
    setAttribute(Qt::WA_OpaquePaintEvent, fill().alpha() == 255);
    update();
}

QColor ColorBar::fill() const {
    return toQColor(color_, palette().color(QPalette::Window));
}

void ColorBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill());
}
