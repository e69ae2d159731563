// A label that starts a new line at a carriage return alone, as the component library's do.
// SPDX-License-Identifier: MIT
#include "widgets/linebreaklabel.h"

#include <QPainter>
#include <QStyle>

QString LineBreakLabel::displayedText() const {
    QString lines = text();
    // The pairs go first: "a\r\nb" becomes "a\nb", whereas replacing each CR first would give
    // "a\n\nb", an empty line too many.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

QSize LineBreakLabel::sizeHint() const {
    const QRect lines = fontMetrics().boundingRect(QRect(), Qt::AlignLeft, displayedText());
    // The margin counts on both sides: a margin of 2 adds 4 to the width and 4 to the height.
    const QMargins frame = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    return lines.size().grownBy(frame);
}

QSize LineBreakLabel::minimumSizeHint() const {
    return sizeHint();
}

void LineBreakLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // QLabel's own painting is not called, so the frame has to be drawn here.
    drawFrame(&painter);
    const QRect area =
        contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), displayedText(), foregroundRole());
}
