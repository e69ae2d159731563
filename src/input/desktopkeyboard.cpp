// What the desktop says of the keyboard: how its held keys repeat, and which keys are down now.
// SPDX-License-Identifier: MIT
#include "input/desktopkeyboard.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QStyleHints>
#include <QtGui/qguiapplication_platform.h>

#include "input/waylandkeyboard.h"

#include <xkbcommon/xkbcommon.h>

#include <xcb/xcb.h>
// The XKB header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

bool isBitSet(const std::uint8_t* bits, quint32 place) {
    return place < 256 && (bits[place / 8] >> (place % 8) & 1) != 0;
}

// The X server's XKB controls, read at the first need and kept until the server tells they changed.
// Asked at every press, they would hold up each press's move by a round trip to the server. The
// server's notice of a change (ControlsNotify, selected on Qt's connection; Qt has set up XKB on it
// already) comes on the same connection as the key events, so before any key event that follows
// the change.
class X11Controls : public QAbstractNativeEventFilter {
public:
    static X11Controls& instance() {
        static X11Controls controls;
        return controls;
    }

    const xcb_xkb_get_controls_reply_t* read(xcb_connection_t* connection) {
        if (connection != connection_) {
            connection_ = connection;
            reply_.reset();
            watch();
        }
        if (!reply_) {
            reply_.reset(xcb_xkb_get_controls_reply(
                connection, xcb_xkb_get_controls(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr));
        }
        return reply_.get();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || notices_ == 0)
            return false;
        const auto* event = static_cast<const xcb_xkb_controls_notify_event_t*>(message);
        if ((event->response_type & 0x7f) == notices_ && event->xkbType == XCB_XKB_CONTROLS_NOTIFY)
            reply_.reset();
        return false;
    }

private:
    X11Controls() = default;

    void watch() {
        const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection_, &xcb_xkb_id);
        notices_ = xkb != nullptr && xkb->present ? xkb->first_event : 0;
        if (notices_ == 0)
            return;
        // What makes a key repeat or not, and when: the only notices changed here.
        xcb_xkb_select_events_details_t details{};
        details.affectCtrls = details.ctrlDetails = std::uint32_t(XCB_XKB_BOOL_CTRL_REPEAT_KEYS) |
                                                    std::uint32_t(XCB_XKB_CONTROL_PER_KEY_REPEAT) |
                                                    std::uint32_t(XCB_XKB_CONTROL_CONTROLS_ENABLED);
        xcb_xkb_select_events_aux(connection_, XCB_XKB_ID_USE_CORE_KBD,
                                  XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY, 0, 0, 0, 0, &details);
        if (!installed_) {
            if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
                dispatcher->installNativeEventFilter(this);
                installed_ = true;
            }
        }
    }

    xcb_connection_t* connection_ = nullptr;
    ReplyPointer<xcb_xkb_get_controls_reply_t> reply_{nullptr, &std::free};
    std::uint8_t notices_ = 0; // XKB's first event code, or 0
    bool installed_ = false;
};

std::optional<KeyRepeat> x11KeyRepeat(quint32 place) {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_xkb_get_controls_reply_t* controls = X11Controls::instance().read(connection);
    if (!controls)
        return std::nullopt;
    const bool repeatKeys = (controls->enabledControls & XCB_XKB_BOOL_CTRL_REPEAT_KEYS) != 0;
    return KeyRepeat{repeatKeys && (place == 0 || isBitSet(controls->perKeyRepeat, place)),
                     std::max<int>(1, controls->repeatDelay),
                     std::max<int>(1, controls->repeatInterval)};
}

// The compositor's repeat, and whether its keymap repeats the key.
std::optional<KeyRepeat> waylandKeyRepeat(quint32 place) {
    WaylandKeyboard* wayland = WaylandKeyboard::instance();
    if (!wayland)
        return std::nullopt;
    wayland->readSent();
    const std::optional<WaylandKeyboard::Repeat> sent = wayland->repeat();
    if (!sent)
        return std::nullopt;
    KeyRepeat repeat;
    repeat.repeats = sent->rate > 0;
    if (place != 0 && wayland->keymap())
        repeat.repeats = repeat.repeats && xkb_keymap_key_repeats(wayland->keymap(), place);
    repeat.delay = std::max(1, sent->delay);
    if (sent->rate > 0)
        repeat.interval = std::max(1, 1000 / sent->rate);
    return repeat;
}

KeyRepeat styleHintsKeyRepeat() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const qreal rate = QGuiApplication::styleHints()->keyboardAutoRepeatRateF();
#else
    const qreal rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
#endif
    KeyRepeat repeat;
    if (rate > 0)
        repeat.interval = std::max(1, int(1000 / rate));
    return repeat;
}

} // namespace

xcb_connection_t* x11Connection() {
#if QT_CONFIG(xcb)
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>())
            return x11->connection();
    }
#endif
    return nullptr;
}

KeyRepeat desktopKeyRepeat(quint32 place) {
    if (const std::optional<KeyRepeat> x11 = x11KeyRepeat(place))
        return *x11;
    if (const std::optional<KeyRepeat> wayland = waylandKeyRepeat(place))
        return *wayland;
    return styleHintsKeyRepeat();
}

std::optional<std::bitset<256>> keysDownNow() {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const ReplyPointer<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (!keymap)
        return std::nullopt;
    std::bitset<256> down;
    for (quint32 place = 0; place < 256; ++place)
        down[place] = isBitSet(keymap->keys, place);
    return down;
}
