// Keys held down, each repeating its key-down on its own, as if it alone were held.
// SPDX-License-Identifier: MIT
#include "platform/heldkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <algorithm>
#include <utility>

namespace {

// The usual desktop wait before a held key repeats; Qt 6.4 reports the rate but not the delay.
constexpr int defaultRepeatDelay = 500;

// One physical key: its place on the keyboard, or its Qt key for an event that has no place.
quint64 keyIdentity(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0)
        return event.nativeScanCode();
    return (quint64{1} << 32) | quint32(event.key());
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
    return defaultRepeatDelay;
}

int HeldKeys::repeatInterval() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const qreal rate = QGuiApplication::styleHints()->keyboardAutoRepeatRateF();
#else
    const qreal rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
#endif
    return rate > 0 ? std::max(1, int(1000 / rate)) : 1000 / 30;
}

std::vector<HeldKeys::Key>::iterator HeldKeys::find(quint64 id) {
    return std::find_if(held_.begin(), held_.end(), [id](const Key& key) { return key.id == id; });
}

bool HeldKeys::isRepeatAfter(const Release& release, const QKeyEvent& event, quint64 id) {
    return release.id == id && event.nativeScanCode() != 0 && event.timestamp() != 0 &&
           event.timestamp() == release.timestamp;
}

bool HeldKeys::pressed(const QKeyEvent& event, std::uint16_t code) {
    const quint64 id = keyIdentity(event);
    std::optional<Release> release = std::exchange(lastRelease_, std::nullopt);
    auto key = find(id);
    if (!repeats_(code)) {
        // Its binding is gone, or it never had one: it goes its ordinary way.
        if (key != held_.end()) {
            held_.erase(key);
            schedule();
        }
        return true;
    }
    // The desktop's repeats: marked as such; a second key-down of a key held here (a key cannot
    // go down twice without coming up); or X11's key-up and key-down of one time. A key held on
    // from before the focus came back, or from before a pause, is left out as well.
    if (event.isAutoRepeat() || key != held_.end())
        return false;
    if (release && isRepeatAfter(*release, event, id)) {
        if (release->held) {
            held_.push_back(*release->held);
            schedule();
        }
        return false;
    }
    held_.push_back({id, code, event.modifiers(), clock_.elapsed() + repeatDelay()});
    schedule();
    return true;
}

void HeldKeys::released(const QKeyEvent& event) {
    if (event.isAutoRepeat())
        return;
    const quint64 id = keyIdentity(event);
    auto key = find(id);
    if (key == held_.end()) {
        // The same key-up seen a second time (Play! passes it on to the window) keeps the first.
        if (!lastRelease_ || lastRelease_->id != id || lastRelease_->timestamp != event.timestamp())
            lastRelease_ = Release{id, event.timestamp(), std::nullopt};
        return;
    }
    lastRelease_ = Release{id, event.timestamp(), *key};
    held_.erase(key);
    schedule();
}

void HeldKeys::releaseAll() {
    held_.clear();
    lastRelease_.reset();
    timer_.stop();
}

void HeldKeys::sendDueRepeats() {
    if (!mayRepeat_()) {
        releaseAll();
        return;
    }
    const qint64 now = clock_.elapsed();
    const int interval = repeatInterval();
    std::vector<Key> due;
    for (Key& key : held_) {
        if (key.due > now)
            continue;
        due.push_back(key);
        // At the rate from the first repeat on; a late timer delays the next, never doubles it.
        key.due += interval;
        if (key.due <= now)
            key.due = now + interval;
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
    if (held_.empty()) {
        timer_.stop();
        return;
    }
    const auto next = std::min_element(held_.begin(), held_.end(),
                                       [](const Key& a, const Key& b) { return a.due < b.due; });
    timer_.start(int(std::max<qint64>(0, next->due - clock_.elapsed())));
}
