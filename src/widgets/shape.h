// A light shape without a window of its own, drawn by the panel it stands on: the paddles and the
// ball.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/colors.h"

#include <QObject>
#include <QRect>

class QPainter;
class ShapePanel;

class Shape : public QObject {
    Q_OBJECT
    Q_PROPERTY(QRect geometry READ geometry WRITE setGeometry)
    Q_PROPERTY(int brushColor READ brushColor WRITE setBrushColor)
    Q_PROPERTY(Kind kind READ kind CONSTANT)

public:
    // A rectangle is a bar filled with its colour, as a caption-less label shows it; a circle is
    // filled with its colour and outlined in black.
    enum class Kind { Rectangle, Circle };
    Q_ENUM(Kind)

    // The shape stands on the panel above those made before it.
    Shape(const QString& name, Kind kind, const QRect& geometry, TColor brushColor,
          ShapePanel* panel);

    Kind kind() const { return kind_; }

    // Its place in the panel, which clips it.
    QRect geometry() const { return geometry_; }
    QPoint pos() const { return geometry_.topLeft(); }
    QSize size() const { return geometry_.size(); }
    int x() const { return geometry_.x(); }
    int y() const { return geometry_.y(); }
    int width() const { return geometry_.width(); }
    int height() const { return geometry_.height(); }
    void setGeometry(const QRect& geometry);
    void move(int x, int y) { setGeometry(QRect(QPoint(x, y), size())); }
    void move(const QPoint& place) { setGeometry(QRect(place, size())); }
    void resize(int width, int height) { setGeometry(QRect(pos(), QSize(width, height))); }

    // The value as given, kept unchanged so that it is saved back as it was loaded.
    TColor brushColor() const { return brushColor_; }
    void setBrushColor(TColor color);

    // Whether it hides everything beneath it in its rectangle.
    bool isOpaque() const;
    void paint(QPainter& painter) const;

private:
    ShapePanel* panel() const;
    QColor fill() const;

    const Kind kind_;
    QRect geometry_;
    TColor brushColor_;
};

// Draws a shape of the kind in the rectangle: the shapes on a panel and the small widgets that
// show one alone.
void drawShape(QPainter& painter, Shape::Kind kind, const QRect& place, const QColor& fill);

// The operations the game's handlers use on controls (widgets/controls.h), on a shape.
void setLeft(Shape* shape, int left);
void setTop(Shape* shape, int top);
void setPlace(Shape* shape, int left, int top);
void setHeight(Shape* shape, int height);
