// The keyboard's virtual-key codes, as the game compares and stores its control keys.
#pragma once

#include <QKeyEvent>
#include <cstdint>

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
std::uint16_t virtualKeyCode(const QKeyEvent& event);
