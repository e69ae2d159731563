// What the desktop says of the keyboard: how its held keys repeat, and which keys are down now.
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>
#include <bitset>
#include <optional>

struct xcb_connection_t;

// Qt's own connection to the X server, when the game runs on X11; null elsewhere.
xcb_connection_t* x11Connection();

// The desktop's auto-repeat of one key, as a desktop program gets it.
struct KeyRepeat {
    bool repeats = true; // false: repeat off, or off for this key
    int delay = 500;     // ms from the press to the first repeat
    int interval = 33;   // ms from one repeat to the next
};

// The repeat of the key at this place (its native scan code: the X11 keycode, which Wayland gives
// as well; 0 for the desktop's repeat as a whole, whatever a key's own setting), read now: on X11
// from the server's XKB controls, on Wayland from what the compositor sent (a rate of 0: no
// repeat), elsewhere from Qt's style hints with the usual 500 ms delay.
KeyRepeat desktopKeyRepeat(quint32 place);

// The keys down now by their places, where the desktop tells it (the X server); nothing elsewhere.
std::optional<std::bitset<256>> keysDownNow();
