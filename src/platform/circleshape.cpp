// A circle filled with its brush colour and outlined in black: the ball and its preview.
#include "platform/circleshape.h"

#include <QPainter>

CircleShape::CircleShape(QWidget* parent) : QWidget(parent) {
    // Only the circle is drawn; the corners show what lies beneath.
    setAttribute(Qt::WA_TranslucentBackground);
}

void CircleShape::setBrushColor(TColor color) {
    if (color == brushColor_)
        return;
    brushColor_ = color;
    update();
}

void CircleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(brushColor_, Qt::white));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
