// Where start-up time goes, step by step, in the game and in the bare window: from the launch to
// main (process start and dynamic linking), the application object, each window, showing the main
// window and its first paint. The caller puts the launch's monotonic time in nanoseconds in
// TAVORIN_LAUNCHED; each line printed is a step and the milliseconds it took.
// SPDX-License-Identifier: MIT
//
// startup_steps game|bare
#include "bare_window.h"
#include "game/startup.h"
#include "game/tavorin.h"
#include "widgets/application.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

double now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

class Steps {
public:
    explicit Steps(double start) : last_(start) {}
    void done(const char* step) {
        const double time = now();
        steps_.emplace_back(step, time - last_);
        last_ = time;
    }
    void print() const {
        for (const auto& [step, ms] : steps_)
            std::printf("%s\t%.3f\n", step.c_str(), ms);
    }

private:
    double last_;
    std::vector<std::pair<std::string, double>> steps_;
};

// Ends the event loop once the window's first paint has been sent to the X server.
class FirstPaint : public QObject {
public:
    FirstPaint(Steps& steps) : steps_(steps) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            steps_.done("events up to the first paint");
            QTimer::singleShot(0, [this] {
                steps_.done("first paint, flushed");
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    Steps& steps_;
    bool seen_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    const double entered = now();
    const char* launched = std::getenv("TAVORIN_LAUNCHED");
    Steps steps(launched ? std::atof(launched) / 1e6 : entered);
    steps.done("process start and dynamic linking");
    const bool game = argc > 1 && std::strcmp(argv[1], "game") == 0;
    QMainWindow* shown = nullptr;
    int result = 0;
    {
        Application app(argc, argv);
        steps.done("application object");
        if (game) {
            // Start-up itself, a step for each window.
            createAllWindows([&steps](QWidget* window) {
                static const QByteArray names[] = {"main window (Form1)",     "About (Form2)",
                                                   "How To Play (frmhowto)",  "Options (frmops)",
                                                   "key capture (SelectKey)", "Update (frmupdate)"};
                static int made = 0;
                (void)window;
                steps.done(names[made++].constData());
            });
            shown = Form1;
        } else {
            shown = new QMainWindow;
            buildBareWindow(*shown);
            steps.done("bare window");
        }
        FirstPaint paint(steps);
        app.installEventFilter(&paint);
        shown->show();
        steps.done("show()");
        result = app.exec();
        app.removeEventFilter(&paint);
        // The windows are left to the end of the process, as the measurement is over.
    }
    steps.print();
    return result;
}
