// What gamepads cost the game once a pad is there: loading and starting SDL (time, memory,
// threads), and how often the GUI thread wakes between rallies, in a rally at 50 ms and paused,
// with SDL started and no pad, with a pad plugged in and left untouched that has no device file
// (SDL's virtual pad, read by the timer), and with one whose device file is a pipe nobody writes
// to (the virtual pad again, a pipe standing in for its file), while the game's window is the
// active one.
// SPDX-License-Identifier: MIT
//
// gamepad_cost [SECONDS]
#include "game/startup.h"
#include "game/tavorin.h"
#include "input/gamepads.h"
#include "options/uops.h"
#include "pointanswer.h"
#include "widgets/application.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A field of /proc/self/status (kB for the Vm fields), or of the calling thread's own.
long status(const char* file, const QByteArray& field) {
    QFile status(QString::fromLatin1(file));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

long threads() {
    return long(QDir(QStringLiteral("/proc/self/task"))
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .size());
}

void runFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// How often the GUI thread went to sleep and was woken in that time, the measurement's own end
// included.
long wakeUpsIn(double seconds) {
    const long before = status("/proc/thread-self/status", "voluntary_ctxt_switches");
    runFor(seconds);
    return status("/proc/thread-self/status", "voluntary_ctxt_switches") - before;
}

// The GUI thread's wake-ups between rallies, in a rally at 50 ms and paused in it.
void reportWaiting(const char* what, double seconds) {
    Form1->MenuItem4Click(); // New Game
    runFor(0.5);
    const long between = wakeUpsIn(seconds);
    Form1->MenuItem11Click(); // Beginner
    Form1->BtnStartClick();
    Form1->Timer1->setInterval(50);
    runFor(0.3);
    const long rally = wakeUpsIn(seconds);
    Form1->MenuItem12->trigger(); // Pause
    runFor(0.5);
    const long paused = wakeUpsIn(seconds);
    Form1->MenuItem4Click();
    std::printf("  %s: %d playing; wake-ups in %.1f s: between rallies %ld, in a rally at 50 ms "
                "%ld, paused %ld\n",
                what, Form1->gamepads->count(), seconds, between, rally, paused);
}

} // namespace

int main(int argc, char* argv[]) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    Application app(argc, argv);
    createAllWindows();
    PointAnswer answer;
    app.installEventFilter(&answer);
    // Both paddles follow the ball at the highest skill, so a rally runs on by itself.
    frmops->P1Auto->setChecked(true);
    frmops->P2Auto->setChecked(true);
    frmops->P1IQ->setPosition(4);
    frmops->P2IQ->setPosition(4);
    Form1->show();
    Form1->activateWindow();
    runFor(1.0);
    std::printf("  window active: %s\n", Form1->isActiveWindow() ? "yes" : "no");
    std::printf("  without SDL: %ld threads\n", threads());
    reportWaiting("without SDL", seconds);

    const long residentBefore = status("/proc/self/status", "VmRSS");
    const long peakBefore = status("/proc/self/status", "VmHWM");
    QElapsedTimer clock;
    clock.start();
    const bool started = Form1->gamepads->start();
    const double startMs = double(clock.nsecsElapsed()) / 1e6;
    if (!started) {
        std::fprintf(stderr, "gamepad_cost: SDL did not start\n");
        return 1;
    }
    std::printf("  SDL loaded and started (as when a pad's device appears): %.1f ms, resident "
                "%.2f -> %.2f MiB, peak %.2f -> %.2f MiB; %ld threads\n",
                startMs, residentBefore / 1024.0, status("/proc/self/status", "VmRSS") / 1024.0,
                peakBefore / 1024.0, status("/proc/self/status", "VmHWM") / 1024.0, threads());
    reportWaiting("SDL started, no pad", seconds);

    // The pad is SDL's own, plugged in through the library the game loaded: linking it here
    // would load it before the game does, and hide what loading it costs.
    QLibrary sdl(QStringLiteral("SDL2-2.0"), 0);
    const auto attach = reinterpret_cast<decltype(&SDL_JoystickAttachVirtualEx)>(
        sdl.resolve("SDL_JoystickAttachVirtualEx"));
    const auto detach = reinterpret_cast<decltype(&SDL_JoystickDetachVirtual)>(
        sdl.resolve("SDL_JoystickDetachVirtual"));
    if (attach == nullptr || detach == nullptr)
        return 1;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    int index = attach(&desc);
    runFor(0.5);
    reportWaiting("a pad with no device file, untouched (read by the timer)", seconds);
    detach(index);
    runFor(0.5);
    reportWaiting("the pad pulled out", seconds);

    // The same pad, a pipe nobody writes to standing in for its device file.
    QTemporaryDir folder;
    const QByteArray device = QFile::encodeName(folder.filePath(QStringLiteral("pad")));
    if (mkfifo(device.constData(), 0600) != 0)
        return 1;
    Form1->gamepads->setDeviceFile(QFile::decodeName(device));
    index = attach(&desc);
    runFor(0.5);
    const int writer = open(device.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0)
        return 1;
    reportWaiting("a pad with a device file, untouched (a pipe standing in for it)", seconds);
    close(writer);
    detach(index);
    runFor(0.5);
    app.removeEventFilter(&answer);
    destroyAllWindows();
    return 0;
}
