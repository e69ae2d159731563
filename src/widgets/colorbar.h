// A caption-less bar filled with its colour, as a widget of its own: the paddles' previews in the
// Options dialog.
// SPDX-License-Identifier: MIT
#pragma once

#include "widgets/colors.h"

#include <QWidget>

class ColorBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int color READ color WRITE setColor)

public:
    explicit ColorBar(QWidget* parent = nullptr);

    // The value as given, kept unchanged so that it is saved back as it was loaded.
    TColor color() const { return color_; }
    void setColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill() const;

    TColor color_ = clDefault;
};
