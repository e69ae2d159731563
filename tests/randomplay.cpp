// A long seeded random play through the real windows and event loop, checking after every step
// what must always hold.
#include "testsupport.h"

#include "game/tavorin.h"
#include "info/about.h"
#include "info/uhelp.h"
#include "options/testkey.h"
#include "options/uops.h"
#include "platform/virtualkeys.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

// How many steps a normal run makes; TAVORIN_RANDOMPLAY_STEPS asks for a longer (or shorter)
// play, and TAVORIN_RANDOMPLAY_SEED replays the sequence of an earlier run. Without it every run
// plays a fresh sequence.
constexpr int defaultSteps = 10000;

int environmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

std::uint32_t chooseSeed() {
    bool ok = false;
    const std::uint32_t given =
        qEnvironmentVariable("TAVORIN_RANDOMPLAY_SEED").trimmed().toUInt(&ok);
    return ok ? given : std::random_device{}();
}

// Chosen before anything else runs, and printed first, so that even a crash names it.
std::uint32_t seed = 0;
int stepCount = defaultSteps;

// How to play this run's sequence again; every failure message carries it.
QString replay() {
    return QStringLiteral("seed %1 (replay: TAVORIN_RANDOMPLAY_SEED=%1 TAVORIN_RANDOMPLAY_STEPS=%2 "
                          "ctest -R randomplay)")
        .arg(seed)
        .arg(stepCount);
}

// What the phase of the game is made of, as the commands and the tick leave it.
struct Phase {
    bool timer = false;
    bool play = true;
    bool pauseEnabled = false;
    bool pauseChecked = false;

    bool operator==(const Phase&) const = default;

    QString describe() const {
        return QStringLiteral("timer %1, Play! %2, Pause %3 and %4")
            .arg(timer ? "on" : "off", play ? "enabled" : "disabled",
                 pauseEnabled ? "enabled" : "disabled", pauseChecked ? "checked" : "unchecked");
    }
};

Phase actualPhase() {
    return {Form1->Timer1->isActive(), Form1->BtnStart->isEnabled(), Form1->MenuItem12->isEnabled(),
            Form1->MenuItem12->isChecked()};
}

// The three phases a game passes through when New Game is chosen only between rallies.
const Phase betweenRallies{false, true, false, false};
const Phase rally{true, false, true, false};
const Phase paused{false, false, true, true};

// The text a load may leave on a score or time label instead of its counter's number: any text
// that is not the counter's own decimal form, since what the counter then becomes is open.
bool isCounterText(const QString& text, std::int64_t lowest, std::int64_t highest) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok && value >= lowest && value <= highest && QString::number(value) == text;
}

// The lines of a saved game as the reader numbers them: CR LF, CR or LF end a line.
QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!text.isEmpty() && text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

// Runs the event loop as the game's own does, so that the timer ticks at its interval (QTest's
// waits sleep between their rounds of events).
void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

QString valueOf(const QStringList& lines, int number, const QString& key) {
    if (lines.size() < number)
        return {};
    QString line = lines.at(number - 1);
    if (const qsizetype at = line.indexOf(key); at >= 0)
        line.remove(at, key.size());
    return line;
}

QtMessageHandler passOn = nullptr;

} // namespace

