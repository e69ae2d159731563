// The players' gamepads, read through SDL's game controller part.
// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
struct SdlGamepadApi;
struct _SDL_GameController;
union SDL_Event;

// The first pad connected is player 0's, the second player 1's; a pad connected while both play
// waits for a free place. A pad's D-pad and left stick (past half-way) hold up and down, its south
// button (A, Cross) and Start are pressed; a pad pulled out lets go of what it held.
//
// SDL is loaded only once a pad may be there: a device of the kind pads are in /dev/input at
// start-up, or one appearing later, which a watch on that folder tells (it costs nothing while
// nothing comes). While the game is the active application, a pad SDL reads from an event device
// (/dev/input/event*) is read when that device has something to tell: the game holds a read-only
// descriptor of its own on the file and watches it. A pad with no such file (SDL's virtual pads, or
// one SDL reads as a raw HID device, whose reports stream whether it moves or not) is read by a
// timer while it plays. For a second after a device comes or goes, SDL is asked about it. Otherwise
// nothing runs.
class Gamepads : public QObject {
public:
    enum class Direction { Up, Down };
    enum class Button { South, Start };
    struct Handlers {
        std::function<void(int player, Direction direction, bool held)> direction;
        std::function<void(int player, Button button)> pressed;
    };
    static constexpr int players = 2;

    explicit Gamepads(Handlers handlers, QObject* parent = nullptr);
    ~Gamepads() override;

    // Loads and starts SDL now, as when a pad's device appears, and takes the pads it has; false
    // when SDL cannot be loaded or started. Pads SDL reports later are taken as they come.
    bool start();
    bool isStarted() const { return sdl_ != nullptr; }
    // How many pads play now.
    int count() const;
    // Whether the timer reads the pads.
    bool isReading() const { return reader_.isActive(); }
    // The file the pads taken from now on are watched through, in place of the one SDL opened them
    // from; empty for SDL's own. SDL's virtual pads have no file: a pipe stands in for one in the
    // tests and benchmarks, where a byte written is the pad speaking.
    void setDeviceFile(const QString& path) { deviceFile_ = path; }

private:
    struct Pad {
        _SDL_GameController* controller;
        int id; // SDL's instance id
        bool up = false, down = false, south = false, start = false;
    };

    void watchDevices();
    void devicesChanged();
    void read();
    void takeNewPads();
    void readPad(int player);
    void letGo(int player);
    void scheduleReading();
    void watchDevice(int player);
    void deviceSpoke(int player);
    void unwatchDevice(int player);
    // SDL's event watch: called for each event SDL queues, on the thread that queues it.
    static int noticeDevices(void* gamepads, SDL_Event* event);

    Handlers handlers_;
    const SdlGamepadApi* sdl_ = nullptr;
    std::array<std::optional<Pad>, players> pads_;
    // Each pad's own descriptor of its device file, watched; null where the timer reads the pad.
    std::array<QSocketNotifier*, players> deviceWatches_{};
    QString deviceFile_;
    QTimer reader_;
    QDeadlineTimer askingSdlUntil_;
    int watch_ = -1;             // the inotify descriptor, or -1
    bool watchingInput_ = false; // /dev/input itself; else /dev, for /dev/input to appear
    QSocketNotifier* watchNotifier_ = nullptr;
    bool reading_ = false; // a handler's nested event loop reads nothing anew
    bool spokeWhileReading_ = false;
};
