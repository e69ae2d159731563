// A panel that draws the shapes standing on it: the playing area.
// SPDX-License-Identifier: MIT
#include "widgets/shapepanel.h"

#include "widgets/shape.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

ShapePanel::ShapePanel(QWidget* parent) : QFrame(parent) {
    // The panel fills its background itself, the window's colour, so that Qt knows it hides what
    // lies beneath and may move its pixels (scroll).
    setAutoFillBackground(true);
}

void ShapePanel::showShapeChange(const ::Shape& shape, const QRect& before) {
    // A panel not on the screen is painted whole when it is shown.
    if (!isVisible() || !updatesEnabled())
        return;
    const QRect after = shape.geometry();
    if (stepMovesPixels(shape, before)) {
        // The pixels are moved where the X server holds them, and only the place left is
        // repainted: a repaint of the place the last step drew would wait for the server to have
        // read it.
        scroll(after.x() - before.x(), after.y() - before.y(), before | after);
        return;
    }
    update(onScreen(before));
    update(onScreen(after));
}

bool ShapePanel::stepMovesPixels(const ::Shape& shape, const QRect& before) const {
    const QRect after = shape.geometry();
    const qreal ratio = devicePixelRatio();
    // A shape that stays where it stood has changed its look, which moving pixels cannot show.
    if (after == before || after.isEmpty() || after.size() != before.size() ||
        ratio != std::floor(ratio))
        return false;
    const QRect span = before | after;
    for (const QObject* child : children()) {
        const auto* other = qobject_cast<const ::Shape*>(child);
        if (other && other != &shape && other->geometry().intersects(span))
            return false;
    }
    // On the plain background inside the border, what moves with the shape is background like what
    // it comes to. An opaque bar stepping along itself to a place that overlaps the last covers
    // that overlap exactly with its own pixels.
    const bool onPlainBackground = contentsRect().contains(span) &&
                                   palette().brush(backgroundRole()).style() == Qt::SolidPattern;
    const bool alongItself = shape.isOpaque() && before.intersects(after) &&
                             (before.x() == after.x() || before.y() == after.y()) &&
                             rect().contains(span);
    return onPlainBackground || alongItself;
}

QRect ShapePanel::onScreen(const QRect& place) const {
    // Where the screen's pixels are not the panel's (at a scale of one and a half), a shape's edge
    // colours screen pixels that reach out of its rectangle, and those are Qt's to round.
    const qreal ratio = devicePixelRatio();
    return ratio == std::floor(ratio) ? place : place.adjusted(-1, -1, 1, 1);
}

void ShapePanel::drawBorder(QPainter& painter) const {
    // Each line of the border as a rectangle of its own: a paddle standing on the border leaves a
    // strip of it at every step, and filling the strip's part of four rectangles costs a tenth of
    // the style's stroking of the whole border clipped to it.
    const bool sunken = frameShadow() == QFrame::Sunken;
    const QBrush& aboveAndLeft = sunken ? palette().dark() : palette().light();
    const QBrush& belowAndRight = sunken ? palette().light() : palette().dark();
    QRect line = rect();
    for (int i = 0; i < lineWidth() && line.width() > 1 && line.height() > 1; ++i) {
        painter.fillRect(line.x(), line.y(), line.width() - 1, 1, aboveAndLeft);
        painter.fillRect(line.x(), line.y(), 1, line.height() - 1, aboveAndLeft);
        painter.fillRect(line.x(), line.bottom(), line.width(), 1, belowAndRight);
        painter.fillRect(line.right(), line.y(), 1, line.height(), belowAndRight);
        line.adjust(1, 1, -1, -1);
    }
}

void ShapePanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Most paints lie inside the border (a shape's step).
    if (!contentsRect().contains(event->rect()))
        drawBorder(painter);
    for (const QObject* child : children()) {
        const auto* shape = qobject_cast<const ::Shape*>(child);
        if (shape && event->region().intersects(onScreen(shape->geometry())))
            shape->paint(painter);
    }
}