class RandomPlayTest : public QObject {
    Q_OBJECT

public:
    static void initMain();

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void randomPlayKeepsTheGameWhole();
    void aKeyToTheMainWindowStepsOnceWhicheverWindowIsActive_data();
    void aKeyToTheMainWindowStepsOnceWhicheverWindowIsActive();

private:
    using Rng = std::mt19937;

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(below(int(N)))];
    }

    // Game files for the load pool: valid ones with random values, and broken ones.
    void writeGameFiles();
    QString randomGameFile(bool valid);

    // The one answerer of every modal window, by its kind.
    void pollModal();
    void answer(QWidget* modal);
    void answerMessageBox(QMessageBox* box);
    void answerFileDialog(QFileDialog* dialog);
    void noteLoadedTexts(const QString& file);

    // The steps of the play.
    void pressKey();
    void waitAWhile();
    void changeOptions();
    void closeAWindow();
    void begin(const QString& kind);
    void step();
    // What must hold after every step; an empty text when it does.
    QString broken() const;
    QString labelsOutOfStep() const;

    Rng rng;
    std::optional<QTemporaryDir> folder;
    QStringList savePool, loadPool;
    QTimer modalPoll;
    bool answerQueued = false;

    Phase expected;
    bool ballAtCentre = true; // from New Game or a point until the timer next runs
    // Time, player 1, player 2: texts loaded since New Game that a label may show instead of its
    // counter's number.
    std::array<QSet<QString>, 3> loadedText;
    QString lastAction;
    QString unexpectedReport;
    std::optional<QString> keyCheck;

    // What the play went through, reported at the end.
    int points = 0, errorReports = 0, corruptFiles = 0, savesChosen = 0, loadsChosen = 0;
    int colourAnswers = 0, keyCaptures = 0, optionChanges = 0, ticks = 0, keysToGame = 0,
        speedUps = 0, steps = 0;
    std::array<int, 4> phaseSteps{}; // between rallies, rally, paused, others
    std::map<QString, int> stepKinds;
};

void RandomPlayTest::initMain() {
    seed = chooseSeed();
    stepCount = environmentNumber("TAVORIN_RANDOMPLAY_STEPS", defaultSteps);
    std::printf("Random play of %d steps, %s\n", stepCount, qPrintable(replay()));
    std::fflush(stdout);
}

void RandomPlayTest::initTestCase() {
    // The offscreen platform warns, at every window shown, of what it cannot do; only that is left
    // out of the log.
    passOn = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QStringLiteral("This plugin does not support")))
                passOn(type, context, message);
        });
}

void RandomPlayTest::init() {
    folder.emplace();
    QVERIFY(folder->isValid());
    // The files of a run follow from its seed alone.
    std::seed_seq filesSeed{seed, std::numeric_limits<std::uint32_t>::max()};
    rng.seed(filesSeed);
    writeGameFiles();
    connect(&modalPoll, &QTimer::timeout, this, &RandomPlayTest::pollModal);
    modalPoll.start(2);
}

void RandomPlayTest::cleanup() {
    modalPoll.stop();
    modalPoll.disconnect();
    folder.reset();
}

void RandomPlayTest::writeGameFiles() {
    // Saves go to fresh names, to names the load pool shares, to a name that needs ".TVG" and to
    // a folder's name, which cannot be written.
    const QString dir = folder->path() + QLatin1Char('/');
    QVERIFY(QDir().mkdir(dir + QStringLiteral("folder.TVG")));
    savePool = {dir + QStringLiteral("saved1"), dir + QStringLiteral("saved2.TVG"),
                dir + QStringLiteral("saved3.tvg"), dir + QStringLiteral("folder")};
    loadPool = {dir + QStringLiteral("saved1.TVG"), dir + QStringLiteral("saved2.TVG"),
                dir + QStringLiteral("saved3.TVG"), dir + QStringLiteral("missing.TVG")};
    for (int i = 0; i < 12; ++i) {
        const QString path = dir + QStringLiteral("game%1.TVG").arg(i);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(randomGameFile(i % 2 == 0).toLatin1());
        loadPool << path;
    }
}

