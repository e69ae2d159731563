// The code of a key event by the layout the desktop has now: the X server's, or on Wayland the
// compositor's keymap.
// SPDX-License-Identifier: MIT
#pragma once

#include "input/layoutcodes.h"

#include <QKeyEvent>

#include <cstdint>

struct xkb_keymap;

// The code of the key behind a key event, the same with or without Shift, on any layout:
// - a key that types a Latin letter A-Z gives that upper-case letter, wherever the layout has it;
// - the keypad, the function, cursor, editing and modifier keys, Space, Tab, Enter and the like
//   give their own codes (both Shift keys 16, both Control keys 17, both Alt keys 18);
// - every other key of the typing area gives the code a US/ISO keyboard has at its place: a
//   main-row digit key its digit, a letter place that types another alphabet's letter (or a
//   sign) the US letter there, and the punctuation places their codes 186-192, 219-222, 226 (the
//   ISO key left of Z) and 193 (the Brazilian and Japanese key left of right Shift);
// - a key with no place among those and no code of its own (a media key) gives 255, never 0.
// The place is the key's native scan code: the X11 keycode, the evdev code + 8, which Wayland gives
// as well. An event with no scan code (0) falls back to its symbol.
// On X11 and Wayland the keys of the typing area go by the active layout as a whole
// (codesOfLayout below), so that no two keys of it share a code: AZERTY types M where US has the
// semicolon, and its comma key at the US M place then gets a code of its own. On X11 the layout
// (every group of it; the event says which is active) is read from the X server once, and again
// whenever a key's symbol shows that it changed; on Wayland it is the keymap the compositor sends,
// and the group the first whose key at that place types the event's symbol. Elsewhere (no window
// system, events made by a program with no place) the event alone decides, as above, and there
// AZERTY's comma key still gives M.
std::uint16_t virtualKeyCode(const QKeyEvent& event);

// What the keys type in one layout (group) of an XKB keymap: its first and second shift levels.
LayoutSymbols symbolsOfLayout(xkb_keymap* keymap, std::uint32_t layout);
