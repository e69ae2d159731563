// The style's standard pictures for menu items and buttons, fetched from the style only when first
// drawn.
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QStyle>

// The application style's picture for `which`. Asking the style looks the picture up in the icon
// theme, which costs milliseconds the first time; the game's pictures are seen only once a menu
// opens or a dialog shows, so start-up does not wait for them.
QIcon standardIcon(QStyle::StandardPixmap which);