QString RandomPlayTest::randomGameFile(bool valid) {
    static constexpr std::array colours{"clAqua",    "clRed",     "clLime", "CLBLUE",
                                        "$0000FF00", "$000080FF", "65280",  "clWhite",
                                        "clBlack",   "clCream",   "clNone", "clBtnFace"};
    static constexpr std::array names{"Player 1", "", "Ann", "a=b", "PlayerOneName=x", "[Player2]"};
    static constexpr std::array booleans{"TRUE", "FALSE", "true", "False", "1", "0", "0.0"};
    const auto number = [&](int lowest, int highest) {
        return QString::number(std::uniform_int_distribution<int>(lowest, highest)(rng));
    };
    const auto skill = [&] { return chance(0.9) ? number(1, 4) : number(-3, 9); };
    const auto size = [&] { return chance(0.9) ? number(1, 10) : number(0, 40); };
    QStringList lines{
        QStringLiteral("[General]"),
        QStringLiteral("GameTime=") + number(0, 5000),
        QStringLiteral("BallColour=") + pick(colours),
        QStringLiteral("Obstacles=NOT AVALABLE YET.... COMING IN VERSION 2"),
        QStringLiteral("[Player1]"),
        QStringLiteral("PlayerOneScore=") + number(0, 99),
        QStringLiteral("PlayerOneName=") + pick(names),
        QStringLiteral("PlayerOneAuto=") + pick(booleans),
        QStringLiteral("PlayerOnePosition=") + skill(),
        QStringLiteral("PlayerOneColour=") + pick(colours),
        QStringLiteral("PlayerOneDown=") + number(0, 400),
        QStringLiteral("PlayerOneUp=") + number(0, 400),
        QStringLiteral("PlayerOneSize=") + size(),
        QStringLiteral("[Player2]"),
        QStringLiteral("PlayerTwoScore=") + number(0, 99),
        QStringLiteral("PlayerTwoName=") + pick(names),
        QStringLiteral("PlayerTwoAuto=") + pick(booleans),
        QStringLiteral("PlayerTwoPosition=") + skill(),
        QStringLiteral("PlayerTwoColour=") + pick(colours),
        QStringLiteral("PlayerTwoDown=") + number(0, 400),
        QStringLiteral("PlayerTwoUp=") + number(0, 400),
        QStringLiteral("PlayerTwoSize=") + size(),
        QStringLiteral("Level=") + (chance(0.85) ? number(1, 3) : number(-1, 9)),
    };
    if (!valid) {
        // One fault of each kind the reader meets: a header, a short file, and values that do
        // not convert or that are no counter's number.
        static constexpr std::array<std::pair<int, const char*>, 11> faults{{
            {1, "[general]"},
            {14, "[Player 2]"},
            {23, "level=2"},
            {8, "PlayerOneAuto=yes"},
            {19, "PlayerTwoColour=clNothing"},
            {11, "PlayerOneDown=down"},
            {2, "GameTime=a while"},
            {6, "PlayerOneScore=007"},
            {15, "PlayerTwoScore=-4000000000"},
            {2, "GameTime=-1"},
            {0, ""}, // cut short below
        }};
        const auto& [line, text] = pick(faults);
        if (line > 0)
            lines[line - 1] = QString::fromLatin1(text);
        else
            lines = lines.mid(0, below(23));
    }
    static constexpr std::array lineEnds{"\r\n", "\r\n", "\n", "\r"};
    const QString end = QString::fromLatin1(pick(lineEnds));
    return lines.isEmpty() ? QString() : lines.join(end) + end;
}

void RandomPlayTest::pollModal() {
    // The answer runs from the event loop, not from this poll: an answer that opens a further
    // modal window (a question before replacing a file) must find the poll free to answer it.
    if (answerQueued)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    answerQueued = true;
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(modal)] {
        answerQueued = false;
        if (target && target->isVisible() && QApplication::activeModalWidget() == target)
            answer(target);
    });
}

