// A caption-less bar filled with its colour, as a widget of its own: the paddles' previews in the
// Options dialog.
// SPDX-License-Identifier: MIT
#include "widgets/colorbar.h"

#include "widgets/shape.h"

#include <QPainter>

ColorBar::ColorBar(QWidget* parent) : QWidget(parent) {}

void ColorBar::setColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

QColor ColorBar::fill() const {
    return toQColor(color_, palette().color(QPalette::Window));
}

void ColorBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawShape(painter, Shape::Kind::Rectangle, rect(), fill());
}
