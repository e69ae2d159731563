// Saves a picture of one window of the X display, found by its id, as a PNG file.
// SPDX-License-Identifier: MIT
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool isNumber = false;
    const WId window = args.size() == 3 ? args[1].toULongLong(&isNumber, 0) : 0;
    if (!isNumber) {
        std::fprintf(stderr, "usage: grabwindow WINDOW-ID FILE.png\n");
        return 2;
    }
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    if (picture.isNull() || !picture.save(args[2], "PNG")) {
        std::fprintf(stderr, "grabwindow: could not save window %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