void RandomPlayTest::answer(QWidget* modal) {
    // A dialog that refuses an answer (a name it cannot take) is answered again, then cancelled.
    const int tries = modal->property("randomPlayTries").toInt() + 1;
    modal->setProperty("randomPlayTries", tries);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        answerMessageBox(box);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        if (tries > 3 || chance(0.15))
            files->reject();
        else
            answerFileDialog(files);
    } else if (auto* colours = qobject_cast<QColorDialog*>(modal)) {
        ++colourAnswers;
        if (chance(0.75)) {
            colours->setCurrentColor(QColor::fromRgb(
                std::uniform_int_distribution<QRgb>(0, 0xFFFFFF)(rng) | 0xFF000000u));
            colours->accept();
        } else {
            colours->reject();
        }
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

void RandomPlayTest::answerMessageBox(QMessageBox* box) {
    const QString text = box->text();
    if (text.endsWith(QStringLiteral(" Scores!"))) {
        // The tick that scored has stopped the timer and enabled Play!; Pause goes off next.
        ++points;
        expected.timer = false;
        expected.play = true;
        expected.pauseEnabled = false;
        ballAtCentre = true;
    } else if (text == QStringLiteral("Error: Corrupt  file.")) {
        ++corruptFiles;
    } else if (text.endsWith(QStringLiteral("Press Cancel to stop the program."))) {
        ++errorReports;
        // Only the failures of a file and its values may reach the error report.
        static const std::array expectedFailures{
            QStringLiteral("Unable to create file"), QStringLiteral("Unable to open file"),
            QStringLiteral("List index ("), QStringLiteral("is an invalid integer"),
            QStringLiteral("is not a valid boolean")};
        if (std::none_of(expectedFailures.begin(), expectedFailures.end(),
                         [&](const QString& failure) { return text.contains(failure); }))
            unexpectedReport = text;
    }
    // OK wherever there is one: the error report's Cancel would end the game.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else if (box->button(QMessageBox::Yes) && box->button(QMessageBox::No)) {
        box->button(chance(0.6) ? QMessageBox::Yes : QMessageBox::No)->click();
    } else if (!box->buttons().isEmpty()) {
        box->buttons().constFirst()->click();
    } else {
        box->close();
    }
}

void RandomPlayTest::answerFileDialog(QFileDialog* dialog) {
    const bool saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    if (!dialog->property("randomPlayWatched").toBool()) {
        // What the dialog hands over is the file the game goes on with.
        dialog->setProperty("randomPlayWatched", true);
        connect(dialog, &QFileDialog::fileSelected, this, [this, saving](const QString& file) {
            ++(saving ? savesChosen : loadsChosen);
            if (!saving)
                noteLoadedTexts(file);
        });
    }
    const QStringList& pool = saving ? savePool : loadPool;
    const QString path = pool.at(below(int(pool.size())));
    // Typed into the name field, as a player would; the button then takes it. A player typing
    // there has the focus in it, which deselects the name offered before; set without the
    // focus, that name would stay selected beside the typed one.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
            view->clearSelection();
        name->setText(path);
    } else {
        dialog->selectFile(path);
    }
    static_cast<QDialog*>(dialog)->accept();
}

void RandomPlayTest::noteLoadedTexts(const QString& file) {
    // The labels may now show a loaded text that is no counter's number.
    const QStringList lines = fileLines(file);
    const std::array<std::pair<int, QString>, 3> fields{{{2, QStringLiteral("GameTime=")},
                                                         {6, QStringLiteral("PlayerOneScore=")},
                                                         {15, QStringLiteral("PlayerTwoScore=")}}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString text = valueOf(lines, fields[i].first, fields[i].second);
        const bool counter = i == 0
                                 ? isCounterText(text, 0, std::numeric_limits<std::uint32_t>::max())
                                 : isCounterText(text, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max());
        if (!counter)
            loadedText[i].insert(text);
    }
}

