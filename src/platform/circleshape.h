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

private:
    TColor brushColor_ = clWhite;
};
