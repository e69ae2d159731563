// The cost of the game's own work, with Google Benchmark: one game tick without painting and with
// the repaint it causes, File > Save and File > Load with their dialogs answered, the file dialog
// alone, the 23 lines of a saved game written and read, and the boxes that show a 2 MB text.
// With --load FILE: one File > Load of that file, its time and memory.
// SPDX-License-Identifier: MIT
#include "game/startup.h"
#include "game/tavorin.h"
#include "logic/linelist.h"
#include "options/uops.h"
#include "widgets/application.h"
#include "widgets/controls.h"
#include "widgets/filedialog.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder;

// Answers every modal window the moment it shows: a file dialog with the name in `path`, a message
// box with OK (or Yes). Counts what it answered, so that a benchmark can tell whether its handler
// ran a dialog at all.
class Answerer : public QObject {
public:
    QString path;
    int fileDialogs = 0, errorReports = 0, messages = 0;
    QString lastText; // the last box's text

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
            ++fileDialogs;
            QMetaObject::invokeMethod(
                dialog,
                [dialog, name = path] {
                    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                        edit->setText(name);
                    static_cast<QDialog*>(dialog)->accept();
                },
                Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            lastText = box->text();
            ++(box->text().contains(QStringLiteral("Press Cancel to stop the program."))
                   ? errorReports
                   : messages);
            QMetaObject::invokeMethod(
                box,
                [box] {
                    QAbstractButton* ok = box->button(QMessageBox::Ok);
                    (ok ? ok : box->button(QMessageBox::Yes))->click();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

Answerer* answerer;
QtMessageHandler passOn = nullptr;

// Counts the paint events of the playing area (which draws the paddles and the ball) and of the
// labels a tick changes, and the area the playing area repaints, to show what one tick makes the
// window redraw.
class PaintCount : public QObject {
public:
    long panelPixels = 0, paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (watched == Form1->PnlPlayingArea) {
                for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                    panelPixels += long(rect.width()) * rect.height();
            }
        }
        return false;
    }
};

// A rally that runs on by itself: both paddles follow the ball at the highest skill, and the ball
// goes at half the serve's speed so that they always reach it. The benchmark runs the ticks
// itself, so the timer is stopped.
void startRally() {
    Form1->MenuItem4Click();
    Form1->MenuItem11Click();
    frmops->P1Auto->setChecked(true);
    frmops->P2Auto->setChecked(true);
    frmops->P1IQ->setPosition(4);
    frmops->P2IQ->setPosition(4);
    Form1->BtnStartClick();
    setTimerEnabled(Form1->Timer1, false);
    Horizontal = Horizontal > 0 ? 10 : -10;
}

// Over millions of ticks the speed-ups and the bounces would take the steps past what a paddle can
// follow, and the ball out past a corner; a point would stop the benchmark in its message box. A
// few compares, and a move in the rare tick that needs one, keep the rally going.
inline void keepRallyGoing() {
    if (Vertical > 6 || Vertical < -6)
        Vertical = Vertical > 0 ? 3 : -3;
    if (Horizontal > 12 || Horizontal < -12 || (Horizontal < 6 && Horizontal > -6))
        Horizontal = Horizontal > 0 ? 10 : -10;
    if (const int top = Form1->Ball->y(); top < 0 || top > 343)
        setTop(Form1->Ball, std::clamp(top, 0, 343));
}

void TickLogic(benchmark::State& state) {
    Form1->hide();
    startRally();
    const int messagesBefore = answerer->messages;
    for (auto _ : state) {
        Form1->Timer1Timer();
        keepRallyGoing();
    }
    state.counters["points"] = answerer->messages - messagesBefore;
}
BENCHMARK(TickLogic);

void TickWithRepaint(benchmark::State& state) {
    Form1->show();
    while (!Form1->windowHandle() || !Form1->windowHandle()->isExposed())
        QCoreApplication::processEvents();
    startRally();
    QCoreApplication::processEvents();
    PaintCount paints;
    for (QObject* watched : std::initializer_list<QObject*>{
             Form1->PnlPlayingArea, Form1->LblTimeUsed, Form1->LblP1Score, Form1->LblP2Score,
             Form1->centralWidget()})
        watched->installEventFilter(&paints);
    const int messagesBefore = answerer->messages;
    for (auto _ : state) {
        Form1->Timer1Timer();
        keepRallyGoing();
        // The update requests the tick posted: the window repaints what changed, as it would
        // before the next tick.
        QCoreApplication::sendPostedEvents();
    }
    const auto ticks = double(state.iterations());
    state.counters["paints/tick"] = double(paints.paints) / ticks;
    state.counters["panel px/tick"] = double(paints.panelPixels) / ticks;
    state.counters["points"] = answerer->messages - messagesBefore;
    Form1->hide();
}
BENCHMARK(TickWithRepaint);

// The lines a Save right after start-up writes.
LineList startLines() {
    return LineList({"[General]",
                     "GameTime=0",
                     "BallColour=clAqua",
                     "Obstacles=NOT AVALABLE YET.... COMING IN VERSION 2",
                     "[Player1]",
                     "PlayerOneScore=0",
                     "PlayerOneName=Player 1",
                     "PlayerOneAuto=FALSE",
                     "PlayerOnePosition=2",
                     "PlayerOneColour=clLime",
                     "PlayerOneDown=65",
                     "PlayerOneUp=81",
                     "PlayerOneSize=5",
                     "[Player2]",
                     "PlayerTwoScore=0",
                     "PlayerTwoName=Player 2",
                     "PlayerTwoAuto=FALSE",
                     "PlayerTwoPosition=2",
                     "PlayerTwoColour=clRed",
                     "PlayerTwoDown=40",
                     "PlayerTwoUp=38",
                     "PlayerTwoSize=5",
                     "Level=1"});
}

void WriteLines(benchmark::State& state) {
    const LineList lines = startLines();
    const QString path = folder->filePath(QStringLiteral("lines.TVG"));
    for (auto _ : state)
        lines.saveToFile(path);
}
BENCHMARK(WriteLines);

void ReadLines(benchmark::State& state) {
    const QString path = folder->filePath(QStringLiteral("lines.TVG"));
    startLines().saveToFile(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(LineList::loadFromFile(path));
}
BENCHMARK(ReadLines);

// The file dialog alone, run and answered as Save and Load run it: the part of their cost that is
// Qt's.
void FileDialogAnswered(benchmark::State& state) {
    answerer->path = folder->filePath(QStringLiteral("dialog.TVG"));
    for (auto _ : state)
        Form1->SaveDialog1->execute(Form1);
}
BENCHMARK(FileDialogAnswered)->Unit(benchmark::kMillisecond);

// Runs a handler once and tells whether it ran a file dialog and went through without an error.
bool runsItsDialog(benchmark::State& state, void (TForm1::*handler)(), const char* name) {
    const int dialogs = answerer->fileDialogs, errors = answerer->errorReports;
    (Form1->*handler)();
    if (answerer->fileDialogs == dialogs) {
        state.SkipWithError((std::string(name) + " runs no file dialog yet").c_str());
        return false;
    }
    if (answerer->errorReports != errors) {
        state.SkipWithError((std::string(name) + " reported an error").c_str());
        return false;
    }
    return true;
}

void Save(benchmark::State& state) {
    // The name without its extension, which Save adds: no question about replacing a file.
    const QString name = folder->filePath(QStringLiteral("saved"));
    answerer->path = name;
    if (!runsItsDialog(state, &TForm1::MenuItem14Click, "File > Save"))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(name + QStringLiteral(".TVG"));
        state.ResumeTiming();
        Form1->MenuItem14Click();
    }
    if (!QFile::exists(name + QStringLiteral(".TVG")))
        state.SkipWithError("File > Save wrote no file");
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state) {
    const QString path = folder->filePath(QStringLiteral("start.TVG"));
    startLines().saveToFile(path);
    answerer->path = path;
    if (!runsItsDialog(state, &TForm1::MenuItem15Click, "File > Load"))
        return;
    const int errors = answerer->errorReports;
    for (auto _ : state)
        Form1->MenuItem15Click();
    if (answerer->errorReports != errors)
        state.SkipWithError("File > Load reported an error");
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

// A file's value of 2 MB that does not convert: File > Load up to its error report, answered.
void ErrorReportOf2MBValue(benchmark::State& state) {
    const QString path = folder->filePath(QStringLiteral("huge.TVG"));
    QStringList text = startLines().lines();
    text[8] = QStringLiteral("PlayerOnePosition=") + QString(2 * 1024 * 1024, u'x');
    LineList(text).saveToFile(path);
    // Offered by the dialog too, so that no file chosen before stays selected in it.
    Form1->OpenDialog1->setFileName(path);
    answerer->path = path;
    const int errors = answerer->errorReports;
    for (auto _ : state)
        guarded([] { Form1->MenuItem15Click(); });
    if (answerer->errorReports - errors != int(state.iterations()))
        state.SkipWithError("File > Load showed no error report");
}
BENCHMARK(ErrorReportOf2MBValue)->Unit(benchmark::kMillisecond);

// A point scored by a player with a 2 MB name: the tick up to its " Scores!" box, answered.
void ScoresBoxOf2MBName(benchmark::State& state) {
    Form1->MenuItem4Click();
    frmops->P1Name->setText(QString(2 * 1024 * 1024, u'n'));
    const int messages = answerer->messages;
    for (auto _ : state) {
        state.PauseTiming();
        Form1->BtnStartClick();
        setTimerEnabled(Form1->Timer1, false);
        setLeft(Form1->Ball, Form1->PnlPlayingArea->width());
        state.ResumeTiming();
        Form1->Timer1Timer();
    }
    frmops->P1Name->setText(QStringLiteral("Player 1"));
    if (answerer->messages - messages != int(state.iterations()))
        state.SkipWithError("The point showed no message");
}
BENCHMARK(ScoresBoxOf2MBName)->Unit(benchmark::kMillisecond);

// A line of /proc/self/status, in kB.
long statusKilobytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// One File > Load of this file, as a player picks it: its answer, its time, the most memory it
// took beyond what the game held before, and what it held after.
int measureOneLoad(const QString& path) {
    createAllWindows();
    Answerer answers;
    answers.path = path;
    qApp->installEventFilter(&answers);
    Form1->show();
    QCoreApplication::processEvents();
    // The process's peak so far is forgotten: the peak after the load is the load's.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const long before = statusKilobytes("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    guarded([] { Form1->MenuItem15Click(); });
    const qint64 took = clock.elapsed();
    const long peak = statusKilobytes("VmHWM:");
    const long after = statusKilobytes("VmRSS:");
    std::printf("  %-34s %-36s %6lld ms, peak %+8.1f MB, after %+6.1f MB\n",
                qPrintable(QFileInfo(path).fileName()),
                qPrintable(answers.messages + answers.errorReports > 0
                               ? QStringLiteral("\"%1\"").arg(answers.lastText.section(u'\n', 0, 0))
                               : QStringLiteral("loaded")),
                took, (peak - before) / 1024.0, (after - before) / 1024.0);
    qApp->removeEventFilter(&answers);
    destroyAllWindows();
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // The benchmark's own choice: the ticks need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns of what it cannot do at every window shown.
    passOn = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QStringLiteral("This plugin does not support")))
                passOn(type, context, message);
        });
    Application app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return measureOneLoad(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    folder = std::make_unique<QTemporaryDir>();
    createAllWindows();
    Answerer answers;
    answerer = &answers;
    app.installEventFilter(&answers);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app.removeEventFilter(&answers);
    destroyAllWindows();
    folder.reset();
    return 0;
}