void RandomPlayTest::pressKey() {
    // The keys of the lists and the default bindings, keys the game ignores, and keys that move
    // the focus or press a button.
    static constexpr std::array<QKeyCombination, 28> keys{Qt::Key_Q,
                                                          Qt::Key_A,
                                                          Qt::Key_Up,
                                                          Qt::Key_Down,
                                                          Qt::Key_Q,
                                                          Qt::Key_A,
                                                          Qt::Key_Up,
                                                          Qt::Key_Down,
                                                          Qt::Key_W,
                                                          Qt::Key_S,
                                                          Qt::Key_1,
                                                          Qt::Key_Z,
                                                          Qt::KeypadModifier | Qt::Key_8,
                                                          Qt::KeypadModifier | Qt::Key_2,
                                                          Qt::KeypadModifier | Qt::Key_Plus,
                                                          Qt::KeypadModifier | Qt::Key_Minus,
                                                          Qt::Key_PageUp,
                                                          Qt::Key_PageDown,
                                                          Qt::Key_Shift,
                                                          Qt::Key_Control,
                                                          Qt::ShiftModifier | Qt::Key_Q,
                                                          Qt::Key_Space,
                                                          Qt::Key_Return,
                                                          Qt::Key_Tab,
                                                          Qt::Key_Escape,
                                                          Qt::Key_F5,
                                                          Qt::Key_Home,
                                                          Qt::Key_K};
    const QKeyCombination key = pick(keys);
    QWindow* window = QGuiApplication::focusWindow();
    if (!window)
        window = Form1->windowHandle();

    // Each key press (a modifier goes down first) is seen at the first widget it reaches; the
    // game sees it when that is the main window or the Play! button.
    std::vector<std::pair<QObject*, std::uint16_t>> presses;
    bool fromTheWindowSystem = false;
    struct KeyWatch : QObject {
        std::function<bool(QObject*, QEvent*)> watch;
        bool eventFilter(QObject* watched, QEvent* event) override { return watch(watched, event); }
    } watch;
    watch.watch = [&](QObject* watched, QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        if (!watched->isWidgetType())
            fromTheWindowSystem = true;
        else if (std::exchange(fromTheWindowSystem, false))
            presses.emplace_back(watched, virtualKeyCode(*static_cast<QKeyEvent*>(event)));
        return false;
    };
    qApp->installEventFilter(&watch);

    const int area = Form1->PnlPlayingArea->height();
    const auto step = [&](int top, int height, bool down) {
        return down ? std::min(top + 20, area - height) : std::max(top - 20, 0);
    };
    int top1 = Form1->Paddle1->y();
    int top2 = Form1->Paddle2->y();
    const int height1 = Form1->Paddle1->height();
    const int height2 = Form1->Paddle2->height();
    const std::array bindings{P2DownKey, P2UpKey, P1UpKey, P1DownKey};
    // QtTest lets the event loop run after each press and release, so a tick may come between.
    const int ticksBefore = ticks;
    QTest::keyClick(window, key.key(), key.keyboardModifiers());
    qApp->removeEventFilter(&watch);

    // A paddle that moved, by the key or by a tick in between, went by steps that stop at the
    // edge they head for: up at the top, down where its bottom meets the area's (a paddle that a
    // new size left sticking out below may still stick out after a step up).
    QString problem;
    const std::array<std::pair<QWidget*, int>, 2> paddles{
        {{Form1->Paddle1, top1}, {Form1->Paddle2, top2}}};
    for (const auto& [paddle, before] : paddles) {
        const int top = paddle->y();
        const bool fits = paddle->height() <= area;
        if ((top < before && top < 0) ||
            (top > before && fits && (top < 0 || top > area - paddle->height())))
            problem += QStringLiteral(" %1 moved from %2 to %3, outside its clamps;")
                           .arg(paddle->objectName())
                           .arg(before)
                           .arg(top);
    }
    keyCheck = problem;

    const bool toTheGame =
        !presses.empty() && std::all_of(presses.begin(), presses.end(), [](auto& press) {
            return press.first == Form1 || press.first == Form1->BtnStart;
        });
    if (!toTheGame)
        return;
    ++keysToGame;
    // Tab on the window itself first moves the focus into it, as Qt does for every window.
    const bool tab = std::any_of(presses.begin(), presses.end(), [](auto& press) {
        return press.first == Form1 && press.second == vk::Tab;
    });
    if (tab || ticks != ticksBefore)
        return;
    // Every binding a key matches moves its paddle, in this order.
    for (const auto& [receiver, code] : presses) {
        if (code == bindings[0])
            top2 = step(top2, height2, true);
        if (code == bindings[1])
            top2 = step(top2, height2, false);
        if (code == bindings[2])
            top1 = step(top1, height1, false);
        if (code == bindings[3])
            top1 = step(top1, height1, true);
    }
    if (Form1->Paddle1->y() != top1 || Form1->Paddle2->y() != top2)
        keyCheck =
            *keyCheck + QStringLiteral(" key %1 left the paddles at %2 and %3, not %4 and %5")
                            .arg(presses.back().second)
                            .arg(Form1->Paddle1->y())
                            .arg(Form1->Paddle2->y())
                            .arg(top1)
                            .arg(top2);
}

