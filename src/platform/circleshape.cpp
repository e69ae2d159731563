// A circle filled with its brush colour and outlined in black: the ball and its preview.
// SPDX-License-Identifier: MIT
#include "platform/circleshape.h"

#include <QFrame>
#include <QMoveEvent>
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
    if (onPlainGround(geometry()))
        painter.fillRect(rect(), windowBackground());
    else
        painter.drawImage(0, 0, groundBeneath());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(brushColor_, Qt::white));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void CircleShape::moveEvent(QMoveEvent* event) {
    // Qt carries the square's pixels to the new place when it can. From plain ground to plain
    // ground they are exactly right, and repainting them would make the next step wait for the X
    // server to finish with the pixels sent now; elsewhere (over a paddle or the border) the
    // corners are painted afresh.
    if (!onPlainGround(QRect(event->oldPos(), size())) || !onPlainGround(geometry()))
        update();
}

QBrush CircleShape::windowBackground() const {
    return window()->palette().brush(window()->backgroundRole());
}

bool CircleShape::onPlainGround(const QRect& place) const {
    const QWidget* parent = parentWidget();
    if (!parent || !parent->contentsRect().contains(place))
        return false;
    // Between the window and the shape, only plain widgets and frames, which paint nothing inside
    // their frames; a tab widget, for one, paints its page's ground itself.
    for (const QWidget* ancestor = parent; !ancestor->isWindow();
         ancestor = ancestor->parentWidget()) {
        const QMetaObject* kind = ancestor->metaObject();
        if ((kind != &QWidget::staticMetaObject && kind != &QFrame::staticMetaObject) ||
            ancestor->autoFillBackground() || ancestor->testAttribute(Qt::WA_StyledBackground))
            return false;
    }
    for (const QObject* child : parent->children()) {
        if (child == this)
            break;
        const auto* below = qobject_cast<const QWidget*>(child);
        if (below && !below->isWindow() && !below->isHidden() &&
            below->geometry().intersects(place))
            return false;
    }
    return true;
}

QImage CircleShape::groundBeneath() {
    // From the window down to the shape's parent, each widget paints itself (no children) under
    // the square, then those of its children that are stacked below the way down: the window's
    // background, the playing area's border, and a paddle the ball passes over.
    QList<QWidget*> path;
    for (QWidget* widget = this; widget;
         widget = widget->isWindow() ? nullptr : widget->parentWidget())
        path.prepend(widget);
    QImage beneath(size(), QImage::Format_ARGB32_Premultiplied);
    if (path.size() == 1) {
        beneath.fill(palette().window().color());
        return beneath;
    }
    beneath.fill(Qt::transparent);
    const auto renderUnder = [&](QWidget* widget, const QRect& square, QWidget::RenderFlags flags) {
        const QRect shown = square & widget->rect();
        if (!shown.isEmpty())
            widget->render(&beneath, shown.topLeft() - square.topLeft(), QRegion(shown), flags);
    };
    for (qsizetype level = 0; level + 1 < path.size(); ++level) {
        QWidget* ancestor = path[level];
        const QRect square(mapTo(ancestor, QPoint(0, 0)), size());
        // Beneath its children the window shows only its background, filled here at once.
        if (level == 0) {
            QPainter painter(&beneath);
            painter.fillRect(beneath.rect(), windowBackground());
        } else {
            renderUnder(ancestor, square, QWidget::RenderFlags());
        }
        for (QObject* child : ancestor->children()) {
            if (child == path[level + 1])
                break;
            auto* below = qobject_cast<QWidget*>(child);
            if (below && !below->isWindow() && !below->isHidden())
                renderUnder(below, square.translated(-below->pos()), QWidget::DrawChildren);
        }
    }
    return beneath;
}
