// A circle filled with its brush colour and outlined in black, as a widget of its own: the ball's
// preview in the Options dialog.
// SPDX-License-Identifier: MIT
#include "widgets/circleshape.h"

#include "widgets/shape.h"

#include <QPainter>

CircleShape::CircleShape(QWidget* parent) : QWidget(parent) {}

void CircleShape::setBrushColor(TColor color) {
    if (color == brushColor_)
        return;
    brushColor_ = color;
    update();
}

void CircleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawShape(painter, Shape::Kind::Circle, rect(), toQColor(brushColor_, Qt::white));
}