void RandomPlayTest::waitAWhile() {
    runFor(std::uniform_int_distribution<int>(5, 60)(rng));
}

void RandomPlayTest::changeOptions() {
    const std::array<ChoiceList*, 7> lists{frmops->P1Color, frmops->P2Color, frmops->BallColor,
                                           frmops->P1Up,    frmops->P1Down,  frmops->P2Up,
                                           frmops->P2Down};
    switch (below(6)) {
    case 0:
    case 1:
    case 2: {
        // The player's choice of an item, "Choose..." (the last) more often than the others.
        ChoiceList* list = pick(lists);
        const int index = chance(0.35) ? list->count() - 1 : below(list->count());
        lastAction += QStringLiteral(" %1 item %2").arg(list->objectName()).arg(index);
        list->setCurrentIndex(index);
        emit list->activated(index);
        break;
    }
    case 3:
        (chance(0.5) ? frmops->P1Size : frmops->P2Size)->setValue(1 + below(10));
        break;
    case 4:
        (chance(0.5) ? frmops->P1IQ : frmops->P2IQ)->setValue(1 + below(4));
        break;
    default:
        if (chance(0.5)) {
            QTest::mouseClick(chance(0.5) ? frmops->P1Auto : frmops->P2Auto, Qt::LeftButton);
        } else {
            static constexpr std::array names{"Ann", "", "Bo=1", "Player 2", "Zed"};
            (chance(0.5) ? frmops->P1Name : frmops->P2Name)->setText(pick(names));
        }
        break;
    }
}

void RandomPlayTest::closeAWindow() {
    // An open drop-down list closes first, as a click elsewhere would close it.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    for (QWidget* window : std::initializer_list<QWidget*>{SelectKey, frmops, frmhowto, Form2}) {
        if (window->isVisible()) {
            lastAction += QLatin1Char(' ') + window->objectName();
            window->close();
            return;
        }
    }
}

void RandomPlayTest::begin(const QString& kind) {
    lastAction = kind;
    ++stepKinds[kind];
}

