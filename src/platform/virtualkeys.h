// The keyboard's virtual-key codes, as the game compares and stores its control keys.
// SPDX-License-Identifier: MIT
#pragma once

#include <QKeyEvent>
#include <array>
#include <cstdint>

struct xkb_keymap;

namespace vk {
constexpr std::uint16_t Back = 8, Tab = 9, Clear = 12, Return = 13, Shift = 16, Control = 17,
                        Menu = 18, Pause = 19, Capital = 20, Escape = 27, Space = 32, Prior = 33,
                        Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
                        Snapshot = 44, Insert = 45, Delete = 46, LWin = 91, RWin = 92, Apps = 93,
                        Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110,
                        Divide = 111, F1 = 112, NumLock = 144, Scroll = 145, Unknown = 255;
}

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

// One key of a layout: the X11 keysyms it types without and with Shift (0: none).
struct KeySymbols {
    quint32 plain = 0;
    quint32 shifted = 0;
};
// A layout's keys by their X11 keycode.
using LayoutSymbols = std::array<KeySymbols, 256>;
using TypingAreaCodes = std::array<std::uint16_t, 256>;
// A code for each place of the typing area (the digit row, the letter and punctuation keys, the
// ISO key left of Z and the Brazilian key left of right Shift), by X11 keycode; 0 for every other
// keycode, whose events decide alone. No two places share a code, and every code is 1-254:
// - a key that types a Latin letter A-Z (or a digit), without Shift or else with it, gives that
//   letter; should two keys type one letter, the one typing it without Shift, else the first;
// - every other key gives the code a US/ISO keyboard has at its place, while no key above took it
//   (Greek's Q place types a semicolon and stays Q, 81);
// - a key whose place code another key took (AZERTY's comma key at the US M place, Turkish
//   dotless i at the US I place) gets the punctuation code of what it types, without Shift or
//   else with it, if no key has that, else the first free of the spare codes 194, 223, 225, 227...
TypingAreaCodes codesOfLayout(const LayoutSymbols& layout);

// What the keys type in one layout (group) of an XKB keymap: its first and second shift levels.
LayoutSymbols symbolsOfLayout(xkb_keymap* keymap, std::uint32_t layout);
