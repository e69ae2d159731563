// The yardstick for the game's start-up and memory: a bare Qt main window of the game's size,
// with a menu bar, a panel, a few labels and a button, and nothing behind them.
// SPDX-License-Identifier: MIT
#include "bare_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    buildBareWindow(window);
    window.show();
    return app.exec();
}
