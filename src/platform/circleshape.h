// A circle filled with its brush colour and outlined in black: the ball and its preview.
#pragma once

#include "platform/colors.h"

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
    // Paints the square's pixels as the windows beneath it would show them without the circle.
    void paintWhatLiesBeneath(QPainter& painter);

    TColor brushColor_ = clWhite;
};
