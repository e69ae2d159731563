// The players' gamepads, read through SDL's game controller part.
// SPDX-License-Identifier: MIT
#include "input/gamepads.h"

#include <QFile>
#include <QGuiApplication>
#include <QLibrary>
#include <QSocketNotifier>
#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

// What the game uses of SDL, looked up in the library once it is loaded.
struct SdlGamepadApi {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_AddEventWatch) AddEventWatch;
    decltype(&SDL_DelEventWatch) DelEventWatch;
    decltype(&SDL_FlushEvents) FlushEvents;
    decltype(&SDL_NumJoysticks) NumJoysticks;
    decltype(&SDL_IsGameController) IsGameController;
    decltype(&SDL_JoystickGetDeviceInstanceID) JoystickGetDeviceInstanceID;
    decltype(&SDL_GameControllerOpen) GameControllerOpen;
    decltype(&SDL_GameControllerClose) GameControllerClose;
    decltype(&SDL_GameControllerGetAttached) GameControllerGetAttached;
    decltype(&SDL_GameControllerPath) GameControllerPath;
    decltype(&SDL_GameControllerUpdate) GameControllerUpdate;
    decltype(&SDL_GameControllerGetButton) GameControllerGetButton;
    decltype(&SDL_GameControllerGetAxis) GameControllerGetAxis;
};

namespace {

// How far the stick must be pushed, of 32767, to hold up or down: half-way, so that a stick at
// rest, or one that drifts, holds nothing.
constexpr int stickDeadZone = 16384;
// How often the pads are read while one plays: well within a key's repeat interval.
constexpr int readingInterval = 16;
// How long SDL is asked about devices after one came or went: the system may make it known to
// SDL a little after its file appears.
constexpr int askingAfterAChange = 1000;

// SDL, loaded at the first need and kept to the end; null where it cannot be loaded. The game
// does not link it: loading it costs several megabytes and milliseconds a game without a pad
// would pay for nothing.
const SdlGamepadApi* sdlGamepadApi() {
    static const std::unique_ptr<const SdlGamepadApi> api = []() -> std::unique_ptr<SdlGamepadApi> {
        QLibrary library(QStringLiteral("SDL2-2.0"), 0);
        if (!library.load())
            return nullptr;
        auto api = std::make_unique<SdlGamepadApi>();
        bool complete = true;
        const auto resolve = [&](auto& function, const char* name) {
            using Function = std::remove_reference_t<decltype(function)>;
            function = reinterpret_cast<Function>(library.resolve(name));
            complete = complete && function != nullptr;
        };
        resolve(api->SetHint, "SDL_SetHint");
        resolve(api->InitSubSystem, "SDL_InitSubSystem");
        resolve(api->QuitSubSystem, "SDL_QuitSubSystem");
        resolve(api->AddEventWatch, "SDL_AddEventWatch");
        resolve(api->DelEventWatch, "SDL_DelEventWatch");
        resolve(api->FlushEvents, "SDL_FlushEvents");
        resolve(api->NumJoysticks, "SDL_NumJoysticks");
        resolve(api->IsGameController, "SDL_IsGameController");
        resolve(api->JoystickGetDeviceInstanceID, "SDL_JoystickGetDeviceInstanceID");
        resolve(api->GameControllerOpen, "SDL_GameControllerOpen");
        resolve(api->GameControllerClose, "SDL_GameControllerClose");
        resolve(api->GameControllerGetAttached, "SDL_GameControllerGetAttached");
        resolve(api->GameControllerPath, "SDL_GameControllerPath");
        resolve(api->GameControllerUpdate, "SDL_GameControllerUpdate");
        resolve(api->GameControllerGetButton, "SDL_GameControllerGetButton");
        resolve(api->GameControllerGetAxis, "SDL_GameControllerGetAxis");
        if (!complete)
            return nullptr;
        return api;
    }();
    return api.get();
}

const char* const inputFolder = "/dev/input";
// The event devices, which tell only what changed: a pad left alone says nothing.
const char* const eventDevices = "/dev/input/event";

bool hasBit(const unsigned char* bits, int bit) {
    return (bits[bit / 8] >> (bit % 8)) & 1;
}

// Whether an input device the game may read has the buttons of a joystick or a pad, as the
// kernel reports them: the sign that SDL is worth loading. Keyboards and mice are not readable by
// a player's programs, nor does it matter much when they are: SDL is then loaded for nothing.
bool padDevicePresent() {
    DIR* folder = opendir(inputFolder);
    if (folder == nullptr)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(folder)) {
        if (std::strncmp(entry->d_name, "event", 5) != 0)
            continue;
        const int device = openat(dirfd(folder), entry->d_name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (device < 0)
            continue;
        unsigned char keys[KEY_MAX / 8 + 1] = {};
        if (ioctl(device, EVIOCGBIT(EV_KEY, sizeof keys), keys) >= 0) {
            for (int key = BTN_JOYSTICK; key < BTN_DIGI && !found; ++key)
                found = hasBit(keys, key);
            for (int key = BTN_TRIGGER_HAPPY; key <= BTN_TRIGGER_HAPPY40 && !found; ++key)
                found = hasBit(keys, key);
        }
        close(device);
        if (found)
            break;
    }
    closedir(folder);
    return found;
}

} // namespace

