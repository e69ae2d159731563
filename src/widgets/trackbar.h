// A slider that keeps a position the program gives it, even one outside its range.
// SPDX-License-Identifier: MIT
#pragma once

#include <QSlider>

class TrackBar : public QSlider {
    Q_OBJECT
    Q_PROPERTY(int position READ position WRITE setPosition)

public:
    explicit TrackBar(QWidget* parent = nullptr);

    int position() const { return position_; }
    void setPosition(int position);

private:
    int position_ = 0;
};