void RandomPlayTest::step() {
    keyCheck.reset();
    const int roll = below(100);
    if (roll < 26) {
        begin(QStringLiteral("key"));
        pressKey();
    } else if (roll < 34) {
        begin(QStringLiteral("Play!"));
        QTest::mouseClick(Form1->BtnStart, Qt::LeftButton);
    } else if (roll < 39) {
        begin(QStringLiteral("Pause"));
        // A disabled item cannot be chosen.
        if (Form1->MenuItem12->isEnabled())
            Form1->MenuItem12->trigger();
    } else if (roll < 41) {
        begin(QStringLiteral("New Game"));
        Form1->MenuItem4->trigger();
    } else if (roll < 43) {
        begin(QStringLiteral("level"));
        pick(std::array{Form1->MenuItem11, Form1->MenuItem9, Form1->MenuItem10})->trigger();
    } else if (roll < 54) {
        begin(QStringLiteral("wait"));
        waitAWhile();
    } else if (roll < 63) {
        // Stands in for the speed-ups of a long game: every multiple of 5 ms is an interval the
        // tick reaches from some level.
        begin(QStringLiteral("sped up"));
        ++speedUps;
        Form1->Timer1->setInterval(chance(0.8) ? 5 : 5 * (1 + below(5)));
    } else if (roll < 66) {
        begin(QStringLiteral("Options..."));
        Form1->MenuItem5->trigger();
    } else if (roll < 76) {
        begin(QStringLiteral("options"));
        if (frmops->isVisible()) {
            ++optionChanges;
            changeOptions();
        }
    } else if (roll < 79) {
        begin(QStringLiteral("OK or Cancel"));
        if (frmops->isVisible())
            QTest::mouseClick(chance(0.6) ? frmops->Ok : frmops->BitBtn1, Qt::LeftButton);
    } else if (roll < 81) {
        begin(QStringLiteral("Save"));
        Form1->MenuItem14->trigger();
    } else if (roll < 84) {
        begin(QStringLiteral("Load"));
        Form1->MenuItem15->trigger();
    } else if (roll < 86) {
        begin(QStringLiteral("help window"));
        (chance(0.5) ? Form1->MenuItem6 : Form1->MenuItem7)->trigger();
    } else if (roll < 89) {
        begin(QStringLiteral("close"));
        closeAWindow();
    } else if (roll < 92) {
        begin(QStringLiteral("key capture"));
        if (SelectKey->isVisible()) {
            if (chance(0.2)) {
                QTest::mouseClick(SelectKey->BitBtn1, Qt::LeftButton);
            } else {
                SelectKey->activateWindow();
                QTest::keyClick(SelectKey->BitBtn1,
                                pick(std::array{Qt::Key_K, Qt::Key_Tab, Qt::Key_Space, Qt::Key_F2,
                                                Qt::Key_Down, Qt::Key_7}));
            }
        }
    } else if (roll < 96) {
        begin(QStringLiteral("click in the window"));
        const QPoint at(below(Form1->width()),
                        Form1->menuWidget()->height() + below(Form1->centralWidget()->height()));
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, at);
    } else {
        begin(QStringLiteral("activate"));
        QWidget* window = pick(std::array<QWidget*, 3>{Form1, frmops, SelectKey});
        if (window->isVisible())
            window->activateWindow();
    }
    // The game runs on a little between the player's moves, and every message is answered.
    runFor(below(4));
    while (QApplication::activeModalWidget() || answerQueued)
        runFor(1);
}

QString RandomPlayTest::labelsOutOfStep() const {
    const std::array<std::pair<const QLabel*, QString>, 3> shown{{
        {Form1->LblTimeUsed, QString::number(SecsPlayed)},
        {Form1->LblP1Score, QString::number(P1Score)},
        {Form1->LblP2Score, QString::number(P2Score)},
    }};
    QString problem;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QString text = shown[i].first->text();
        if (text != shown[i].second && !loadedText[i].contains(text))
            problem += QStringLiteral(" %1 shows \"%2\" for %3")
                           .arg(shown[i].first->objectName(), text, shown[i].second);
    }
    return problem;
}

QString RandomPlayTest::broken() const {
    QString problem;
    const int levels = int(Form1->MenuItem11->isChecked()) + int(Form1->MenuItem9->isChecked()) +
                       int(Form1->MenuItem10->isChecked());
    if (levels != 1)
        problem += QStringLiteral(" %1 levels checked;").arg(levels);
    problem += labelsOutOfStep();
    if (const Phase phase = actualPhase(); phase != expected)
        problem +=
            QStringLiteral(" phase is %1, not %2;").arg(phase.describe(), expected.describe());
    const int interval = Form1->Timer1->interval();
    if (interval % 5 != 0 || interval < 5 || interval > 100)
        problem += QStringLiteral(" interval %1;").arg(interval);
    if (ballAtCentre && !Form1->Timer1->isActive() && Form1->Ball->pos() != QPoint(343, 180))
        problem += QStringLiteral(" the waiting ball has left the centre;");
    if (keyCheck)
        problem += *keyCheck;
    if (!unexpectedReport.isEmpty())
        problem += QStringLiteral(" error report: ") + unexpectedReport;
    return problem;
}

