// The game's key codes by themselves, the virtual-key codes as the game compares and stores its
// control keys: the codes of keys and symbols, and the codes a whole layout gives the places of
// its typing area. A place is a key's X11 keycode (the evdev code + 8).
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>

namespace vk {
constexpr std::uint16_t Back = 8, Tab = 9, Clear = 12, Return = 13, Shift = 16, Control = 17,
                        Menu = 18, Pause = 19, Capital = 20, Escape = 27, Space = 32, Prior = 33,
                        Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
                        Snapshot = 44, Insert = 45, Delete = 46, LWin = 91, RWin = 92, Apps = 93,
                        Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110,
                        Divide = 111, F1 = 112, NumLock = 144, Scroll = 145, Unknown = 255;
}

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

// The code of a key by its Qt key alone, or -1: a keypad key (with the keypad modifier), one of
// the keys with a code of their own (Space, the cursor and editing keys, the modifiers...), a US
// layout's shifted digit symbol (its digit), a US punctuation key's symbol.
int keypadCode(int key);
int specialKeyCode(int key);
int digitOfShiftedSymbol(int key);
int punctuationCode(int key);

// The code a US/ISO keyboard has at this place of its typing area, or -1 for any other place.
int codeOfPlace(quint32 place);

// Qt names both Windows keys Meta; the right one's place tells it apart.
constexpr quint32 rightWindowsKeycode = 134;
