// The keyboard's virtual-key codes, as the game compares and stores its control keys.
// SPDX-License-Identifier: MIT
#include "platform/virtualkeys.h"

#include "platform/desktopkeyboard.h"

#include "platform/waylandkeyboard.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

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
constexpr quint32 rightWindowsKeycode = 134;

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

// Whether the key at this place types this keysym at some shift level of the group.
bool typesIn(xkb_keymap* keymap, quint32 place, xkb_layout_index_t group, quint32 keysym) {
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, place);
    if (layouts == 0)
        return false;
    const xkb_layout_index_t layout = group % layouts;
    const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, place, layout);
    for (xkb_level_index_t level = 0; level < levels; ++level) {
        const xkb_keysym_t* syms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap, place, layout, level, &syms);
        if (std::find(syms, syms + std::max(count, 0), keysym) != syms + std::max(count, 0))
            return true;
    }
    return false;
}

std::vector<TypingAreaCodes> codesOfKeymap(xkb_keymap* keymap) {
    std::vector<TypingAreaCodes> codes;
    for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(keymap); ++layout)
        codes.push_back(codesOfLayout(symbolsOfLayout(keymap, layout)));
    return codes;
}

// The layout the X server has now, read through Qt's own connection to it, and the codes of its
// typing area, for every layout (group) it holds; on Wayland the compositor's keymap.
class ActiveLayout {
public:
    ~ActiveLayout() {
        forget();
        xkb_context_unref(context_);
    }

    // The code of the key at this place (X11 keycode) of the typing area as the key's event tells
    // it (its keysym, and on X11 the group in its state); 0 where the X server or the compositor
    // cannot tell.
    std::uint16_t code(quint32 place, quint32 keysym, quint32 state) {
        if (WaylandKeyboard* wayland = WaylandKeyboard::instance())
            return waylandCode(*wayland, place, keysym);
        if (!connection() || connection() == unreadable_)
            return 0;
        const xkb_layout_index_t group = (state >> 13) & 0x3;
        if (!keymap_ || connection_ != connection() || !types(place, group, keysym)) {
            // Another layout since the last read; or a key that types nothing of the layout read
            // just now (read again only once for it).
            const std::pair<quint32, quint32> key{place, keysym};
            if (!keymap_ || connection_ != connection() || key != unexplained_) {
                read();
                if (keymap_ && !types(place, group, keysym))
                    unexplained_ = key;
            }
        }
        if (!keymap_ || codes_.empty())
            return 0;
        return codes_[group % codes_.size()][place];
    }

private:
    static xcb_connection_t* connection() { return x11Connection(); }

    bool types(quint32 place, xkb_layout_index_t group, quint32 keysym) const {
        return keysym == 0 || typesIn(keymap_, place, group, keysym);
    }

    // A Wayland key event says no group: the first group whose key at this place types the
    // event's keysym is the one.
    std::uint16_t waylandCode(WaylandKeyboard& wayland, quint32 place, quint32 keysym) {
        wayland.readSent();
        xkb_keymap* keymap = wayland.keymap();
        if (!keymap)
            return 0;
        if (waylandKeymapNumber_ != wayland.keymapNumber()) {
            waylandCodes_ = codesOfKeymap(keymap);
            waylandKeymapNumber_ = wayland.keymapNumber();
        }
        for (std::size_t group = 0; group < waylandCodes_.size(); ++group) {
            if (typesIn(keymap, place, xkb_layout_index_t(group), keysym))
                return waylandCodes_[group][place];
        }
        return 0;
    }

    void read() {
        forget();
        connection_ = connection();
        if (!connection_)
            return;
        // A connection whose layout cannot be read (an X server without XKB) is asked once.
        unreadable_ = connection_;
        if (!context_)
            context_ = xkb_context_new(xkb_context_flags(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                         XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        if (!context_ || !xkb_x11_setup_xkb_extension(connection_, XKB_X11_MIN_MAJOR_XKB_VERSION,
                                                      XKB_X11_MIN_MINOR_XKB_VERSION,
                                                      XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr,
                                                      nullptr, nullptr, nullptr))
            return;
        const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection_);
        if (device < 0)
            return;
        keymap_ = xkb_x11_keymap_new_from_device(context_, connection_, device,
                                                 XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!keymap_)
            return;
        unreadable_ = nullptr;
        codes_ = codesOfKeymap(keymap_);
    }

    void forget() {
        xkb_keymap_unref(keymap_);
        keymap_ = nullptr;
        codes_.clear();
        unexplained_ = {};
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_connection_t* unreadable_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    std::vector<TypingAreaCodes> codes_;
    std::pair<quint32, quint32> unexplained_;
    int waylandKeymapNumber_ = -1;
    std::vector<TypingAreaCodes> waylandCodes_;
};

ActiveLayout& activeLayout() {
    static ActiveLayout layout;
    return layout;
}

} // namespace

LayoutSymbols symbolsOfLayout(xkb_keymap* keymap, std::uint32_t layout) {
    LayoutSymbols symbols{};
    for (xkb_keycode_t place = 0; place < symbols.size(); ++place) {
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, place);
        if (layouts == 0)
            continue;
        const auto symbolAt = [&](xkb_level_index_t level) -> quint32 {
            const xkb_keysym_t* syms = nullptr;
            const int count =
                xkb_keymap_key_get_syms_by_level(keymap, place, layout % layouts, level, &syms);
            return count > 0 ? syms[0] : 0;
        };
        symbols[place] = {symbolAt(0), symbolAt(1)};
    }
    return symbols;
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

std::uint16_t virtualKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    const quint32 place = event.nativeScanCode();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int code = keypadCode(key); code >= 0)
            return static_cast<std::uint16_t>(code);
    }
    // A Latin letter is its letter wherever the layout has it: AZERTY's A key is A.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint16_t>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::uint16_t>(vk::F1 + (key - Qt::Key_F1));
    // Qt names both Windows keys Meta; their places tell them apart.
    if (key == Qt::Key_Meta && place == rightWindowsKeycode)
        return vk::RWin;
    if (const int code = specialKeyCode(key); code >= 0)
        return static_cast<std::uint16_t>(code);
    // The typing area by the whole active layout, where the X server tells it.
    if (codeOfPlace(place) >= 0) {
        if (const std::uint16_t code =
                activeLayout().code(place, event.nativeVirtualKey(), event.nativeModifiers());
            code != 0)
            return code;
    }
    // Any other key of the typing area by its place: another alphabet's letter, a sign, an
    // accented letter or a dead key. Its symbol would not do: German puts ß where US has the
    // minus key, and its minus where US has the slash.
    if (const int code = codeOfPlace(place); code >= 0)
        return static_cast<std::uint16_t>(code);
    if (place != 0)
        return vk::Unknown;
    // Without the key's place, its symbol: a shifted digit symbol stands for its digit key, and the
    // US punctuation keys for their codes.
    if (const int digit = digitOfShiftedSymbol(key); digit >= 0)
        return static_cast<std::uint16_t>('0' + digit);
    if (const int code = punctuationCode(key); code >= 0)
        return static_cast<std::uint16_t>(code);
    const QString text = event.text().toUpper();
    if (text.size() == 1 && text[0] >= u'A' && text[0] <= u'Z')
        return text[0].unicode();
    return vk::Unknown;
}
