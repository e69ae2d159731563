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
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.4's Wayland plug-in may hang closing its connection (6.8's does not): end here.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
#endif
    return result;
}
