// A circle filled with its brush colour and outlined in black: the ball and its preview.
#include "platform/circleshape.h"

#include <QPainter>

CircleShape::CircleShape(QWidget* parent) : QWidget(parent) {
    // The shape paints every pixel of its square, the corners with what lies beneath, so Qt
    // need not repaint the playing area under the ball at each of its steps.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CircleShape::setBrushColor(TColor color) {
    if (color == brushColor_)
        return;
    brushColor_ = color;
    update();
}

void CircleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintWhatLiesBeneath(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(brushColor_, Qt::white));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void CircleShape::moveEvent(QMoveEvent*) {
    // Qt may carry the square's old pixels to the new place; its corners must show what is there.
    update();
}

void CircleShape::paintWhatLiesBeneath(QPainter& painter) {
    // From the window down to the shape's parent, each widget paints itself (no children) under
    // the square, then those of its children that are stacked below the way down: the playing
    // area's colour and border, and a paddle the ball passes over.
    QList<QWidget*> path;
    for (QWidget* widget = this; widget;
         widget = widget->isWindow() ? nullptr : widget->parentWidget())
        path.prepend(widget);
    if (path.size() == 1) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // The part of each widget under the square is rendered into a picture of the square, which
    // is then drawn as the shape's own background.
    QImage beneath(size(), QImage::Format_ARGB32_Premultiplied);
    beneath.fill(Qt::transparent);
    const auto renderUnder = [&](QWidget* widget, const QRect& square, QWidget::RenderFlags flags) {
        const QRect shown = square & widget->rect();
        if (!shown.isEmpty())
            widget->render(&beneath, shown.topLeft() - square.topLeft(), QRegion(shown), flags);
    };
    for (qsizetype level = 0; level + 1 < path.size(); ++level) {
        QWidget* ancestor = path[level];
        const QRect square(mapTo(ancestor, QPoint(0, 0)), size());
        renderUnder(ancestor, square,
                    level == 0 ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        for (QObject* child : ancestor->children()) {
            if (child == path[level + 1])
                break;
            auto* below = qobject_cast<QWidget*>(child);
            if (below && !below->isWindow() && !below->isHidden())
                renderUnder(below, square.translated(-below->pos()), QWidget::DrawChildren);
        }
    }
    painter.drawImage(0, 0, beneath);
}
