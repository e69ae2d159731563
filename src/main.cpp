// The program: creates the game's windows, shows the main one and runs until it closes.
// SPDX-License-Identifier: MIT
#include "game/startup.h"
#include "game/tavorin.h"
#include "widgets/application.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    createAllWindows();
    Form1->show();
    const int result = app.exec();
    destroyAllWindows();
    // Qt 6.4's Wayland plug-in can wait for ever while it closes its connection (its event
    // thread waits for a read that never comes), leaving the game running without a window.
    // Every window is gone and nothing is kept between runs, so a Wayland game ends here, with
    // any of the plug-ins (wayland, wayland-egl, wayland-xcomposite-egl...).
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
