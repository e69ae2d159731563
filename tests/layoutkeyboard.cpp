// A keyboard of a chosen layout, pressing keys by their place as an X11 desktop delivers them.
// SPDX-License-Identifier: MIT
#include "layoutkeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

xkb_context* context() {
    static xkb_context* const shared = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    return shared;
}

// Qt's keys for the keysyms of the random play's keys, on its layouts, that name no character and
// fall in no range below (function keys, keypad digits, dead keys), as Qt's X11 platform gives
// them. Sorted by keysym.
struct KeysymKey {
    xkb_keysym_t keysym;
    int key;
};
constexpr KeysymKey keysymKeys[] = {
    {XKB_KEY_ISO_Level3_Shift, Qt::Key_AltGr},
    {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
    {XKB_KEY_Tab, Qt::Key_Tab},
    {XKB_KEY_Return, Qt::Key_Return},
    {XKB_KEY_Escape, Qt::Key_Escape},
    {XKB_KEY_Home, Qt::Key_Home},
    {XKB_KEY_Left, Qt::Key_Left},
    {XKB_KEY_Up, Qt::Key_Up},
    {XKB_KEY_Down, Qt::Key_Down},
    {XKB_KEY_Prior, Qt::Key_PageUp},
    {XKB_KEY_Num_Lock, Qt::Key_NumLock},
    {XKB_KEY_KP_Up, Qt::Key_Up},
    {XKB_KEY_KP_Down, Qt::Key_Down},
    {XKB_KEY_Shift_L, Qt::Key_Shift},
    {XKB_KEY_Shift_R, Qt::Key_Shift},
    {XKB_KEY_Control_L, Qt::Key_Control},
    {XKB_KEY_Control_R, Qt::Key_Control},
    {XKB_KEY_Caps_Lock, Qt::Key_CapsLock},
    {XKB_KEY_Meta_L, Qt::Key_Meta},
    {XKB_KEY_Meta_R, Qt::Key_Meta},
    {XKB_KEY_Alt_L, Qt::Key_Alt},
    {XKB_KEY_Alt_R, Qt::Key_Alt},
    {XKB_KEY_Super_L, Qt::Key_Meta},
    {XKB_KEY_XF86AudioRaiseVolume, Qt::Key_VolumeUp},
};
static_assert(std::is_sorted(std::begin(keysymKeys), std::end(keysymKeys),
                             [](const KeysymKey& a, const KeysymKey& b) {
                                 return a.keysym < b.keysym;
                             }));

// Qt's key for a keysym: a Latin-1 character is its key by its upper-case code point, where that
// is still Latin-1; any other character by its upper-case code point.
int qtKey(xkb_keysym_t keysym) {
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35)
        return Qt::Key_F1 + int(keysym - XKB_KEY_F1);
    if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
        return Qt::Key_0 + int(keysym - XKB_KEY_KP_0);
    if (keysym >= XKB_KEY_space && keysym <= XKB_KEY_ydiaeresis) {
        const char32_t upper = QChar::toUpper(char32_t(keysym));
        return int(upper <= XKB_KEY_ydiaeresis ? upper : keysym);
    }
    // Qt numbers its dead keys as the keysyms go.
    if ((keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_currency) ||
        (keysym >= XKB_KEY_dead_a && keysym <= XKB_KEY_dead_longsolidusoverlay))
        return Qt::Key_Dead_Grave + int(keysym - XKB_KEY_dead_grave);
    const auto* const known = std::lower_bound(
        std::begin(keysymKeys), std::end(keysymKeys), keysym,
        [](const KeysymKey& entry, xkb_keysym_t sym) { return entry.keysym < sym; });
    if (known != std::end(keysymKeys) && known->keysym == keysym)
        return known->key;
    const char32_t character = xkb_keysym_to_utf32(keysym);
    if (character == 0)
        return 0;
    return int(QString::fromUcs4(&character, 1).toUpper().toUcs4().value(0));
}

