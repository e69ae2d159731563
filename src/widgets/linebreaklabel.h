// A label that starts a new line at a carriage return alone, as the component library's do.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// Qt draws a lone carriage return as a space. This label keeps its text exactly as given and
// draws it with every line end (CR LF, CR or LF) breaking the line. Plain text only.
class LineBreakLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The text as drawn: every line end a line feed.
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
