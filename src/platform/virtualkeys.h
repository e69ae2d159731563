// The keyboard's virtual-key codes, as the game compares and stores its control keys.
#pragma once

#include <QKeyEvent>
#include <cstdint>

namespace vk {
constexpr std::uint16_t Back = 8, Tab = 9, Clear = 12, Return = 13, Shift = 16, Control = 17,
                        Menu = 18, Pause = 19, Capital = 20, Escape = 27, Space = 32, Prior = 33,
                        Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
                        Snapshot = 44, Insert = 45, Delete = 46, LWin = 91, Apps = 93, Numpad0 = 96,
                        Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111,
                        F1 = 112, NumLock = 144, Scroll = 145, Unknown = 255;
}

// The code of the key behind a key event. Letters and main-row digits give their upper-case
// characters, with or without Shift; keys with no code of their own give 255, never 0.
std::uint16_t virtualKeyCode(const QKeyEvent& event);