// The text a key types, Control's control characters included, as X11 desktops give it.
QString typedText(xkb_state* state, xkb_keycode_t place) {
    const int size = xkb_state_key_get_utf8(state, place, nullptr, 0);
    if (size <= 0)
        return {};
    QByteArray utf8(size + 1, Qt::Uninitialized);
    xkb_state_key_get_utf8(state, place, utf8.data(), size_t(utf8.size()));
    return QString::fromUtf8(utf8.constData(), size);
}

// The modifiers an X11 key event's state says are held. AltGr, where a layout has it, shares
// Mod5 with Mode_switch, which Qt reports as the group switch.
Qt::KeyboardModifiers heldModifiers(xkb_state* state) {
    constexpr std::pair<const char*, Qt::KeyboardModifier> modifiers[] = {
        {XKB_MOD_NAME_SHIFT, Qt::ShiftModifier}, {XKB_MOD_NAME_CTRL, Qt::ControlModifier},
        {XKB_MOD_NAME_ALT, Qt::AltModifier},     {XKB_MOD_NAME_LOGO, Qt::MetaModifier},
        {"Mod5", Qt::GroupSwitchModifier},
    };
    Qt::KeyboardModifiers held;
    for (const auto& [name, modifier] : modifiers) {
        if (xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0)
            held |= modifier;
    }
    return held;
}

// What a key event for this window reaches, as Qt hands on the window system's: nothing while a
// modal dialog (the game's are all application-modal) blocks the window, unless a popup is open;
// else the keyboard grabber, the popup's focus, or the focus in the window (the application's
// focus widget when the window is active), or the window itself.
QObject* receiverIn(QWindow* window) {
    QWidget* const popup = QApplication::activePopupWidget();
    const QWindow* const modal = QGuiApplication::modalWindow();
    if (!popup && modal && modal != window && !modal->isAncestorOf(window))
        return nullptr;
    if (QWidget* const grabber = QWidget::keyboardGrabber())
        return grabber;
    if (popup)
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QObject* const focus = window->focusObject();
    return focus ? focus : window;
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
    return state_ ? typedText(state_, place) : QString();
}

LayoutKeyboard::Key LayoutKeyboard::next(quint32 place) const {
    if (!state_)
        return {};
    // The event carries the modifiers held before it, as an X11 key event's state does; the
    // key's own change to them comes after.
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state_, place);
    Qt::KeyboardModifiers modifiers = heldModifiers(state_);
    if (keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_Equal)
        modifiers |= Qt::KeypadModifier;
    // X11's own modifier mask: the keymap's real modifiers come first, Shift to Mod5.
    const quint32 nativeModifiers =
        xkb_state_serialize_mods(state_, XKB_STATE_MODS_EFFECTIVE) & 0xFFu;
    return {qtKey(keysym), modifiers, place, keysym, nativeModifiers, typedText(state_, place)};
}

LayoutKeyboard::Key LayoutKeyboard::send(QWindow* window, QEvent::Type type, quint32 place,
                                         bool repeat, ulong time) {
    const Key key = next(place);
    if (!state_)
        return key;
    if (!repeat)
        xkb_state_update_key(state_, place, type == QEvent::KeyPress ? XKB_KEY_DOWN : XKB_KEY_UP);
    // Each event finds its receiver when it goes out, as Qt's do: what the one before did may
    // have moved the focus or closed the window.
    const QPointer<QWindow> target = window;
    const auto deliver = [&](QEvent::Type as) {
        QObject* const receiver = target ? receiverIn(target) : nullptr;
        if (!receiver)
            return;
        QKeyEvent event(as, key.key, key.modifiers, key.nativeScanCode, key.nativeVirtualKey,
                        key.nativeModifiers, key.text, repeat);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(receiver, &event);
    };
    // A press from the window system is first offered as a shortcut override, which the menu
    // bar watches for Alt (a tap of Alt alone puts it in keyboard mode). Qt then tries the
    // shortcuts for the press itself, as it does for one from the window system.
    if (type == QEvent::KeyPress)
        deliver(QEvent::ShortcutOverride);
    // Sent, not posted: the key has been handled when the press returns, as before the next key
    // of a player.
    deliver(type);
    return key;
}
