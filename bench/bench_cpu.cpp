// The CPU the game uses while a rally runs at 100, 50 and 5 ms and while it waits between rallies,
// and how often it wakes up while waiting: the game's own windows, shown on the running platform.
// SPDX-License-Identifier: MIT
//
// Each rally is measured beside its floor, a bare window moving one widget at the same interval,
// and beside a bare window showing the same motion (three widgets and a clock), in turn, several
// rounds.
//
// bench_cpu [seconds per measurement, default 5] [process id of the X server, to report its CPU]
//           [rounds, default 3] [intervals in ms, default 100,50,5]
// bench_cpu --instructions TICKS
//   Under callgrind: a rally at 5 ms for TICKS ticks, then each bare window for TICKS steps, their
//   instructions each dumped on its own ("game", "one widget", "same motion"), so that the count
//   is the rally's alone, start-up and the wait between left out.
#include "game/startup.h"
#include "game/tavorin.h"
#include "options/uops.h"
#include "pointanswer.h"
#include "widgets/application.h"

#include <QAbstractButton>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double seconds(const timeval& time) {
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// The time every thread of this process has run on a CPU, from the scheduler's own clock
// (/proc/self/task/*/schedstat, in nanoseconds): exact, where getrusage counts in 4 ms ticks.
double ownCpu() {
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    if (total > 0)
        return total;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The X server's time on a CPU, from its schedstat, or 0 when it cannot be read.
double cpuOf(long pid) {
    if (pid <= 0)
        return 0;
    QFile schedstat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!schedstat.open(QIODevice::ReadOnly))
        return 0;
    return schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
}

// How often the GUI thread has gone to sleep and been woken since it started.
long wakeUps() {
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return -1;
}

// Counts the timer events the application delivers, all but those of the measurement's own end.
class TimerEvents : public QObject {
public:
    const QObject* own = nullptr;
    long count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched != own)
            ++count;
        return false;
    }
};

struct Measure {
    double wall, cpu, xserver;
    long timerEvents, wakeUps;
};

Measure runFor(double wall, TimerEvents& timers, long xserver) {
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    timers.own = &end;
    timers.count = 0;
    const double cpu = ownCpu(), x = cpuOf(xserver);
    const long woken = wakeUps();
    end.start(int(wall * 1000));
    loop.exec();
    return {wall, ownCpu() - cpu, cpuOf(xserver) - x, timers.count, wakeUps() - woken};
}

