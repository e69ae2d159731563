// A slider that keeps a position the program gives it, even one outside its range.
// SPDX-License-Identifier: MIT
#include "widgets/trackbar.h"

#include <algorithm>

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    position_ = value();
    connect(this, &QSlider::valueChanged, this, [this](int value) {
        // Only the user's moves (or a range change) reach here with a value the position
        // does not already show.
        if (value != std::clamp(position_, minimum(), maximum()))
            position_ = value;
    });
}

void TrackBar::setPosition(int position) {
    position_ = position;
    setValue(position);
}