void RandomPlayTest::randomPlayKeepsTheGameWhole() {
    GameWindows windows;
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    // Play!, New Game and Pause are seen as they run; the model keeps what each must do to the
    // phase, and the tick's point is seen by its message (answerMessageBox).
    expected = actualPhase();
    QCOMPARE(expected, betweenRallies);
    connect(Form1->BtnStart, &QPushButton::clicked, this, [this] {
        expected.timer = true;
        expected.play = false;
        expected.pauseEnabled = true;
        ballAtCentre = false;
    });
    connect(Form1->MenuItem4, &QAction::triggered, this, [this] {
        expected.timer = false;
        expected.play = true;
        expected.pauseChecked = false;
        ballAtCentre = true;
        loadedText = {};
    });
    connect(Form1->MenuItem12, &QAction::triggered, this, [this] {
        expected.pauseChecked = !expected.pauseChecked;
        expected.timer = !expected.timer;
        ballAtCentre = ballAtCentre && !expected.timer;
    });

    connect(Form1->Timer1, &QTimer::timeout, this, [this] { ++ticks; });

    QStringList recent;
    for (steps = 0; steps < stepCount; ++steps) {
        // Each step draws from its own sequence: a replay makes the same moves even where the
        // timer's ticks (and the messages they bring) come a little differently.
        std::seed_seq stepSeed{seed, std::uint32_t(steps)};
        rng.seed(stepSeed);
        const bool capturing = SelectKey->isVisible();
        step();
        keyCaptures += int(capturing && !SelectKey->isVisible());
        recent << lastAction;
        if (recent.size() > 12)
            recent.removeFirst();
        const QString problem = broken();
        QVERIFY2(problem.isEmpty(),
                 qPrintable(QStringLiteral("step %1:%2\nlast steps: %3\n%4")
                                .arg(steps)
                                .arg(problem, recent.join(QStringLiteral(", ")), replay())));
        const Phase phase = actualPhase();
        ++phaseSteps[phase == betweenRallies ? 0 : phase == rally ? 1 : phase == paused ? 2 : 3];
    }
    qInfo("%d steps (seed %u): %d points, %d keys to the game, %d saves and %d loads chosen, "
          "%d corrupt files, %d error reports, %d option changes, %d colour dialogs, %d key "
          "captures, %d speed-ups, %d ticks; "
          "steps between rallies %d, in a rally %d, paused %d, in the states New Game leads to %d",
          steps, seed, points, keysToGame, savesChosen, loadsChosen, corruptFiles, errorReports,
          optionChanges, colourAnswers, keyCaptures, speedUps, ticks, phaseSteps[0], phaseSteps[1],
          phaseSteps[2], phaseSteps[3]);
    QStringList kinds;
    for (const auto& [kind, count] : stepKinds)
        kinds << QStringLiteral("%1 %2").arg(kind).arg(count);
    qInfo("steps of each kind: %s", qPrintable(kinds.join(QStringLiteral(", "))));
}

// Found by the random play: the main window handled a key twice (on the Play! button and again
// on the window) while no window was active, and not at all while another window was.
void RandomPlayTest::aKeyToTheMainWindowStepsOnceWhicheverWindowIsActive_data() {
    QTest::addColumn<bool>("onPlayButton"); // else the window itself holds its focus
    QTest::addColumn<bool>("anotherWindowActive");
    QTest::newRow("Play!, no window active") << true << false;
    QTest::newRow("Play!, About active") << true << true;
    QTest::newRow("window, no window active") << false << false;
    QTest::newRow("window, About active") << false << true;
}

void RandomPlayTest::aKeyToTheMainWindowStepsOnceWhicheverWindowIsActive() {
    QFETCH(bool, onPlayButton);
    QFETCH(bool, anotherWindowActive);
    GameWindows windows;
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QWidget* focus = onPlayButton ? static_cast<QWidget*>(Form1->BtnStart) : Form1;
    focus->setFocus();
    Form2->show();
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    if (!anotherWindowActive) {
        Form2->close();
        QTRY_VERIFY(!QApplication::activeWindow());
    }
    QCOMPARE(Form1->focusWidget(), focus);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Down);
    QCOMPARE(Form1->Paddle2->y(), 156);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Q);
    QCOMPARE(Form1->Paddle1->y(), 116);
}

QTEST_MAIN(RandomPlayTest)
#include "randomplay.moc"
