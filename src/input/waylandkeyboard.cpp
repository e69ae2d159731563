// The game's own connection to the Wayland compositor, for what Qt does not tell of the keyboard.
// SPDX-License-Identifier: MIT
#include "input/waylandkeyboard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstring>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The seat's version whose events the listeners below know: 4 brought repeat_info.
constexpr std::uint32_t seatVersion = 5;

// Clears itself when the application, the connection's parent, deletes it, so a later instance()
// returns null and not a dangling pointer.
QPointer<WaylandKeyboard> connectionMade;
bool connectionTried = false;

} // namespace

// Tries to connect once per process. Calls made before the application exists, or on another
// platform, return null without using up that try.
WaylandKeyboard* WaylandKeyboard::instance() {
    if (connectionMade)
        return connectionMade;
    if (connectionTried || !QCoreApplication::instance() ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    // Set before connecting, so a failed connection is not tried again at each call.
    connectionTried = true;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return nullptr;
    connectionMade = new WaylandKeyboard(display);
    return connectionMade;
}

WaylandKeyboard::WaylandKeyboard(wl_display* display)
    : QObject(QCoreApplication::instance()), display_(display) {
    // Static because libwayland keeps the pointer to the listener, not a copy. A global's removal
    // is ignored.
    static const wl_registry_listener registryListener{&WaylandKeyboard::onGlobal,
                                                       [](void*, wl_registry*, std::uint32_t) {}};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &registryListener, this);
    // The seat, then its keyboard, then the keyboard's keymap and repeat.
    for (int i = 0; i < 3; ++i)
        wl_display_roundtrip(display_);
    // Made only after the round trips, which read the socket themselves and have already run the
    // callbacks for what came in.
    notifier_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readSent(); });
}

WaylandKeyboard::~WaylandKeyboard() {
    // Drops the keymap's reference. The proxies go next and the display last, since they belong to
    // its connection.
    setKeymap(nullptr);
    xkb_context_unref(context_);
    if (keyboard_)
        wl_keyboard_destroy(keyboard_);
    if (seat_)
        wl_seat_destroy(seat_);
    if (registry_)
        wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

// Runs on the thread of the event loop and must not block it, hence the poll with no wait before
// reading.
void WaylandKeyboard::readSent() {
    if (!notifier_)
        return;
    // Preparing fails while events are still queued, so these are dispatched until the queue is
    // empty.
    while (wl_display_prepare_read(display_) != 0)
        wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
    pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
    // A prepared read has to end in either a read or a cancel; the callbacks run only in the
    // dispatch after it.
    if (poll(&ready, 1, 0) > 0)
        wl_display_read_events(display_);
    else
        wl_display_cancel_read(display_);
    wl_display_dispatch_pending(display_);
    // A broken connection (the compositor gone) says nothing more.
    if (wl_display_get_error(display_) != 0)
        stopWatching();
}

// A closed socket stays readable and would wake the notifier endlessly. The last keymap and repeat
// are kept, and readSent does nothing from here on.
void WaylandKeyboard::stopWatching() {
    delete notifier_;
    notifier_ = nullptr;
}

// Takes over the caller's reference; null is allowed. The number goes up even then, so a number
// noted earlier shows that the keymap was replaced.
void WaylandKeyboard::setKeymap(xkb_keymap* keymap) {
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    ++keymapNumber_;
}

void WaylandKeyboard::onGlobal(void* data, wl_registry* registry, std::uint32_t name,
                               const char* interface, std::uint32_t version) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    // The first seat announced is taken and later ones are ignored.
    if (self->seat_ || std::strcmp(interface, wl_seat_interface.name) != 0)
        return;
    static const wl_seat_listener seatListener{&WaylandKeyboard::onCapabilities,
                                               [](void*, wl_seat*, const char*) {}};
    // Binding above the offered version is a protocol error: an offer of 7 is bound as 5, an offer
    // of 3 as 3, which then sends no repeat_info.
    self->seat_ = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, seatVersion)));
    wl_seat_add_listener(self->seat_, &seatListener, self);
}

// Comes again whenever the seat's devices change, so the keyboard may be taken and dropped several
// times.
void WaylandKeyboard::onCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (keyboard && !self->keyboard_) {
        static const wl_keyboard_listener keyboardListener{
            &WaylandKeyboard::onKeymap,
            [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
            [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
            [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
            [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
               std::uint32_t) {},
            &WaylandKeyboard::onRepeatInfo};
        self->keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(self->keyboard_, &keyboardListener, self);
    } else if (!keyboard && self->keyboard_) {
        // The release request exists only from a later seat version; before that, just the
        // client's side can be destroyed.
        if (wl_keyboard_get_version(self->keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(self->keyboard_);
        else
            wl_keyboard_destroy(self->keyboard_);
        self->keyboard_ = nullptr;
    }
}

// The descriptor is ours to close, whatever the format. An unknown format, a failed mapping or
// text that does not compile replaces the old keymap with null.
void WaylandKeyboard::onKeymap(void* data, wl_keyboard*, std::uint32_t format, int fd,
                               std::uint32_t size) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    xkb_keymap* keymap = nullptr;
    void* text = format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1
                     ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)
                     : MAP_FAILED;
    if (text != MAP_FAILED) {
        if (!self->context_)
            self->context_ = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
        // The length stops at the terminating zero, or at size if there is none.
        if (self->context_)
            keymap =
                xkb_keymap_new_from_buffer(self->context_, static_cast<const char*>(text),
                                           strnlen(static_cast<const char*>(text), size),
                                           XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
        munmap(text, size);
    }
    close(fd);
    self->setKeymap(keymap);
}

// Negative values become 0: a rate of -1 is kept as 0, which in the protocol means no repeat.
void WaylandKeyboard::onRepeatInfo(void* data, wl_keyboard*, std::int32_t rate,
                                   std::int32_t delay) {
    static_cast<WaylandKeyboard*>(data)->repeat_ = Repeat{std::max(0, rate), std::max(0, delay)};
}