void settle(double wall) {
    QEventLoop loop;
    QTimer::singleShot(int(wall * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// The floor the platform sets: a bare window that only moves one ball-sized widget at the
// rally's interval. With `sameMotion`, the least a Qt window must do to show what a rally shows:
// a ball-sized widget crossing the area, two paddle-sized widgets following it up and down, and
// a clock label whose number changes every 20 steps.
class BareMover {
public:
    explicit BareMover(bool sameMotion) {
        window_.setWindowTitle(QStringLiteral("Bare Qt window"));
        window_.resize(688, 439);
        const auto opaque = [](QWidget& widget, const QRect& place, Qt::GlobalColor colour) {
            widget.setGeometry(place);
            widget.setAutoFillBackground(true);
            widget.setPalette(QPalette(colour));
        };
        opaque(ball_, {343, 180, 18, 17}, Qt::cyan);
        if (sameMotion) {
            opaque(left_, {0, 136, 14, 60}, Qt::green);
            opaque(right_, {672, 136, 14, 60}, Qt::blue);
            clock_.move(336, 420);
            clock_.setText(QStringLiteral("0"));
            clock_.adjustSize();
        } else {
            for (QWidget* unused : {&left_, &right_, static_cast<QWidget*>(&clock_)})
                unused->hide();
        }
        mover_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mover_, &QTimer::timeout, [this, sameMotion] {
            if (ball_.x() + step_ < 0 || ball_.x() + step_ > 670)
                step_ = -step_;
            if (!sameMotion) {
                ball_.move(ball_.x() + step_, ball_.y());
                return;
            }
            if (ball_.y() + rise_ < 0 || ball_.y() + rise_ > 343)
                rise_ = -rise_;
            ball_.move(ball_.x() + step_, ball_.y() + rise_);
            for (QWidget* paddle : {&left_, &right_})
                paddle->move(paddle->x(), std::clamp(ball_.y() - 21, 0, 300));
            if (++ticks_ % 20 == 0) {
                clock_.setText(QString::number(ticks_ / 20));
                clock_.adjustSize();
            }
        });
    }
    QWidget* window() { return &window_; }
    void start(int interval) { mover_.start(interval); }
    QTimer* timer() { return &mover_; }
    void stop() { mover_.stop(); }

private:
    QWidget window_;
    QWidget ball_{&window_};
    QWidget left_{&window_};
    QWidget right_{&window_};
    QLabel clock_{&window_};
    QTimer mover_;
    int step_ = 20;
    int rise_ = 7;
    int ticks_ = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

QString percents(const std::vector<double>& values) {
    QStringList all;
    for (const double value : values)
        all.append(QString::number(value, 'f', 2));
    return all.join(QStringLiteral(" "));
}

} // namespace

// Runs until `timer` has timed out `ticks` times, its instructions alone dumped as `what`.
void countInstructions(QTimer* timer, int ticks, const char* what) {
    QEventLoop loop;
    int count = 0;
    const auto counting = QObject::connect(timer, &QTimer::timeout, &loop, [&] {
        if (++count == ticks)
            loop.quit();
    });
    CALLGRIND_ZERO_STATS;
    loop.exec();
    CALLGRIND_DUMP_STATS_AT(what);
    QObject::disconnect(counting);
}

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--instructions") == 0) {
        const int ticks = std::atoi(argv[2]);
        createAllWindows();
        PointAnswer answer;
        app.installEventFilter(&answer);
        frmops->P1Auto->setChecked(true);
        frmops->P2Auto->setChecked(true);
        frmops->P1IQ->setPosition(4);
        frmops->P2IQ->setPosition(4);
        Form1->show();
        settle(0.5);
        Form1->MenuItem11Click(); // Beginner
        Form1->BtnStartClick();
        Form1->Timer1->setInterval(5);
        countInstructions(Form1->Timer1, ticks, "game");
        std::printf("game: %d points\n", answer.points);
        Form1->MenuItem4Click();
        Form1->hide();
        for (const bool sameMotion : {false, true}) {
            BareMover mover(sameMotion);
            mover.window()->show();
            settle(0.5);
            mover.start(5);
            countInstructions(mover.timer(), ticks, sameMotion ? "same motion" : "one widget");
            mover.stop();
        }
        app.removeEventFilter(&answer);
        destroyAllWindows();
        return 0;
    }
    const double wall = argc > 1 ? std::atof(argv[1]) : 5.0;
    const long xserver = argc > 2 ? std::atol(argv[2]) : 0;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    QList<int> intervals{100, 50, 5};
    if (argc > 4) {
        intervals.clear();
        for (const QString& interval : QString::fromLocal8Bit(argv[4]).split(QLatin1Char(',')))
            intervals.append(interval.toInt());
    }
    createAllWindows();
    TimerEvents timers;
    PointAnswer answer;
    app.installEventFilter(&timers);
    app.installEventFilter(&answer);
    BareMover bare(false);
    BareMover same(true);

    // Both paddles follow the ball at the highest skill, so a rally runs on by itself.
    frmops->P1Auto->setChecked(true);
    frmops->P2Auto->setChecked(true);
    frmops->P1IQ->setPosition(4);
    frmops->P2IQ->setPosition(4);
    std::printf("platform %s, %.1f s per measurement, game and bare window in turn, %d rounds%s\n",
                qPrintable(app.platformName()), wall, rounds,
                xserver > 0 ? "; X server's CPU beside each" : "");

    // Only the window measured is on the screen; the other is hidden while it runs.
    const auto showOnly = [&](QWidget* shown) {
        for (QWidget* window : {static_cast<QWidget*>(Form1), bare.window(), same.window()}) {
            if (window != shown)
                window->hide();
        }
        shown->show();
        settle(0.5);
    };
    struct Series {
        std::vector<double> cpu, xserver;
        long wakeUps = 0;
        void add(const Measure& measure) {
            cpu.push_back(100 * measure.cpu / measure.wall);
            xserver.push_back(100 * measure.xserver / measure.wall);
            wakeUps += measure.wakeUps;
        }
    };
    for (const int interval : intervals) {
        Series game, floor, sameFloor;
        long ticks = 0, points = 0;
        double ticking = 0;
        for (int round = 0; round < rounds; ++round) {
            showOnly(Form1);
            Form1->MenuItem4Click();  // New Game
            Form1->MenuItem11Click(); // Beginner
            Form1->BtnStartClick();
            Form1->Timer1->setInterval(interval);
            const auto counting =
                QObject::connect(Form1->Timer1, &QTimer::timeout, [&ticks] { ++ticks; });
            const int pointsBefore = answer.points;
            const Measure rally = runFor(wall, timers, xserver);
            QObject::disconnect(counting);
            Form1->MenuItem4Click();
            points += answer.points - pointsBefore;
            ticking += rally.wall;
            game.add(rally);

            for (auto [mover, series] : {std::pair{&bare, &floor}, std::pair{&same, &sameFloor}}) {
                showOnly(mover->window());
                mover->start(interval);
                series->add(runFor(wall, timers, xserver));
                mover->stop();
            }
        }
        const double steps = ticking * 1000.0 / interval;
        std::printf(
            "rally at %3d ms (%5.1f ticks a second, %ld points): game %5.2f %% of one core, "
            "bare window moving one widget %5.2f %%: ratio %.2f\n",
            interval, double(ticks) / ticking, points, median(game.cpu), median(floor.cpu),
            median(game.cpu) / median(floor.cpu));
        std::printf("    bare window showing the same motion (ball, two paddles, clock) %5.2f %%: "
                    "ratio %.2f\n",
                    median(sameFloor.cpu), median(game.cpu) / median(sameFloor.cpu));
        std::printf("    each round, game: %s; bare: %s; same motion: %s\n",
                    qPrintable(percents(game.cpu)), qPrintable(percents(floor.cpu)),
                    qPrintable(percents(sameFloor.cpu)));
        // Each wake-up beyond the timer's own is the GUI thread waiting on the X server.
        std::printf("    GUI thread woken %.2f times a tick in the game, %.2f a step in the bare "
                    "window, %.2f showing the same motion\n",
                    double(game.wakeUps) / double(ticks), double(floor.wakeUps) / steps,
                    double(sameFloor.wakeUps) / steps);
        if (xserver > 0)
            std::printf("    X server: game %5.2f %%, bare %5.2f %%, same motion %5.2f %% "
                        "(medians)\n",
                        median(game.xserver), median(floor.xserver), median(sameFloor.xserver));
    }

    // Between rallies, as New Game leaves the game, and paused in a rally (Settings > Pause, as
    // the menu triggers it), each after the last repaint has settled.
    showOnly(Form1);
    const auto reportWaiting = [&](const char* what) {
        settle(1.0);
        const Measure waiting = runFor(wall, timers, xserver);
        std::printf("%s: CPU %5.3f %% of one core", what, 100 * waiting.cpu / waiting.wall);
        if (xserver > 0)
            std::printf(", X server %5.3f %%", 100 * waiting.xserver / waiting.wall);
        std::printf(", %ld timer events, GUI thread woken %ld times in %.1f s (once by the "
                    "measurement's own end)\n",
                    waiting.timerEvents, waiting.wakeUps, waiting.wall);
    };
    Form1->MenuItem4Click();
    reportWaiting("between rallies");
    Form1->MenuItem11Click();
    Form1->BtnStartClick();
    settle(0.3);
    Form1->MenuItem12->trigger();
    reportWaiting("paused in a rally");
    Form1->MenuItem4Click();

    app.removeEventFilter(&answer);
    app.removeEventFilter(&timers);
    destroyAllWindows();
    return 0;
}
