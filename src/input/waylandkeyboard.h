// The game's own connection to the Wayland compositor, for what Qt does not tell of the keyboard.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <optional>

class QSocketNotifier;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct wl_keyboard;
struct xkb_context;
struct xkb_keymap;

// The compositor sends every client's keyboard its keymap and its repeat settings, now and on
// every change; Qt keeps them to itself. A small connection of the game's own binds the seat's
// keyboard for them. It is made at the first use, on a Wayland platform only, and wakes the game
// only when the compositor sends something.
class WaylandKeyboard : public QObject {
public:
    // The game's connection, or nullptr when the game does not run on Wayland or the compositor
    // cannot be reached.
    static WaylandKeyboard* instance();
    ~WaylandKeyboard() override;

    // Reads what the compositor has sent so far, without waiting.
    void readSent();

    struct Repeat {
        int rate;  // repeats a second; 0: no repeat
        int delay; // ms
    };
    std::optional<Repeat> repeat() const { return repeat_; }
    // The keyboard's keymap (nullptr before the first), and a number that changes with it.
    xkb_keymap* keymap() const { return keymap_; }
    int keymapNumber() const { return keymapNumber_; }

private:
    explicit WaylandKeyboard(wl_display* display);
    void setKeymap(xkb_keymap* keymap);
    void stopWatching();

    static void onGlobal(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version);
    static void onCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
    static void onKeymap(void* data, wl_keyboard* keyboard, std::uint32_t format, int fd,
                         std::uint32_t size);
    static void onRepeatInfo(void* data, wl_keyboard* keyboard, std::int32_t rate,
                             std::int32_t delay);

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    int keymapNumber_ = 0;
    std::optional<Repeat> repeat_;
    QSocketNotifier* notifier_ = nullptr;
};
