// Keys held down, each repeating its key-down on its own, as if it alone were held.
// SPDX-License-Identifier: MIT
#include "input/heldkeys.h"

#include "input/desktopkeyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

namespace {

// One physical key: its place on the keyboard, or its Qt key for an event that has no place.
quint64 keyIdentity(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0)
        return event.nativeScanCode();
    return (quint64{1} << 32) | quint32(event.key());
}

// A key of another device, apart from every keyboard key.
quint64 deviceKeyIdentity(quint32 device) {
    return (quint64{2} << 32) | device;
}

quint32 placeOf(const QKeyEvent& event) {
    return event.nativeScanCode() < 256 ? event.nativeScanCode() : 0;
}

// The modifiers, which desktops leave out of their repeats (their own setting of the key), repeat
// in the game all the same; repeat off stops them too.
bool isModifier(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

bool isX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

HeldKeys::HeldKeys(std::function<bool(std::uint16_t)> repeats, std::function<bool()> mayRepeat,
                   KeyDown keyDown, QObject* parent)
    : QObject(parent), repeats_(std::move(repeats)), mayRepeat_(std::move(mayRepeat)),
      keyDown_(std::move(keyDown)) {
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { sendDueRepeats(); });
}

int HeldKeys::repeatDelay() {
    return desktopKeyRepeat(0).delay;
}

int HeldKeys::repeatInterval() {
    return desktopKeyRepeat(0).interval;
}

std::vector<HeldKeys::Key>::iterator HeldKeys::find(quint64 id) {
    return std::find_if(held_.begin(), held_.end(), [id](const Key& key) { return key.id == id; });
}

bool HeldKeys::pressed(const QKeyEvent& event, std::uint16_t code) {
    const std::optional<Release> release = std::exchange(lastRelease_, std::nullopt);
    // Qt's X11 support marks a key-down as a repeat when the key-up before it was one; after a
    // key-up it never saw (another program's grab) it marks the next real press so. There the
    // key-up and key-down of one time tell, below.
    if (event.isAutoRepeat() && !isX11())
        return !repeats_(code);
    const quint64 id = keyIdentity(event);
    auto key = find(id);
    if (!repeats_(code)) {
        // Its binding is gone, or it never had one: it goes its ordinary way.
        if (key != held_.end()) {
            held_.erase(key);
            schedule();
        }
        return true;
    }
    if (key != held_.end()) {
        // A key cannot go down twice without coming up: the desktop's repeat, unless the desktop
        // does not repeat it and this is a later press whose key-up went elsewhere.
        if (key->due)
            return false;
        held_.erase(key);
    } else if (release && release->id == id && event.nativeScanCode() != 0 &&
               event.timestamp() != 0 && event.timestamp() == release->timestamp) {
        // X11's key-up and key-down of one time, unmarked: the desktop's repeat. A key held on
        // from before the focus came back, or from before a pause, is left out as well.
        if (release->held) {
            held_.push_back(*release->held);
            schedule();
        }
        return false;
    }
    // The desktop's settings are read at every new press, so that a change is followed.
    hold(id, placeOf(event), isModifier(event.key()) ? 0 : placeOf(event), code, event.modifiers());
    return true;
}

void HeldKeys::released(const QKeyEvent& event) {
    const quint64 id = keyIdentity(event);
    auto key = find(id);
    if (event.isAutoRepeat()) {
        // The desktop's repeat, whose key-down of the same time follows.
        lastRelease_ = Release{id, event.timestamp(), std::nullopt};
        return;
    }
    if (key == held_.end()) {
        // The same key-up seen a second time (Play! passes it on to the window) keeps the first.
        if (!lastRelease_ || lastRelease_->id != id || lastRelease_->timestamp != event.timestamp())
            lastRelease_ = Release{id, event.timestamp(), std::nullopt};
        return;
    }
    // Let go; a key-down of the same key and time that follows is the desktop's repeat, and takes
    // the key back as it was (in pressed).
    lastRelease_ = Release{id, event.timestamp(), *key};
    held_.erase(key);
    schedule();
}

bool HeldKeys::pressedOnDevice(quint32 device, std::uint16_t code) {
    const quint64 id = deviceKeyIdentity(device);
    if (auto key = find(id); key != held_.end())
        held_.erase(key);
    if (repeats_(code)) {
        // No place on the keyboard: the desktop's repeat as a whole, and no X server to ask.
        hold(id, 0, 0, code, Qt::NoModifier);
    } else {
        schedule();
    }
    return true;
}

void HeldKeys::hold(quint64 id, quint32 place, quint32 repeatOf, std::uint16_t code,
                    Qt::KeyboardModifiers modifiers) {
    held_.push_back({id, place, repeatOf, code, modifiers, std::nullopt, 0});
    startRepeating(held_.back());
    schedule();
}

void HeldKeys::startRepeating(Key& key) {
    const KeyRepeat repeat = desktopKeyRepeat(key.repeatOf);
    key.due = repeat.repeats ? std::optional(clock_.elapsed() + repeat.delay) : std::nullopt;
    key.interval = repeat.interval;
}

void HeldKeys::releasedOnDevice(quint32 device) {
    if (auto key = find(deviceKeyIdentity(device)); key != held_.end()) {
        held_.erase(key);
        schedule();
    }
}

void HeldKeys::releaseAll() {
    held_.clear();
    setAside_.clear();
    lastRelease_.reset();
    timer_.stop();
}

void HeldKeys::setAside() {
    for (const Key& key : held_) {
        if (key.place != 0)
            setAside_.push_back(key);
    }
    held_.clear();
    lastRelease_.reset();
    timer_.stop();
}

void HeldKeys::takeBack() {
    if (setAside_.empty())
        return;
    std::vector<Key> keys = std::exchange(setAside_, {});
    const auto down = keysDownNow();
    if (!down)
        return;
    for (Key& key : keys) {
        if (!down->test(key.place) || find(key.id) != held_.end())
            continue;
        // The desktop's settings now, as at a new press; but the key does not act at once: it
        // acted when it went down.
        startRepeating(key);
        held_.push_back(key);
    }
    schedule();
}

void HeldKeys::sendDueRepeats() {
    if (!mayRepeat_()) {
        setAside();
        return;
    }
    // A key whose key-up never came (another program took the keyboard as it went up) is up
    // all the same where the desktop tells it.
    const auto down = keysDownNow();
    if (down) {
        std::erase_if(held_,
                      [&](const Key& key) { return key.place != 0 && !down->test(key.place); });
    }
    const qint64 now = clock_.elapsed();
    std::vector<Key> due;
    for (Key& key : held_) {
        if (!key.due || *key.due > now)
            continue;
        due.push_back(key);
        // At the rate from the first repeat on; a late timer delays the next, never doubles it.
        *key.due += key.interval;
        if (*key.due <= now)
            key.due = now + key.interval;
    }
    schedule();
    // A key-down may run a nested event loop (an error report) that lets go of the keys; a key no
    // longer held then gets no repeat.
    for (const Key& key : due) {
        if (find(key.id) != held_.end())
            keyDown_(key.code, key.modifiers);
    }
}

void HeldKeys::schedule() {
    std::optional<qint64> next;
    for (const Key& key : held_) {
        if (key.due && (!next || *key.due < *next))
            next = key.due;
    }
    if (!next) {
        timer_.stop();
        return;
    }
    timer_.start(int(std::max<qint64>(0, *next - clock_.elapsed())));
}
