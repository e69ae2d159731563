// The game as its program starts it, for the latency measurement from outside (latency.cpp):
// with "--control PIPE", 's' on the pipe serves a rally ("--rally MS": its ticks every MS, the
// right paddle the computer's, each point's message answered at once and the ball served again);
// with "--pad", one of SDL's virtual pads plays player 1, a named pipe standing in for its device
// file, and 'd', 'u' and 'r' on the control pipe push it down, up and let it go as a device does:
// the pad's state changes, then its file has something to read. The pipe is read on a thread of
// its own, as a device changes whatever the game's thread does.
// SPDX-License-Identifier: MIT
//
// latency_game [--control PIPE] [--rally MS] [--pad]
#include "game/startup.h"
#include "game/tavorin.h"
#include "input/gamepads.h"
#include "options/uops.h"
#include "pointanswer.h"
#include "widgets/application.h"

#include <QEventLoop>
#include <QFile>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {} // namespace

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    QString control;
    int rally = 0;
    bool pad = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--control") && i + 1 < args.size())
            control = args[i + 1];
        if (args[i] == QLatin1String("--rally") && i + 1 < args.size())
            rally = args[i + 1].toInt();
        pad = pad || args[i] == QLatin1String("--pad");
    }
    createAllWindows();
    Form1->show();
    PointAnswer answer;
    app.installEventFilter(&answer);

    QTemporaryDir folder;
    const QByteArray device = QFile::encodeName(folder.filePath(QStringLiteral("pad")));
    int deviceWriter = -1;
    SDL_Joystick* joystick = nullptr;
    decltype(&SDL_JoystickSetVirtualButton) setButton = nullptr;
    if (pad) {
        if (!Form1->gamepads->start() || mkfifo(device.constData(), 0600) != 0)
            return 1;
        Form1->gamepads->setDeviceFile(QFile::decodeName(device));
        // SDL as the game loaded it: linking it here would load it before the game does.
        QLibrary sdl(QStringLiteral("SDL2-2.0"), 0);
        const auto attach = reinterpret_cast<decltype(&SDL_JoystickAttachVirtualEx)>(
            sdl.resolve("SDL_JoystickAttachVirtualEx"));
        const auto openJoystick =
            reinterpret_cast<decltype(&SDL_JoystickOpen)>(sdl.resolve("SDL_JoystickOpen"));
        setButton = reinterpret_cast<decltype(&SDL_JoystickSetVirtualButton)>(
            sdl.resolve("SDL_JoystickSetVirtualButton"));
        if (attach == nullptr || openJoystick == nullptr || setButton == nullptr)
            return 1;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual pad";
        joystick = openJoystick(attach(&desc));
        while (Form1->gamepads->count() == 0) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
        deviceWriter = open(device.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (joystick == nullptr || deviceWriter < 0)
            return 1;
    }

    if (!control.isEmpty()) {
        std::thread([control, rally, deviceWriter, joystick, setButton] {
            const int pipe = open(QFile::encodeName(control).constData(), O_RDONLY);
            char said;
            while (pipe >= 0 && read(pipe, &said, 1) == 1) {
                if (said == 's' && rally > 0) {
                    QMetaObject::invokeMethod(Form1, [rally] {
                        frmops->P2Auto->setChecked(true);
                        frmops->P2IQ->setPosition(4);
                        Form1->MenuItem11Click(); // Beginner
                        Form1->BtnStartClick();
                        Form1->Timer1->setInterval(rally);
                    });
                }
                if (joystick == nullptr || (said != 'd' && said != 'u' && said != 'r'))
                    continue;
                setButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, said == 'd');
                setButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_UP, said == 'u');
                if (write(deviceWriter, "x", 1) != 1)
                    return;
            }
        }).detach();
    }
    const int result = app.exec();
    app.removeEventFilter(&answer);
    destroyAllWindows();
    return result;
}
