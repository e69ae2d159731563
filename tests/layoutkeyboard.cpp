// A keyboard of a chosen layout, pressing keys by their place as an X11 desktop delivers them.
// SPDX-License-Identifier: MIT
#include "layoutkeyboard.h"

#include <QWindow>
#include <private/qxkbcommon_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>

namespace {

xkb_context* context() {
    static xkb_context* const shared = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    return shared;
}

} // namespace

LayoutKeyboard::LayoutKeyboard(const QString& layout) : layout_(layout) {
    const QByteArray name = layout.toLatin1();
    const xkb_rule_names names{"evdev", "pc105", name.constData(), "", ""};
    if (context())
        keymap_ = xkb_keymap_new_from_names(context(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap_)
        state_ = xkb_state_new(keymap_);
    clock_.start();
}

ulong LayoutKeyboard::now() const {
    // A later millisecond for each press or release, as for a player's fingers: only the
    // desktop's own repeat gives a key's release and its next press one time (see autoRepeat),
    // and that is how the game tells a repeat from a new press.
    lastTime_ = std::max(ulong(clock_.elapsed()) + 1, lastTime_ + 1);
    return lastTime_;
}

LayoutKeyboard::~LayoutKeyboard() {
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
}

QString LayoutKeyboard::Key::describe() const {
    return QStringLiteral("key 0x%1, modifiers 0x%2, place %3, keysym 0x%4, X11 state 0x%5, "
                          "text \"%6\"")
        .arg(key, 0, 16)
        .arg(modifiers.toInt(), 0, 16)
        .arg(nativeScanCode)
        .arg(nativeVirtualKey, 0, 16)
        .arg(nativeModifiers, 0, 16)
        .arg(text);
}

LayoutKeyboard::Key LayoutKeyboard::press(QWindow* window, quint32 place) {
    return send(window, QEvent::KeyPress, place, false, now());
}

LayoutKeyboard::Key LayoutKeyboard::release(QWindow* window, quint32 place) {
    return send(window, QEvent::KeyRelease, place, false, now());
}

void LayoutKeyboard::autoRepeat(QWindow* window, quint32 place) {
    // X11 gives both the same time.
    const ulong time = now();
    send(window, QEvent::KeyRelease, place, true, time);
    send(window, QEvent::KeyPress, place, true, time);
}

bool LayoutKeyboard::repeats(quint32 place) const {
    return keymap_ && xkb_keymap_key_repeats(keymap_, place);
}

QString LayoutKeyboard::text(quint32 place) const {
    return state_ ? QXkbCommon::lookupString(state_, place) : QString();
}

LayoutKeyboard::Key LayoutKeyboard::next(quint32 place) const {
    if (!state_)
        return {};
    // The event carries the modifiers held before it, as an X11 key event's state does; the
    // key's own change to them comes after.
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state_, place);
    const QString typed = QXkbCommon::lookupString(state_, place);
    Qt::KeyboardModifiers modifiers = QXkbCommon::modifiers(state_);
    if (QXkbCommon::isKeypad(keysym))
        modifiers |= Qt::KeypadModifier;
    const int key = QXkbCommon::keysymToQtKey(keysym, modifiers, state_, place);
    // X11's own modifier mask: the keymap's real modifiers come first, Shift to Mod5.
    const quint32 nativeModifiers =
        xkb_state_serialize_mods(state_, XKB_STATE_MODS_EFFECTIVE) & 0xFFu;
    return {key, modifiers, place, keysym, nativeModifiers, typed};
}

LayoutKeyboard::Key LayoutKeyboard::send(QWindow* window, QEvent::Type type, quint32 place,
                                         bool repeat, ulong time) {
    const Key event = next(place);
    if (!state_)
        return event;
    if (!repeat)
        xkb_state_update_key(state_, place, type == QEvent::KeyPress ? XKB_KEY_DOWN : XKB_KEY_UP);
    if (window) {
        QWindowSystemInterface::handleExtendedKeyEvent(
            window, time, type, event.key, event.modifiers, place, event.nativeVirtualKey,
            event.nativeModifiers, event.text, repeat);
        QWindowSystemInterface::flushWindowSystemEvents();
    }
    return event;
}
