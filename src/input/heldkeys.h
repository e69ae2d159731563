// Keys held down, each repeating its key-down on its own, as if it alone were held.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;
struct KeyRepeat;

// A desktop repeats only the key pressed last, and never a modifier. Here every key that
// `repeats` accepts, once pressed, gets a key-down of its own after the desktop's repeat delay
// and then at its rate (none with repeat off) until it is released, the desktop says it is up
// (its key-up went to another program), or `releaseAll` runs; the desktop's own repeats of such a
// key are left out. One timer steps them all, and runs only while a key is due to repeat.
// While the game does not have the keyboard (a menu, a dialog, another window) the keys are set
// aside (`setAside`); when it has it again (`takeBack`), each key the desktop says is still down
// repeats again from then on, at the desktop's delay and rate, and the others are let go.
class HeldKeys : public QObject {
public:
    using KeyDown = std::function<void(std::uint16_t code, Qt::KeyboardModifiers modifiers)>;

    // repeats: whether a key of this code repeats. mayRepeat: asked before the repeats due are
    // sent; false lets go of every key, as if all were released.
    HeldKeys(std::function<bool(std::uint16_t)> repeats, std::function<bool()> mayRepeat,
             KeyDown keyDown, QObject* parent = nullptr);

    // A key-down of the key with this code. True when it is to act now: the first press of a
    // key, or any press of a key that does not repeat here; false for the desktop's own repeat of
    // a key that repeats here.
    bool pressed(const QKeyEvent& event, std::uint16_t code);
    // A key-up: the key's repeats stop. A key-up of a key not held, or the desktop's own key-up
    // of a repeat, changes nothing.
    void released(const QKeyEvent& event);
    // A key held on a device of its own (a gamepad's direction standing for a key), known by
    // `device`: it acts now and repeats as a keyboard's key does, at the desktop's delay and rate,
    // until `releasedOnDevice` or `releaseAll`. True when it is to act now, always.
    bool pressedOnDevice(quint32 device, std::uint16_t code);
    void releasedOnDevice(quint32 device);
    // Every key counts as released: the window is gone.
    void releaseAll();
    // The keyboard's keys stop repeating, kept for `takeBack`; a gamepad's are let go (its own
    // handler presses them again). The held keys' check (`mayRepeat`) sets them aside too.
    void setAside();
    // The keys set aside that the desktop says are down now repeat again, their first repeat
    // after the desktop's delay; where the desktop does not tell (Wayland), every one is let go.
    void takeBack();
    bool hasKeysSetAside() const { return !setAside_.empty(); }

    bool isEmpty() const { return held_.empty(); }
    bool isTimerRunning() const { return timer_.isActive(); }

    // The desktop's auto-repeat now: the wait before the first repeat and between repeats, in ms.
    static int repeatDelay();
    static int repeatInterval();

private:
    struct Key {
        quint64 id;
        quint32 place;    // its native scan code, 0 for none
        quint32 repeatOf; // the place whose repeat it follows, 0 for the desktop's as a whole
        std::uint16_t code;
        Qt::KeyboardModifiers modifiers;
        std::optional<qint64> due; // when its next repeat is due, on clock_; none: no repeats
        int interval;
    };

    // Holds a key newly pressed, its first repeat due after the desktop's delay.
    void hold(quint64 id, quint32 place, quint32 repeatOf, std::uint16_t code,
              Qt::KeyboardModifiers modifiers);
    // Its first repeat after the desktop's delay from now, then at the desktop's rate.
    void startRepeating(Key& key);
    void sendDueRepeats();
    void schedule();
    std::vector<Key>::iterator find(quint64 id);

    std::function<bool(std::uint16_t)> repeats_;
    std::function<bool()> mayRepeat_;
    KeyDown keyDown_;
    std::vector<Key> held_;
    std::vector<Key> setAside_;
    // X11 sends a desktop repeat as a key-up and a key-down of the same time, which Qt does not
    // always mark as a repeat; the last key-up is kept to tell them, with the key as it was held.
    struct Release {
        quint64 id;
        quint64 timestamp;
        std::optional<Key> held;
    };
    std::optional<Release> lastRelease_;
    QElapsedTimer clock_;
    QTimer timer_;
};
