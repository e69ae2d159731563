// Colour values as the game stores them (red in the lowest byte), their names, and how to draw
// them.
// SPDX-License-Identifier: MIT
#pragma once

#include "logic/colortext.h"

#include <QColor>

TColor colorFromQColor(const QColor& color);

// What to paint for a value: plain colours exactly, system and theme colours from the palette,
// "none" as transparent.
QColor toQColor(TColor color, QColor defaultColor = Qt::white);
