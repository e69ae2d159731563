// The game's key codes by themselves: the codes of keys and symbols, and the codes a whole
// layout gives the places of its typing area.
// SPDX-License-Identifier: MIT
#include "input/layoutcodes.h"

#include <Qt>

#include <array>
#include <iterator>
#include <vector>

namespace {

bool isLatinLetterOrDigit(quint32 keysym) {
    return (keysym >= '0' && keysym <= '9') || (keysym >= 'A' && keysym <= 'Z') ||
           (keysym >= 'a' && keysym <= 'z');
}

// The codes a key of the typing area can get when the code of its place is taken, none of them
// a code any other key has: the OEM codes the platform the game was made for leaves unused.
constexpr std::uint8_t spareCodes[] = {
    194, 223, 225, 227, 228, 230, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244,
    245, 146, 147, 148, 149, 150, 136, 137, 138, 139, 140, 141, 142, 143, 151, 152, 153, 154,
    155, 156, 157, 158, 159, 184, 185, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205,
    206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 224, 231, 232};

} // namespace

// The main-row digit keys as a US layout shifts them; the digit key's code is what counts.
int digitOfShiftedSymbol(int key) {
    switch (key) {
    case Qt::Key_ParenRight:
        return 0;
    case Qt::Key_Exclam:
        return 1;
    case Qt::Key_At:
        return 2;
    case Qt::Key_NumberSign:
        return 3;
    case Qt::Key_Dollar:
        return 4;
    case Qt::Key_Percent:
        return 5;
    case Qt::Key_AsciiCircum:
        return 6;
    case Qt::Key_Ampersand:
        return 7;
    case Qt::Key_Asterisk:
        return 8;
    case Qt::Key_ParenLeft:
        return 9;
    default:
        return -1;
    }
}

// The punctuation keys of a US layout, shifted or not, by their codes.
int punctuationCode(int key) {
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return -1;
    }
}

int keypadCode(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return vk::Numpad0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return vk::Multiply;
    case Qt::Key_Plus:
        return vk::Add;
    case Qt::Key_Minus:
        return vk::Subtract;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return vk::Decimal;
    case Qt::Key_Slash:
        return vk::Divide;
    case Qt::Key_Enter:
        return vk::Return;
    // Keypad keys with Num Lock off act as the cursor keys.
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_PageUp:
        return vk::Prior;
    case Qt::Key_PageDown:
        return vk::Next;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_Insert:
        return vk::Insert;
    case Qt::Key_Delete:
        return vk::Delete;
    case Qt::Key_Clear:
        return vk::Clear;
    default:
        return -1;
    }
}

int specialKeyCode(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vk::Tab;
    case Qt::Key_Clear:
        return vk::Clear;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Return;
    case Qt::Key_Shift:
        return vk::Shift;
    case Qt::Key_Control:
        return vk::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return vk::Menu;
    case Qt::Key_Pause:
        return vk::Pause;
    case Qt::Key_CapsLock:
        return vk::Capital;
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_PageUp:
        return vk::Prior;
    case Qt::Key_PageDown:
        return vk::Next;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_Print:
        return vk::Snapshot;
    case Qt::Key_Insert:
        return vk::Insert;
    case Qt::Key_Delete:
        return vk::Delete;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return vk::LWin;
    case Qt::Key_Super_R:
        return vk::RWin;
    case Qt::Key_Menu:
        return vk::Apps;
    case Qt::Key_NumLock:
        return vk::NumLock;
    case Qt::Key_ScrollLock:
        return vk::Scroll;
    default:
        return -1;
    }
}

namespace {

// The typing area of a US/ISO keyboard by X11 keycode (evdev code + 8): the code each place has
// there. 0: not a place of the typing area (or a key with a code of its own, such as Tab).
constexpr std::uint8_t typingAreaCodes[] = {
    // 10-21: 1 2 3 4 5 6 7 8 9 0 - =
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 189, 187,
    // 22, 23: Backspace, Tab
    0, 0,
    // 24-35: Q W E R T Y U I O P [ ]
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 219, 221,
    // 36, 37: Enter, left Control
    0, 0,
    // 38-49: A S D F G H J K L ; ' `
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 186, 222, 192,
    // 50: left Shift; 51: the backslash key (ISO: the key left of Enter)
    0, 220,
    // 52-61: Z X C V B N M , . /
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', 188, 190, 191};
constexpr quint32 firstTypingAreaKeycode = 10;
constexpr quint32 isoExtraKeycode = 94;  // the ISO key between left Shift and Z
constexpr quint32 abntExtraKeycode = 97; // the Brazilian and Japanese key left of right Shift

} // namespace

int codeOfPlace(quint32 scanCode) {
    if (scanCode >= firstTypingAreaKeycode &&
        scanCode < firstTypingAreaKeycode + std::size(typingAreaCodes)) {
        const int code = typingAreaCodes[scanCode - firstTypingAreaKeycode];
        return code != 0 ? code : -1;
    }
    if (scanCode == isoExtraKeycode)
        return 226;
    if (scanCode == abntExtraKeycode)
        return 193;
    return -1;
}

TypingAreaCodes codesOfLayout(const LayoutSymbols& layout) {
    TypingAreaCodes codes{};
    std::array<bool, 256> taken{};
    const auto give = [&](std::size_t place, int code) {
        codes[place] = std::uint16_t(code);
        taken[std::size_t(code)] = true;
    };
    std::vector<std::size_t> places;
    for (std::size_t place = 0; place < layout.size(); ++place)
        if (codeOfPlace(quint32(place)) >= 0)
            places.push_back(place);
    // The Latin letters and digits, typed without Shift first.
    for (const bool shifted : {false, true}) {
        for (const std::size_t place : places) {
            const quint32 keysym = shifted ? layout[place].shifted : layout[place].plain;
            if (codes[place] != 0 || !isLatinLetterOrDigit(keysym))
                continue;
            const int code = keysym >= 'a' ? int(keysym) - 'a' + 'A' : int(keysym);
            if (!taken[std::size_t(code)])
                give(place, code);
        }
    }
    // The other keys by their places.
    for (const std::size_t place : places) {
        const int code = codeOfPlace(quint32(place));
        if (codes[place] == 0 && !taken[std::size_t(code)])
            give(place, code);
    }
    // A key whose place code another key took: the code of its punctuation, or a spare code.
    for (const std::size_t place : places) {
        if (codes[place] != 0)
            continue;
        for (const quint32 keysym : {layout[place].plain, layout[place].shifted}) {
            const int code = keysym < 0x7f ? punctuationCode(int(keysym)) : -1;
            if (code >= 0 && !taken[std::size_t(code)]) {
                give(place, code);
                break;
            }
        }
        for (const std::uint8_t code : spareCodes) {
            if (codes[place] != 0)
                break;
            if (!taken[code])
                give(place, code);
        }
    }
    return codes;
}
