// A panel that draws the shapes standing on it: the playing area.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

class Shape;

// The panel's border is a panel's (QFrame::Panel), raised or sunken, `lineWidth` lines wide: light
// above and to the left and dark below and to the right when raised, the other way round when
// sunken, as the style draws it.
// Over the background Qt fills, the panel paints its border and its shapes in one paint event, each
// shape over those made before it; a change of a shape repaints only the rectangles it left and now
// stands in, and a step that Qt can show by moving the shape's pixels on the screen is shown so.
// Inside the class a shape is a ::Shape, QFrame::Shape being the kind of border.
class ShapePanel : public QFrame {
    Q_OBJECT

public:
    explicit ShapePanel(QWidget* parent = nullptr);

    // Shows a shape of this panel as it now is, where it stood at `before`.
    void showShapeChange(const ::Shape& shape, const QRect& before);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawBorder(QPainter& painter) const;
    // What is repainted of the screen for a shape's rectangle.
    QRect onScreen(const QRect& place) const;
    // Whether moving the pixels of the rectangle that spans the shape's old and new place shows it
    // exactly where it now stands.
    bool stepMovesPixels(const ::Shape& shape, const QRect& before) const;
};
