// A panel that draws the shapes standing on it: the playing area.
// SPDX-License-Identifier: MIT
#include "platform/shapepanel.h"

#include "platform/shape.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

ShapePanel::ShapePanel(QWidget* parent) : QFrame(parent) {}

void ShapePanel::showShapeChange(const ::Shape& shape, const QRect& before) {
    update(onScreen(before));
    update(onScreen(shape.geometry()));
}

QRect ShapePanel::onScreen(const QRect& place) const {
    // Where the screen's pixels are not the panel's (at a scale of one and a half), a shape's edge
    // colours screen pixels that reach out of its rectangle, and those are Qt's to round.
    const qreal ratio = devicePixelRatio();
    return ratio == std::floor(ratio) ? place : place.adjusted(-1, -1, 1, 1);
}

void ShapePanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Most paints lie inside the border (a shape's step); the style would draw the whole border
    // again, clipped away to nothing.
    if (!contentsRect().contains(event->rect()))
        drawFrame(&painter);
    for (const QObject* child : children()) {
        const auto* shape = qobject_cast<const ::Shape*>(child);
        if (shape && event->region().intersects(shape->geometry()))
            shape->paint(painter);
    }
}
