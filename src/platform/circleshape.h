// A circle filled with its brush colour and outlined in black: the ball and its preview.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/colors.h"

#include <QImage>
#include <QWidget>

class CircleShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int brushColor READ brushColor WRITE setBrushColor)

public:
    explicit CircleShape(QWidget* parent = nullptr);

    TColor brushColor() const { return brushColor_; }
    void setBrushColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The square's pixels as the widgets beneath it show them without the circle.
    QImage groundBeneath();
    // Whether the square, placed here in the parent, stands inside the parent's frame over no
    // other widget: on the plain ground of the playing area, where only the window's background
    // shows.
    bool onPlainGround(const QRect& place) const;
    QBrush windowBackground() const;

    TColor brushColor_ = clWhite;
};
