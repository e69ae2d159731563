// A light shape without a window of its own, drawn by the panel it stands on: the paddles and the
// ball.
// SPDX-License-Identifier: MIT
#include "widgets/shape.h"

#include "widgets/shapepanel.h"

#include <QPainter>

#include <algorithm>

Shape::Shape(const QString& name, Kind kind, const QRect& geometry, TColor brushColor,
             ShapePanel* panel)
    : QObject(panel), kind_(kind), geometry_(geometry), brushColor_(brushColor) {
    setObjectName(name);
    panel->showShapeChange(*this, geometry_);
}

ShapePanel* Shape::panel() const {
    return static_cast<ShapePanel*>(parent());
}

void Shape::setGeometry(const QRect& geometry) {
    if (geometry == geometry_)
        return;
    const QRect before = geometry_;
    geometry_ = geometry;
    panel()->showShapeChange(*this, before);
}

void Shape::setBrushColor(TColor color) {
    if (color == brushColor_)
        return;
    brushColor_ = color;
    panel()->showShapeChange(*this, geometry_);
}

QColor Shape::fill() const {
    // A bar of the default colour shows the panel's, as a label does; a circle's brush is white.
    return toQColor(brushColor_, kind_ == Kind::Rectangle
                                     ? panel()->palette().color(QPalette::Window)
                                     : QColor(Qt::white));
}

bool Shape::isOpaque() const {
    return kind_ == Kind::Rectangle && fill().alpha() == 255;
}

void Shape::paint(QPainter& painter) const {
    drawShape(painter, kind_, geometry_, fill());
}

void drawShape(QPainter& painter, Shape::Kind kind, const QRect& place, const QColor& fill) {
    if (kind == Shape::Kind::Rectangle) {
        painter.fillRect(place, fill);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(place).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

void setPlace(Shape* shape, int left, int top) {
    shape->move(left, top);
}
void setLeft(Shape* shape, int left) {
    shape->move(left, shape->y());
}
void setTop(Shape* shape, int top) {
    shape->move(shape->x(), top);
}
void setHeight(Shape* shape, int height) {
    shape->resize(shape->width(), std::max(height, 0));
}
