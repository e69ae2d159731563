// A circle filled with its brush colour and outlined in black, as a widget of its own: the ball's
// preview in the Options dialog.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/colors.h"

#include <QWidget>

class CircleShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int brushColor READ brushColor WRITE setBrushColor)

public:
    explicit CircleShape(QWidget* parent = nullptr);

    TColor brushColor() const { return brushColor_; }
    void setBrushColor(TColor color);

protected:
    // Only the circle: its corners show what Qt has painted beneath.
    void paintEvent(QPaintEvent* event) override;

private:
    TColor brushColor_ = clWhite;
};
