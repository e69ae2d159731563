// The code of a key event by the layout the desktop has now: the X server's, or on Wayland the
// compositor's keymap.
// SPDX-License-Identifier: MIT
#include "input/activelayout.h"

#include "input/desktopkeyboard.h"

#include "input/waylandkeyboard.h"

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