Gamepads::Gamepads(Handlers handlers, QObject* parent)
    : QObject(parent), handlers_(std::move(handlers)) {
    reader_.setInterval(readingInterval);
    connect(&reader_, &QTimer::timeout, this, [this] { read(); });
    watchDevices();
    // A pad plugged in before the game started plays from its first moment; SDL is started at the
    // event loop's first turn, once the windows are made and the main one shown.
    if (padDevicePresent())
        QTimer::singleShot(0, this, [this] { start(); });
}

Gamepads::~Gamepads() {
    for (int player = 0; player < players; ++player)
        unwatchDevice(player);
    delete watchNotifier_;
    if (watch_ >= 0)
        close(watch_);
    if (sdl_ == nullptr)
        return;
    sdl_->DelEventWatch(&Gamepads::noticeDevices, this);
    for (std::optional<Pad>& pad : pads_) {
        if (pad)
            sdl_->GameControllerClose(pad->controller);
    }
    sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::start() {
    if (sdl_ != nullptr)
        return true;
    const SdlGamepadApi* sdl = sdlGamepadApi();
    if (sdl == nullptr)
        return false;
    // SDL is a guest here: the game's own signals stay the game's.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    sdl_ = sdl;
    sdl_->AddEventWatch(&Gamepads::noticeDevices, this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { scheduleReading(); });
    read();
    return true;
}

int Gamepads::count() const {
    return int(
        std::count_if(pads_.begin(), pads_.end(), [](const auto& pad) { return bool(pad); }));
}

int Gamepads::noticeDevices(void* gamepads, SDL_Event* event) {
    switch (event->type) {
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto* self = static_cast<Gamepads*>(gamepads);
        QMetaObject::invokeMethod(
            self, [self] { self->read(); }, Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
    return 0;
}

void Gamepads::watchDevices() {
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_ < 0)
        return;
    // Where there is no /dev/input yet (a system without input devices), its coming is watched.
    watchingInput_ =
        inotify_add_watch(watch_, inputFolder,
                          IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM) >= 0;
    if (!watchingInput_ && inotify_add_watch(watch_, "/dev", IN_CREATE | IN_MOVED_TO) < 0) {
        close(watch_);
        watch_ = -1;
        return;
    }
    watchNotifier_ = new QSocketNotifier(watch_, QSocketNotifier::Read, this);
    connect(watchNotifier_, &QSocketNotifier::activated, this, [this] { devicesChanged(); });
}

void Gamepads::devicesChanged() {
    alignas(inotify_event) char events[4096];
    // /dev/input come, or gone (its watch then ends): the watch starts again where it can.
    bool watchAgain = false;
    for (ssize_t length; (length = ::read(watch_, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if ((event->mask & IN_IGNORED) != 0 ||
                (!watchingInput_ && event->len > 0 && std::strcmp(event->name, "input") == 0))
                watchAgain = true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (watchAgain) {
        // The notifier is the sender of this call: it goes once the call is over.
        watchNotifier_->setEnabled(false);
        watchNotifier_->deleteLater();
        watchNotifier_ = nullptr;
        close(watch_);
        watchDevices();
    }
    if (sdl_ == nullptr) {
        // A new device, or one the player may now read: SDL starts when it is a pad.
        if (padDevicePresent())
            start();
        return;
    }
    askingSdlUntil_.setRemainingTime(askingAfterAChange);
    read();
}

void Gamepads::read() {
    if (sdl_ == nullptr || reading_)
        return;
    reading_ = true;
    // Reads the pads, and sees to devices come and gone, calling noticeDevices for them.
    sdl_->GameControllerUpdate();
    sdl_->FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int player = 0; player < players; ++player) {
        if (!pads_[player])
            continue;
        if (sdl_->GameControllerGetAttached(pads_[player]->controller))
            readPad(player);
        else
            letGo(player);
    }
    takeNewPads();
    reading_ = false;
    scheduleReading();
    // A device that spoke while a handler's nested event loop ran is read now.
    if (std::exchange(spokeWhileReading_, false))
        read();
}

void Gamepads::takeNewPads() {
    for (int index = 0, devices = sdl_->NumJoysticks(); index < devices; ++index) {
        const auto free = std::find(pads_.begin(), pads_.end(), std::nullopt);
        if (free == pads_.end())
            return;
        if (!sdl_->IsGameController(index))
            continue;
        const int id = sdl_->JoystickGetDeviceInstanceID(index);
        if (std::any_of(pads_.begin(), pads_.end(),
                        [id](const auto& pad) { return pad && pad->id == id; }))
            continue;
        if (SDL_GameController* controller = sdl_->GameControllerOpen(index)) {
            *free = Pad{controller, id};
            const int player = int(free - pads_.begin());
            watchDevice(player);
            readPad(player);
        }
    }
}

void Gamepads::readPad(int player) {
    Pad& pad = *pads_[player];
    const auto button = [&](SDL_GameControllerButton which) {
        return sdl_->GameControllerGetButton(pad.controller, which) != 0;
    };
    const int stick = sdl_->GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY);
    const Pad before = std::exchange(
        pad,
        Pad{pad.controller, pad.id, button(SDL_CONTROLLER_BUTTON_DPAD_UP) || stick < -stickDeadZone,
            button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || stick > stickDeadZone,
            button(SDL_CONTROLLER_BUTTON_A), button(SDL_CONTROLLER_BUTTON_START)});
    // What is told comes from the copy: a handler may run a nested event loop.
    const Pad now = pad;
    if (now.up != before.up)
        handlers_.direction(player, Direction::Up, now.up);
    if (now.down != before.down)
        handlers_.direction(player, Direction::Down, now.down);
    if (now.south && !before.south)
        handlers_.pressed(player, Button::South);
    if (now.start && !before.start)
        handlers_.pressed(player, Button::Start);
}

void Gamepads::letGo(int player) {
    unwatchDevice(player);
    const Pad pad = *std::exchange(pads_[player], std::nullopt);
    sdl_->GameControllerClose(pad.controller);
    if (pad.up)
        handlers_.direction(player, Direction::Up, false);
    if (pad.down)
        handlers_.direction(player, Direction::Down, false);
}

void Gamepads::scheduleReading() {
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    bool timed = false; // a pad plays that no watch of its device tells of
    for (int player = 0; player < players; ++player) {
        if (deviceWatches_[player] != nullptr)
            deviceWatches_[player]->setEnabled(active);
        else
            timed = timed || pads_[player].has_value();
    }
    if ((active && timed) || !askingSdlUntil_.hasExpired()) {
        if (!reader_.isActive())
            reader_.start();
    } else {
        reader_.stop();
    }
}

void Gamepads::watchDevice(int player) {
    QByteArray path = QFile::encodeName(deviceFile_);
    if (path.isEmpty()) {
        const char* opened = sdl_->GameControllerPath(pads_[player]->controller);
        if (opened == nullptr || std::strncmp(opened, eventDevices, std::strlen(eventDevices)) != 0)
            return;
        path = opened;
    }
    const int device = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0)
        return;
    // The kernel gives each descriptor of the device every event: the game's becomes readable as
    // SDL's own does, and only then is SDL asked.
    auto* watch = new QSocketNotifier(device, QSocketNotifier::Read, this);
    connect(watch, &QSocketNotifier::activated, this, [this, player] { deviceSpoke(player); });
    deviceWatches_[player] = watch;
}

void Gamepads::deviceSpoke(int player) {
    const int device = deviceWatches_[player]->socket();
    // What the device said is SDL's to read from its own descriptor: the game's is only emptied.
    char said[1024];
    ssize_t length;
    while ((length = ::read(device, said, sizeof said)) > 0 || (length < 0 && errno == EINTR)) {
    }
    // The device gone (the pad pulled out, the pipe's writer gone): the timer reads the pad until
    // SDL tells what became of it.
    if (length == 0 || errno != EAGAIN)
        unwatchDevice(player);
    if (reading_)
        spokeWhileReading_ = true;
    else
        read();
}

void Gamepads::unwatchDevice(int player) {
    QSocketNotifier* watch = std::exchange(deviceWatches_[player], nullptr);
    if (watch == nullptr)
        return;
    // The watch may be the sender of this call: it goes once the call is over.
    watch->setEnabled(false);
    close(int(watch->socket()));
    watch->deleteLater();
}
