// A long seeded random play through the real windows and event loop, checking after every step
// what must always hold.
// SPDX-License-Identifier: MIT
#include "layoutkeyboard.h"
#include "testsupport.h"

#include "game/tavorin.h"
#include "info/about.h"
#include "info/uhelp.h"
#include "input/activelayout.h"
#include "logic/errors.h"
#include "logic/savedgame.h"
#include "options/testkey.h"
#include "options/uops.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>
#include <xcb/xtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

// How many steps a normal run makes; TAVORIN_RANDOMPLAY_STEPS asks for a longer (or shorter)
// play, TAVORIN_RANDOMPLAY_X11_STEPS for more (or fewer) steps of the real keys' run on an X
// display, and TAVORIN_RANDOMPLAY_SEED replays the sequence of an earlier run. Without it every
// run plays a fresh sequence.
constexpr int defaultSteps = 10000;
constexpr int defaultRealKeySteps = 1000;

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
int realKeySteps = defaultRealKeySteps;
// Whether the real keys' run is playing, rather than the random play.
bool realKeysPlaying = false;

// How to play this run's sequence again; every failure message carries it.
QString replay() {
    if (realKeysPlaying)
        return QStringLiteral("seed %1 (replay: TAVORIN_RANDOMPLAY_SEED=%1 "
                              "TAVORIN_RANDOMPLAY_X11_STEPS=%2 ctest -R randomplay_x11)")
            .arg(seed)
            .arg(realKeySteps);
    return QStringLiteral("seed %1 (replay: TAVORIN_RANDOMPLAY_SEED=%1 TAVORIN_RANDOMPLAY_STEPS=%2 "
                          "ctest -R '^randomplay$')")
        .arg(seed)
        .arg(stepCount);
}

// What the play expects of keys and of texts from outside, each a switch of its own so that a
// game without it can still be played at random.
// Every key of the typing block gives a code of its own on every layout, the same with Shift
// held (by its place on the keyboard where the layout's character says nothing).
constexpr bool everyKeyHasItsOwnCode = true;
// A key that types no Latin letter where a US keyboard has one has a code of its own even where
// the layout types that letter on another key (AZERTY's comma, where US has M). The game reads
// the whole layout from the X server for that; offscreen there is no layout to read, and a key
// event alone cannot tell AZERTY's comma from Greek's semicolon on the Q place, so there the two
// keys share the letter's code.
bool lettersMovedByTheLayoutLeaveTheirPlaceACodeOfItsOwn() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
// Every paddle key held repeats on its own, modifiers included, whichever was pressed last.
constexpr bool heldKeysRepeatOnTheirOwn = true;
// Names typed or pasted with line breaks stay one line, names in any script are saved and read
// back, and message boxes and labels show a bounded part of a long text. Off, the play pastes no
// line breaks, keeps names to Latin-1 and long texts to a length the game shows at once.
constexpr bool textsFromOutsideHeld = true;

// The longest text a message box or label may show: a longer one is cut before it is laid out,
// so that it appears at once.
constexpr qsizetype longestShownText = 1000;
// A long text from a player or a file, when the game bounds what it shows.
constexpr qsizetype hugeText = 2 * 1024 * 1024;

// The layouts a player may have, and the places (X11 key codes) of the keys the play presses.
constexpr std::array layouts{"us", "ru", "gr", "de", "fr"};
struct Place {
    quint32 code;
    bool typing; // a key of the typing block: letters, digits, punctuation
};
constexpr std::array<Place, 48> places{{
    {24, true},  {38, true},  {25, true},  {39, true},   {52, true},   {29, true},   {58, true},
    {45, true},  {31, true},  {40, true},  {10, true},   {16, true},   {19, true},   {20, true},
    {21, true},  {34, true},  {35, true},  {47, true},   {48, true},   {49, true},   {51, true},
    {59, true},  {60, true},  {61, true},  {94, true},   {111, false}, {116, false}, {113, false},
    {50, false}, {62, false}, {37, false}, {105, false}, {64, false},  {108, false}, {133, false},
    {23, false}, {36, false}, {9, false},  {65, false},  {71, false},  {110, false}, {112, false},
    {80, false}, {88, false}, {86, false}, {77, false},  {123, false}, {66, false},
}};
// Shift, Control and AltGr, held around a key.
constexpr std::array<quint32, 4> modifierPlaces{50, 62, 37, 108};
// The keys a player holds: the default bindings' places, Shift and Control (which the Options
// lists offer) and a few others.
constexpr std::array<quint32, 10> heldPlaces{24, 38, 111, 116, 50, 62, 37, 25, 39, 65};

// Names as players write them, in the scripts they write them in.
constexpr std::array<const char16_t*, 16> nameParts{
    u"Анна", u"Ζωή", u"李小龍", u"😀",        u"Zoë", u"שלום",      u"عمر", u"देवनागरी",
    u"é",    u"Ann", u"",       u"Player 1", u"a=b", u"[Player2]", u"\t",  u"PlayerOneName=x"};
constexpr std::array<const char16_t*, 5> namePartSeparators{u"", u" ", u"\r\n", u"\n", u"\r"};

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

// The lines of a saved game as the reader numbers them: CR LF, CR or LF end a line. A line is
// read as UTF-8 or as Latin-1, whichever `utf8` asks for.
QStringList fileLines(const QString& path, bool utf8 = false) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QString text = utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!text.isEmpty() && text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

// A name as a save keeps it: whole where names in any script survive, otherwise with every
// character one byte cannot hold as "?".
QString savedName(QString name) {
    if (!textsFromOutsideHeld) {
        for (QChar& c : name)
            if (c.unicode() > 255)
                c = u'?';
    }
    return name;
}

// A long text as a label shows it: its beginning and its end around an ellipsis.
bool isShortFormOf(const QString& shown, const QString& text) {
    const qsizetype cut = shown.indexOf(QChar(0x2026));
    return cut >= 0 && shown.size() < text.size() && text.startsWith(shown.first(cut)) &&
           text.endsWith(shown.sliced(cut + 1));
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

// Gives the window the X server's keyboard focus, as a click on it would with a window manager.
bool focus(QWidget* window) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                              QString::number(window->winId())}) == 0;
}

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
    void realKeysOfEveryLayout();
    void aKeyToTheMainWindowStepsOnceWhicheverWindowIsActive_data();
    void aKeyToTheMainWindowStepsOnceWhicheverWindowIsActive();

private:
    using Rng = std::mt19937;

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(below(int(N)))];
    }

    // Game files for the load pool: valid ones with random values, and broken ones; and files
    // of any size and content.
    void writeGameFiles();
    QString randomGameFile(bool valid);
    QByteArray randomOddFile();
    QString randomName();

    // The one answerer of every modal window, by its kind.
    void pollModal();
    void answer(QWidget* modal);
    void answerMessageBox(QMessageBox* box);
    void answerFileDialog(QFileDialog* dialog);
    void noteLoadedTexts(const QString& file);

    // The steps of the play.
    QWindow* keyboardWindow() const;
    void sendKeys(const std::function<void()>& send, bool predict);
    void pressKey();
    void pressLayoutKey();
    void holdKeys();
    void checkHeldKeysWalked(const std::array<int, 2>& topsBefore);
    void switchLayout();
    void enterName();
    void saveAndLoadBack();
    void noteKeyCode(const QKeyEvent& event, QObject* receiver);
    bool isLetterTypedElsewhere(std::uint16_t code, quint32 place, const QString& text,
                                quint32 otherPlace) const;
    // What a save keeps and a load brings back, as the windows show it (the score captions
    // follow the names, and the paddles' heights the sizes, only at OK and at a load).
    using Snapshot = std::array<QString, 13>;
    Snapshot snapshot() const;
    void waitAWhile();
    void changeOptions();
    void closeAWindow();
    void begin(const QString& kind);
    void step();
    // What must hold after every step; an empty text when it does.
    QString broken() const;
    QString labelsOutOfStep() const;
    QString textsTooLong() const;
    QString picturesOutOfStep() const;
    // Changes the playing area's look as a player does; what it saw in the Options dialog.
    QString changeTheLook(QString& change);
    void checkSavedFile();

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
    QString lastAction, kind;
    QString unexpectedReport;
    std::optional<QString> keyCheck;

    // The keyboards of every layout, the one in use, and what keys gave on each.
    std::vector<std::unique_ptr<LayoutKeyboard>> keyboards;
    int layout = 0;
    // Layout, place, Shift held: the code the key gave, and the place that gave a code first.
    std::map<std::tuple<int, quint32, bool>, std::uint16_t> codeOfKey;
    std::map<std::pair<int, std::uint16_t>, quint32> placeOfCode;
    std::map<std::pair<int, quint32>, QString> textOfKey;
    QString keyCodeProblem;
    std::optional<std::uint16_t> capturedCode;
    // The key presses of the last keys sent, each at the first widget it reached.
    std::vector<std::pair<QObject*, std::uint16_t>> lastPresses;
    int modalAnswers = 0, walkingHolds = 0;
    int layoutKeys = 0, heldKeys = 0, layoutSwitches = 0;

    // A file named in the save dialog, checked once the step is over; a file the next dialog
    // is to take; a message box text longer than a blink allows.
    std::optional<QString> forcedFile;
    struct PendingSave {
        QString file;
        std::array<QString, 2> names;
        int ticks;
    };
    std::optional<PendingSave> pendingSave;
    QString saveProblem, longMessage, stillProblem;
    int savesChecked = 0, roundTrips = 0, namesEntered = 0;
    // The top of each paddle, and whether its player had the computer, when the step began.
    std::array<int, 2> topBefore{};
    std::array<bool, 2> autoBefore{};

    // What the play went through, reported at the end.
    int points = 0, errorReports = 0, corruptFiles = 0, savesChosen = 0, loadsChosen = 0;
    int colourAnswers = 0, keyCaptures = 0, optionChanges = 0, ticks = 0, keysToGame = 0,
        speedUps = 0, steps = 0;
    std::array<int, 4> phaseSteps{}; // between rallies, rally, paused, others
    std::map<QString, int> stepKinds;
    std::map<QString, qint64> kindTime; // milliseconds, to see where a long run's time goes
};

void RandomPlayTest::initMain() {
    seed = chooseSeed();
    stepCount = environmentNumber("TAVORIN_RANDOMPLAY_STEPS", defaultSteps);
    realKeySteps = environmentNumber("TAVORIN_RANDOMPLAY_X11_STEPS", defaultRealKeySteps);
    // QtTest stops a test function after five minutes; a long play, or one under the sanitizers,
    // takes longer. A step of either run takes some milliseconds, rarely much more than a tenth
    // of a second.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(std::max({300000LL, stepCount * 300LL, realKeySteps * 300LL})));
    // Each run prints its own length and replay line as it starts.
    std::printf("Random play, seed %u\n", seed);
    std::fflush(stdout);
}

void RandomPlayTest::initTestCase() {
    for (const char* name : layouts) {
        keyboards.push_back(std::make_unique<LayoutKeyboard>(QLatin1String(name)));
        QVERIFY2(keyboards.back()->isValid(), name);
    }
    // The offscreen platform warns, at every window shown, of what it cannot do, and the font
    // engine at every name in a script the machine has no font for; only that is left out of
    // the log.
    passOn = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QStringLiteral("This plugin does not support")) &&
                !message.trimmed().startsWith(QStringLiteral("OpenType support missing")))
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
                dir + QStringLiteral("saved3.tvg"), dir + QStringLiteral("folder"),
                dir + QStringLiteral("партия")};
    loadPool = {dir + QStringLiteral("saved1.TVG"), dir + QStringLiteral("saved2.TVG"),
                dir + QStringLiteral("saved3.TVG"), dir + QStringLiteral("missing.TVG"),
                dir + QStringLiteral("партия.TVG")};
    for (int i = 0; i < 12; ++i) {
        const QString path = dir + QStringLiteral("game%1.TVG").arg(i);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(randomGameFile(i % 2 == 0).toLatin1());
        loadPool << path;
    }
    for (int i = 0; i < 6; ++i) {
        const QString path = dir + QStringLiteral("odd%1.TVG").arg(i);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(randomOddFile());
        loadPool << path;
    }
}

QString RandomPlayTest::randomName() {
    QString name;
    for (int part = 0, parts = 1 + below(3); part < parts; ++part) {
        if (part > 0)
            name += QString::fromUtf16(pick(namePartSeparators));
        name += QString::fromUtf16(pick(nameParts));
    }
    if (chance(0.25)) {
        // A very long text, as a paste of a whole page; the longest only where the game shows
        // a bounded part of it.
        const qsizetype length = chance(0.5) ? 300 + below(3000) : 20000 + below(80000);
        while (!name.isEmpty() && name.size() < length)
            name += name;
    }
    if (!textsFromOutsideHeld) {
        name.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
        for (QChar& c : name)
            if (c.unicode() > 255)
                c = u'?';
    }
    return name;
}

QByteArray RandomPlayTest::randomOddFile() {
    // A valid game's lines, each ended by CR LF, to change one or two of.
    QStringList lines =
        randomGameFile(true).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    lines.removeLast();
    const auto joined = [&] { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); };
    switch (below(7)) {
    case 0: // names in any script, as UTF-8
        lines[6] = QStringLiteral("PlayerOneName=") + randomName().remove(u'\r').remove(u'\n');
        lines[15] = QStringLiteral("PlayerTwoName=") + randomName().remove(u'\r').remove(u'\n');
        return joined().toUtf8();
    case 1: // names in Latin-1, one byte a character
        lines[6] = QStringLiteral("PlayerOneName=Zoë Ångström");
        lines[15] = QStringLiteral("PlayerTwoName=Ærø ÿ");
        return joined().toLatin1();
    case 2: { // one huge line: a name, a label's text or a number
        const std::array<int, 5> fields{1, 5, 6, 10, 15};
        const int line = pick(fields);
        const qsizetype length = textsFromOutsideHeld ? hugeText : 20000;
        const QString key = lines[line].left(lines[line].indexOf(u'=') + 1);
        lines[line] = key + QString(length, QChar(u"7xé李"[below(4)]));
        return joined().toUtf8();
    }
    case 3: { // bytes of any value
        const int size = chance(0.8) ? below(4096) : below(1 << 20);
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(below(256));
        return bytes;
    }
    case 4: // control bytes and NUL in the names
        lines[6] = QStringLiteral("PlayerOneName=a") + QChar(0) + QStringLiteral("b\x01\x7f");
        lines[15] = QStringLiteral("PlayerTwoName=\x1b[31m");
        return joined().toLatin1();
    case 5: { // a game followed by many more lines
        QByteArray bytes = joined().toLatin1();
        bytes += QByteArray("more\r\n").repeated(10000 + below(100000));
        return bytes;
    }
    default:
        return {};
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
    ++modalAnswers;
    // A dialog that refuses an answer (a name it cannot take) is answered again, then cancelled.
    const int tries = modal->property("randomPlayTries").toInt() + 1;
    modal->setProperty("randomPlayTries", tries);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        answerMessageBox(box);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        if (!forcedFile && (tries > 3 || chance(0.15)))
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
    // Laying out a text takes time by its length: a bounded length is what makes a box appear
    // within a blink.
    if (textsFromOutsideHeld && longMessage.isEmpty() &&
        text.size() + box->informativeText().size() + box->detailedText().size() > longestShownText)
        longMessage = QStringLiteral(" a message box of %1 characters: \"%2...\";")
                          .arg(text.size())
                          .arg(text.left(80));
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
            unexpectedReport = text.left(longestShownText);
        // A save that failed wrote nothing.
        pendingSave.reset();
    }
    // OK wherever there is one: the error report's Cancel would end the game.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else if (box->button(QMessageBox::Yes) && box->button(QMessageBox::No)) {
        // A question before replacing a file: No keeps it, and the save writes nothing.
        const bool yes = chance(0.6);
        if (!yes)
            pendingSave.reset();
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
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
            else
                pendingSave = PendingSave{
                    savedFileName(file),
                    {savedName(frmops->P1Name->text()), savedName(frmops->P2Name->text())},
                    ticks};
        });
    }
    const QStringList& pool = saving ? savePool : loadPool;
    const QString path =
        forcedFile ? *std::exchange(forcedFile, std::nullopt) : pool.at(below(int(pool.size())));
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
    // The labels may now show a loaded text that is no counter's number, read from its bytes
    // or from UTF-8.
    for (const bool utf8 : {false, true}) {
        const QStringList lines = fileLines(file, utf8);
        const std::array<std::pair<int, QString>, 3> fields{
            {{2, QStringLiteral("GameTime=")},
             {6, QStringLiteral("PlayerOneScore=")},
             {15, QStringLiteral("PlayerTwoScore=")}}};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const QString text = valueOf(lines, fields[i].first, fields[i].second);
            const bool counter =
                i == 0 ? isCounterText(text, 0, std::numeric_limits<std::uint32_t>::max())
                       : isCounterText(text, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max());
            if (!counter)
                loadedText[i].insert(text);
        }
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
    QWindow* window = keyboardWindow();
    sendKeys([&] { QTest::keyClick(window, key.key(), key.keyboardModifiers()); }, true);
}

QWindow* RandomPlayTest::keyboardWindow() const {
    // The desktop sends keys to the active window; with none active, the main window stands in.
    QWindow* window = QGuiApplication::focusWindow();
    return window ? window : Form1->windowHandle();
}

void RandomPlayTest::sendKeys(const std::function<void()>& send, bool predict) {
    // Each key press (a modifier goes down first) is seen at the first widget it reaches; the
    // game sees it when that is the main window or the Play! button. A press is offered as a
    // shortcut override before it goes out, whether through its window (QtTest's keys) or
    // straight to what has the focus (the layout keyboard's).
    std::vector<std::pair<QObject*, std::uint16_t>> presses;
    bool pressComing = false;
    struct KeyWatch : QObject {
        std::function<bool(QObject*, QEvent*)> watch;
        bool eventFilter(QObject* watched, QEvent* event) override { return watch(watched, event); }
    } watch;
    watch.watch = [&](QObject* watched, QEvent* event) {
        if (event->type() == QEvent::ShortcutOverride) {
            pressComing = true;
        } else if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
                   std::exchange(pressComing, false)) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            presses.emplace_back(watched, virtualKeyCode(key));
            noteKeyCode(key, watched);
        }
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
    send();
    qApp->removeEventFilter(&watch);
    lastPresses = presses;

    // A paddle that moved, by the key or by a tick in between, went by steps that stop at the
    // edge they head for: up at the top, down where its bottom meets the area's. A paddle that a
    // new size left sticking out below may still stick out after a step up, and one taller than
    // the area stops a step down above the top, its bottom on the area's.
    QString problem;
    const std::array<std::pair<Shape*, int>, 2> paddles{
        {{Form1->Paddle1, top1}, {Form1->Paddle2, top2}}};
    for (const auto& [paddle, before] : paddles) {
        const int top = paddle->y();
        const int bottomOnTheArea = area - paddle->height();
        if ((top < before && top < 0 && top != bottomOnTheArea) ||
            (top > before && top > std::max(0, bottomOnTheArea)))
            problem += QStringLiteral(" %1 moved from %2 to %3, outside its clamps;")
                           .arg(paddle->objectName())
                           .arg(before)
                           .arg(top);
    }
    keyCheck = problem;
    if (!predict)
        return;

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

bool RandomPlayTest::isLetterTypedElsewhere(std::uint16_t code, quint32 place, const QString& text,
                                            quint32 otherPlace) const {
    // A key that types no Latin letter where a US keyboard has the letter `code`, while another
    // key of the layout types that letter (the comma of AZERTY where US has M).
    const auto typesNoLatinLetter = [](const QString& typed) {
        return typed.size() != 1 || typed.toUpper()[0] < u'A' || typed.toUpper()[0] > u'Z';
    };
    const LayoutKeyboard& us = *keyboards[0];
    const auto usLetterIs = [&](quint32 at) {
        return us.text(at).toUpper() == QString(QChar(code));
    };
    const auto seen = textOfKey.find({layout, otherPlace});
    const QString otherText = seen != textOfKey.end() ? seen->second : QString();
    return code >= 'A' && code <= 'Z' &&
           ((usLetterIs(place) && typesNoLatinLetter(text)) ||
            (usLetterIs(otherPlace) && typesNoLatinLetter(otherText)));
}

void RandomPlayTest::noteKeyCode(const QKeyEvent& event, QObject* receiver) {
    // Keys of the typing block, bare or with Shift (Caps Lock and Num Lock aside), from a
    // layout's keyboard.
    const quint32 place = event.nativeScanCode();
    const bool typing = std::any_of(places.begin(), places.end(), [&](const Place& known) {
        return known.code == place && known.typing;
    });
    constexpr quint32 shiftLockAndNumLock = 0x1 | 0x2 | 0x10;
    if (!everyKeyHasItsOwnCode || place == 0 || event.isAutoRepeat() || !typing ||
        (event.nativeModifiers() & ~shiftLockAndNumLock) != 0)
        return;
    const std::uint16_t code = virtualKeyCode(event);
    const bool shift = event.nativeModifiers() & 0x1;
    const QString where = QStringLiteral(" the key at %1 on %2 (\"%3\"%4)")
                              .arg(place)
                              .arg(QLatin1String(layouts[std::size_t(layout)]), event.text(),
                                   shift ? QStringLiteral(" with Shift") : QString());
    if (code == vk::Unknown)
        keyCodeProblem += where + QStringLiteral(" gives no code;");
    for (const bool shifted : {false, true}) {
        const auto seen = codeOfKey.find({layout, place, shifted});
        if (seen != codeOfKey.end() && seen->second != code)
            keyCodeProblem +=
                where + QStringLiteral(" gives %1, and %2 before%3;")
                            .arg(code)
                            .arg(seen->second)
                            .arg(shifted == shift ? QString()
                                                  : QStringLiteral(" with Shift the other way"));
    }
    codeOfKey[{layout, place, shift}] = code;
    textOfKey[{layout, place}] = event.text();
    const auto [other, first] = placeOfCode.try_emplace({layout, code}, place);
    if (!first && other->second != place && code != vk::Unknown &&
        (lettersMovedByTheLayoutLeaveTheirPlaceACodeOfItsOwn() ||
         !isLetterTypedElsewhere(code, place, event.text(), other->second)))
        keyCodeProblem +=
            where +
            QStringLiteral(" gives %1, as the key at %2 does;").arg(code).arg(other->second);
    // The key capture dialog stores the code the same key gives in play.
    if (SelectKey->isVisible() && (receiver == SelectKey || receiver->parent() == SelectKey))
        capturedCode = code;
}

void RandomPlayTest::pressLayoutKey() {
    LayoutKeyboard& keyboard = *keyboards[std::size_t(layout)];
    const Place place = pick(places);
    // Sometimes with Shift, Control or AltGr held around it.
    std::optional<quint32> modifier;
    if (chance(0.3))
        modifier = pick(modifierPlaces);
    if (modifier == place.code)
        modifier.reset(); // a key held cannot go down again
    lastAction += QStringLiteral(" %1%2 on %3")
                      .arg(modifier ? QStringLiteral("%1+").arg(*modifier) : QString())
                      .arg(place.code)
                      .arg(keyboard.layout());
    ++layoutKeys;
    // Keys to the key capture dialog are for it, as a player would press them while it waits.
    QWindow* window =
        SelectKey->isVisible() && chance(0.5) ? SelectKey->windowHandle() : keyboardWindow();
    sendKeys(
        [&] {
            if (modifier)
                keyboard.press(window, *modifier);
            keyboard.press(window, place.code);
            keyboard.release(window, place.code);
            if (modifier)
                keyboard.release(window, *modifier);
        },
        true);
}

void RandomPlayTest::holdKeys() {
    // Players hold keys mostly while the game's window is active, and mostly the paddle keys.
    if (chance(0.9) && !Form1->isActiveWindow()) {
        Form1->activateWindow();
        // The hold is played whether or not the window became active.
        static_cast<void>(QTest::qWaitForWindowActive(Form1, 100));
    }
    if (chance(0.8) && Form1->MenuItem12->isChecked())
        Form1->MenuItem12->trigger(); // back to the game
    // Often a key bound to a paddle on this layout (whatever the Options or a load bound).
    LayoutKeyboard& keyboard = *keyboards[std::size_t(layout)];
    std::vector<quint32> bound;
    for (const Place& place : places) {
        const LayoutKeyboard::Key key = keyboard.next(place.code);
        const std::uint16_t code =
            virtualKeyCode(QKeyEvent(QEvent::KeyPress, key.key, key.modifiers, key.nativeScanCode,
                                     key.nativeVirtualKey, key.nativeModifiers, key.text));
        if (code == P1UpKey || code == P1DownKey || code == P2UpKey || code == P2DownKey)
            bound.push_back(place.code);
    }
    std::vector<quint32> down{!bound.empty() && chance(0.7)
                                  ? bound[std::size_t(below(int(bound.size())))]
                                  : pick(std::array<quint32, 4>{24, 38, 111, 116})};
    for (int i = 0, count = below(3); i < count; ++i) {
        const quint32 place = pick(heldPlaces);
        if (std::find(down.begin(), down.end(), place) == down.end())
            down.push_back(place);
    }
    // Mostly shorter than the desktop's repeat delay, sometimes long enough for many repeats.
    const int holdFor = chance(0.7) ? below(150) : 1000 + below(500);
    ++heldKeys;
    for (const quint32 place : down)
        lastAction += QStringLiteral(" %1").arg(place);
    lastAction += QStringLiteral(" on %1 for %2 ms").arg(keyboard.layout()).arg(holdFor);
    const int answersBefore = modalAnswers;
    const bool wasActive = Form1->isActiveWindow();
    const bool paused = Form1->MenuItem12->isChecked();
    const std::array<int, 2> topsBefore{Form1->Paddle1->y(), Form1->Paddle2->y()};
    sendKeys(
        [&] {
            for (const quint32 place : down) {
                keyboard.press(keyboardWindow(), place);
                runFor(below(30));
            }
            // An X11 desktop repeats the key pressed last, after its delay (660 ms) and at its
            // rate (25 a second), unless it is a modifier; each key goes to the window active
            // at that moment.
            constexpr int repeatDelay = 660, repeatInterval = 40;
            runFor(std::min(holdFor, repeatDelay));
            for (int held = repeatDelay; held + repeatInterval <= holdFor; held += repeatInterval) {
                if (keyboard.repeats(down.back()))
                    keyboard.autoRepeat(keyboardWindow(), down.back());
                runFor(repeatInterval);
            }
            std::shuffle(down.begin(), down.end(), rng);
            for (const quint32 place : down) {
                keyboard.release(keyboardWindow(), place);
                runFor(below(20));
            }
        },
        false);
    if (heldKeysRepeatOnTheirOwn && holdFor >= 1000 && modalAnswers == answersBefore && wasActive &&
        Form1->isActiveWindow() && !paused && !QApplication::activePopupWidget())
        checkHeldKeysWalked(topsBefore);
}

void RandomPlayTest::checkHeldKeysWalked(const std::array<int, 2>& topsBefore) {
    // Every paddle key held in the game's window for a second walks its paddle several steps
    // (or to its edge), whichever key was pressed last, modifiers too; the computer's paddles
    // and a paddle held both ways aside.
    const std::array<Shape*, 2> paddles{Form1->Paddle1, Form1->Paddle2};
    const std::array<QCheckBox*, 2> computer{frmops->P1Auto, frmops->P2Auto};
    const std::array<std::array<std::uint8_t, 2>, 2> bindings{
        {{P1UpKey, P1DownKey}, {P2UpKey, P2DownKey}}};
    for (std::size_t i = 0; i < 2; ++i) {
        std::array<bool, 2> held{};
        for (const auto& [receiver, code] : lastPresses) {
            if (receiver != Form1 && receiver != Form1->BtnStart)
                continue;
            for (std::size_t way = 0; way < 2; ++way)
                held[way] = held[way] || code == bindings[i][way];
        }
        if (held[0] == held[1] || computer[i]->isChecked())
            continue;
        ++walkingHolds;
        const int top = paddles[i]->y();
        const int area = Form1->PnlPlayingArea->height();
        const bool atEdge = held[0] ? top <= 0 : top + paddles[i]->height() >= area;
        const int walked = held[0] ? topsBefore[i] - top : top - topsBefore[i];
        if (walked < 40 && !atEdge)
            stillProblem += QStringLiteral(" %1, its key held for a second, walked %2 pixels;")
                                .arg(paddles[i]->objectName())
                                .arg(walked);
    }
}

void RandomPlayTest::switchLayout() {
    layout = below(int(layouts.size()));
    ++layoutSwitches;
    lastAction += QLatin1Char(' ') + QLatin1String(layouts[std::size_t(layout)]);
}

void RandomPlayTest::enterName() {
    if (!frmops->isVisible())
        return;
    QLineEdit* box = chance(0.5) ? frmops->P1Name : frmops->P2Name;
    const QString name = randomName();
    ++namesEntered;
    lastAction += QStringLiteral(" %1 of %2 characters").arg(box->objectName()).arg(name.size());
    if (chance(0.5))
        box->selectAll();
    else
        box->end(false);
    switch (below(3)) {
    case 0:
        // Typed: a line break is the Enter key, and a long text nobody types to its end.
        lastAction += QStringLiteral(" typed");
        for (const char32_t point : name.left(24).toUcs4()) {
            const QString typed = QString::fromUcs4(&point, 1);
            if (typed == QStringLiteral("\r") || typed == QStringLiteral("\n")) {
                QTest::keyClick(box, Qt::Key_Return);
                continue;
            }
            const QString upper = typed.toUpper();
            const Qt::Key key = upper.size() == 1 ? Qt::Key(upper[0].unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, box, key, typed, Qt::NoModifier);
        }
        break;
    case 1:
        lastAction += QStringLiteral(" pasted");
        QGuiApplication::clipboard()->setText(name);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    default:
        lastAction += QStringLiteral(" pasted with Shift+Insert");
        QGuiApplication::clipboard()->setText(name);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    }
}

RandomPlayTest::Snapshot RandomPlayTest::snapshot() const {
    return {
        Form1->LblTimeUsed->text(),
        Form1->LblP1Score->text(),
        Form1->LblP2Score->text(),
        savedName(frmops->P1Name->text()),
        savedName(frmops->P2Name->text()),
        QString::number(SecsPlayed),
        QString::number(P1Score),
        QString::number(P2Score),
        QStringLiteral("keys %1 %2 %3 %4").arg(P1UpKey).arg(P1DownKey).arg(P2UpKey).arg(P2DownKey),
        QStringLiteral("colours %1 %2 %3")
            .arg(Form1->Paddle1->brushColor())
            .arg(Form1->Paddle2->brushColor())
            .arg(Form1->Ball->brushColor()),
        QStringLiteral("sizes %1 %2").arg(frmops->P1Size->value()).arg(frmops->P2Size->value()),
        QStringLiteral("computer %1 %2 skill %3 %4")
            .arg(frmops->P1Auto->isChecked())
            .arg(frmops->P2Auto->isChecked())
            .arg(frmops->P1IQ->position())
            .arg(frmops->P2IQ->position()),
        QStringLiteral("level %1%2%3")
            .arg(Form1->MenuItem11->isChecked())
            .arg(Form1->MenuItem9->isChecked())
            .arg(Form1->MenuItem10->isChecked())};
}

void RandomPlayTest::saveAndLoadBack() {
    // Only while no tick can change what was saved before it is loaded.
    if (Form1->Timer1->isActive())
        return;
    const QString file = folder->path() + QStringLiteral("/round trip %1.TVG").arg(steps);
    forcedFile = file;
    Form1->MenuItem14->trigger();
    forcedFile.reset();
    if (!QFileInfo::exists(file) || Form1->Timer1->isActive())
        return;
    const Snapshot saved = snapshot();
    forcedFile = file;
    Form1->MenuItem15->trigger();
    forcedFile.reset();
    ++roundTrips;
    const Snapshot loaded = snapshot();
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i] == loaded[i])
            continue;
        // Where the two part, with a little before.
        qsizetype at = 0;
        while (at < saved[i].size() && at < loaded[i].size() && saved[i][at] == loaded[i][at])
            ++at;
        const qsizetype from = std::max<qsizetype>(0, at - 20);
        saveProblem += QStringLiteral(" saved \"%1\" (%2 characters) and loaded \"%3\" (%4), "
                                      "from character %5: \"%6\" and \"%7\";")
                           .arg(saved[i].left(60))
                           .arg(saved[i].size())
                           .arg(loaded[i].left(60))
                           .arg(loaded[i].size())
                           .arg(at)
                           .arg(saved[i].mid(from, 40), loaded[i].mid(from, 40));
    }
}

void RandomPlayTest::checkSavedFile() {
    const PendingSave save = *std::exchange(pendingSave, std::nullopt);
    ++savesChecked;
    QFile file(save.file);
    if (!file.open(QIODevice::ReadOnly)) {
        saveProblem += QStringLiteral(" the saved game cannot be read;");
        return;
    }
    // 23 lines, each ended by CR LF, and nothing else that ends a line.
    const QByteArray bytes = file.readAll();
    if (bytes.count("\r\n") != 23 || bytes.count('\r') != 23 || bytes.count('\n') != 23 ||
        !bytes.endsWith("\r\n"))
        saveProblem += QStringLiteral(" the saved game has %1 CR LF, %2 CR and %3 LF;")
                           .arg(bytes.count("\r\n"))
                           .arg(bytes.count('\r'))
                           .arg(bytes.count('\n'));
    std::optional<SavedGame> game;
    try {
        game = readSavedGame(LineList::fromBytes(bytes));
    } catch (const GameError& error) {
        saveProblem +=
            QStringLiteral(" the saved game reads as \"%1\";").arg(error.message().left(200));
        return;
    }
    if (!game) {
        saveProblem += QStringLiteral(" the saved game reads as corrupt;");
        return;
    }
    if (savedGameLines(*game).toBytes() != bytes)
        saveProblem += QStringLiteral(" the saved game, read and written again, changes;");
    if (game->playerOne.name != save.names[0] || game->playerTwo.name != save.names[1])
        saveProblem += QStringLiteral(" names \"%1\" and \"%2\" saved as \"%3\" and \"%4\";")
                           .arg(save.names[0].left(60), save.names[1].left(60),
                                game->playerOne.name.left(60), game->playerTwo.name.left(60));
    const std::array<std::pair<std::int64_t, std::int64_t>, 8> values{{
        {game->playerOne.up, P1UpKey},
        {game->playerOne.down, P1DownKey},
        {game->playerTwo.up, P2UpKey},
        {game->playerTwo.down, P2DownKey},
        {game->playerOne.colour, Form1->Paddle1->brushColor()},
        {game->playerTwo.colour, Form1->Paddle2->brushColor()},
        {game->ballColour, Form1->Ball->brushColor()},
        {game->level, Form1->MenuItem9->isChecked()    ? 2
                      : Form1->MenuItem10->isChecked() ? 3
                                                       : 1},
    }};
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].first != values[i].second)
            saveProblem += QStringLiteral(" saved value %1 is %2, the game's %3;")
                               .arg(i)
                               .arg(values[i].first)
                               .arg(values[i].second);
    }
    // The counters are saved whole, as loaded or counted, never as a label shows them cut;
    // a tick during the save may have counted on since.
    if (ticks != save.ticks)
        return;
    const std::array<std::tuple<QString, QString, int>, 3> counters{{
        {game->gameTime, QString::number(SecsPlayed), 0},
        {game->playerOne.score, QString::number(P1Score), 1},
        {game->playerTwo.score, QString::number(P2Score), 2},
    }};
    for (const auto& [saved, counted, i] : counters) {
        if (saved != counted && !loadedText[std::size_t(i)].contains(saved))
            saveProblem += QStringLiteral(" counter %1 saved as \"%2\", counted %3;")
                               .arg(i)
                               .arg(saved.left(60), counted);
    }
}

QString RandomPlayTest::textsTooLong() const {
    if (!textsFromOutsideHeld)
        return {};
    QString problem;
    for (const QLabel* label : Form1->findChildren<QLabel*>()) {
        if (label->text().size() > longestShownText)
            problem += QStringLiteral(" %1 shows %2 characters;")
                           .arg(label->objectName())
                           .arg(label->text().size());
    }
    for (const QLineEdit* name : {frmops->P1Name, frmops->P2Name}) {
        if (name->text().contains(u'\r') || name->text().contains(u'\n'))
            problem += QStringLiteral(" %1 holds a line break;").arg(name->objectName());
    }
    return problem;
}

// On an X display the screen shows, where another of the game's windows stands over a picture,
// that window's pixels, drawn when that window's turn comes: they are left out of the picture.
// The X server lists the windows from the bottom up. Offscreen each window's picture is its own.
static void leaveOutWindowsAbove(QImage& image, const QWidget* picture) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    xcb_connection_t* const connection =
        qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree)
        return;
    const xcb_window_t* const stack = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    const xcb_window_t own = xcb_window_t(picture->window()->winId());
    QPainter painter(&image);
    bool above = false;
    for (int i = 0; i < count; ++i) {
        above = above || stack[i] == own;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (!above || window == picture->window() || !window->isVisible() ||
                xcb_window_t(window->winId()) != stack[i])
                continue;
            const QRect frame = window->frameGeometry();
            painter.fillRect(
                QRect(picture->mapFromGlobal(frame.topLeft()), frame.size()).adjusted(-1, -1, 1, 1),
                Qt::black);
        }
    }
}

QString RandomPlayTest::picturesOutOfStep() const {
    // What the window shows of the playing area, and of the previews while the Options dialog
    // shows them, is what a repaint of the whole picture draws: a change of a shape's look or
    // place that the area or a preview left unpainted, or painted through a shortcut that shows
    // something else, is seen on the step that made it. No tick may change the game between the
    // two pictures.
    const QSignalBlocker noTick(Form1->Timer1);
    std::vector<QWidget*> pictures{Form1->PnlPlayingArea};
    if (frmops->isVisible())
        pictures.insert(pictures.end(),
                        {frmops->TestPaddle1, frmops->TestPaddle2, frmops->TestBall});
    QString problem;
    for (QWidget* picture : pictures) {
        if (!picture->isVisible())
            continue; // a preview on a page not shown
        QImage shown = onScreen(picture);
        QImage whole = repaintedWhole(picture);
        leaveOutWindowsAbove(shown, picture);
        leaveOutWindowsAbove(whole, picture);
        const QString difference = firstDifference(shown, whole);
        if (!difference.isEmpty())
            problem += QStringLiteral(" %1 shows a stale pixel: %2;")
                           .arg(picture->objectName(), difference);
    }
    return problem;
}

void RandomPlayTest::waitAWhile() {
    runFor(std::uniform_int_distribution<int>(5, 45)(rng));
}

void RandomPlayTest::changeOptions() {
    const std::array<ChoiceList*, 7> lists{frmops->P1Color, frmops->P2Color, frmops->BallColor,
                                           frmops->P1Up,    frmops->P1Down,  frmops->P2Up,
                                           frmops->P2Down};
    switch (below(7)) {
    case 0:
    case 1:
    case 2: {
        // The player's choice of an item, "Choose..." (the last) more often than the others;
        // often the colour on the page shown, whose preview then changes in view.
        const std::array<ChoiceList*, 3> colours{frmops->P1Color, frmops->P2Color,
                                                 frmops->BallColor};
        const int page = frmops->Notebook1->currentIndex();
        ChoiceList* list =
            page >= 0 && page < 3 && chance(0.3) ? colours[std::size_t(page)] : pick(lists);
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
    case 5: {
        // A click on a tab: each page shows one of the previews.
        QTabBar* tabs = frmops->Notebook1->tabBar();
        const int tab = below(tabs->count());
        lastAction += QStringLiteral(" tab %1").arg(tab);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        break;
    }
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
    this->kind = kind;
    ++stepKinds[kind];
}

void RandomPlayTest::step() {
    keyCheck.reset();
    const int roll = below(1000);
    if (roll < 120) {
        begin(QStringLiteral("key"));
        pressKey();
    } else if (roll < 205) {
        begin(QStringLiteral("Play!"));
        QTest::mouseClick(Form1->BtnStart, Qt::LeftButton);
    } else if (roll < 260) {
        begin(QStringLiteral("Pause"));
        // A disabled item cannot be chosen.
        if (Form1->MenuItem12->isEnabled())
            Form1->MenuItem12->trigger();
    } else if (roll < 280) {
        begin(QStringLiteral("New Game"));
        Form1->MenuItem4->trigger();
    } else if (roll < 300) {
        begin(QStringLiteral("level"));
        pick(std::array{Form1->MenuItem11, Form1->MenuItem9, Form1->MenuItem10})->trigger();
    } else if (roll < 350) {
        begin(QStringLiteral("wait"));
        waitAWhile();
    } else if (roll < 420) {
        // Stands in for the speed-ups of a long game: every multiple of 5 ms is an interval the
        // tick reaches from some level.
        begin(QStringLiteral("sped up"));
        ++speedUps;
        Form1->Timer1->setInterval(chance(0.8) ? 5 : 5 * (1 + below(5)));
    } else if (roll < 465) {
        begin(QStringLiteral("Options..."));
        Form1->MenuItem5->trigger();
    } else if (roll < 575) {
        begin(QStringLiteral("options"));
        if (frmops->isVisible()) {
            ++optionChanges;
            changeOptions();
        }
    } else if (roll < 610) {
        begin(QStringLiteral("OK or Cancel"));
        if (frmops->isVisible())
            QTest::mouseClick(chance(0.6) ? frmops->Ok : frmops->BitBtn1, Qt::LeftButton);
    } else if (roll < 622) {
        begin(QStringLiteral("Save"));
        Form1->MenuItem14->trigger();
    } else if (roll < 642) {
        begin(QStringLiteral("Load"));
        Form1->MenuItem15->trigger();
    } else if (roll < 662) {
        begin(QStringLiteral("help window"));
        (chance(0.5) ? Form1->MenuItem6 : Form1->MenuItem7)->trigger();
    } else if (roll < 697) {
        begin(QStringLiteral("close"));
        closeAWindow();
    } else if (roll < 742) {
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
    } else if (roll < 777) {
        begin(QStringLiteral("click in the window"));
        const QPoint at(below(Form1->width()),
                        Form1->menuWidget()->height() + below(Form1->centralWidget()->height()));
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, at);
    } else if (roll < 897) {
        begin(QStringLiteral("layout key"));
        pressLayoutKey();
    } else if (roll < 901) {
        begin(QStringLiteral("hold"));
        holdKeys();
    } else if (roll < 917) {
        begin(QStringLiteral("layout"));
        switchLayout();
    } else if (roll < 952) {
        begin(QStringLiteral("name"));
        enterName();
    } else if (roll < 960) {
        begin(QStringLiteral("save and load back"));
        saveAndLoadBack();
    } else if (roll < 970) {
        begin(QStringLiteral("new file"));
        const int odd = below(6);
        lastAction += QStringLiteral(" odd%1.TVG").arg(odd);
        QFile file(folder->path() + QStringLiteral("/odd%1.TVG").arg(odd));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(randomOddFile());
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
        if (text != shown[i].second && !loadedText[i].contains(text) &&
            std::none_of(loadedText[i].begin(), loadedText[i].end(),
                         [&](const QString& loaded) { return isShortFormOf(text, loaded); }))
            problem += QStringLiteral(" %1 shows \"%2\" for %3")
                           .arg(shown[i].first->objectName(), text.left(longestShownText),
                                shown[i].second);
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
    problem += textsTooLong() + longMessage + saveProblem + keyCodeProblem + stillProblem;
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

    realKeysPlaying = false;
    std::printf("Random play of %d steps, %s\n", stepCount, qPrintable(replay()));
    std::fflush(stdout);
    QStringList recent;
    for (steps = 0; steps < stepCount; ++steps) {
        // Each step draws from its own sequence: a replay makes the same moves even where the
        // timer's ticks (and the messages they bring) come a little differently.
        std::seed_seq stepSeed{seed, std::uint32_t(steps)};
        rng.seed(stepSeed);
        const bool capturing = SelectKey->isVisible();
        const std::array<Shape*, 2> paddles{Form1->Paddle1, Form1->Paddle2};
        const std::array<QCheckBox*, 2> computer{frmops->P1Auto, frmops->P2Auto};
        for (std::size_t i = 0; i < 2; ++i) {
            topBefore[i] = paddles[i]->y();
            autoBefore[i] = computer[i]->isChecked();
        }
        capturedCode.reset();
        QElapsedTimer stepTime;
        stepTime.start();
        step();
        kindTime[kind] += stepTime.elapsed();
        keyCaptures += int(capturing && !SelectKey->isVisible());
        if (pendingSave)
            checkSavedFile();
        // The key capture dialog stored the code the key gives in play.
        if (capturedCode && !SelectKey->isVisible()) {
            const std::array<std::uint16_t, 4> stored{P1DownChooseKey, P1UpChooseKey,
                                                      P2DownChooseKey, P2UpChooseKey};
            if (CurrentChooseKey >= 1 && CurrentChooseKey <= 4 &&
                stored[std::size_t(CurrentChooseKey - 1)] != *capturedCode)
                keyCodeProblem += QStringLiteral(" the key capture stored %1 for a key of code %2;")
                                      .arg(stored[std::size_t(CurrentChooseKey - 1)])
                                      .arg(*capturedCode);
        }
        // A paddle that neither the computer nor a key drives stays where it is: a key
        // released, or a window that lost the focus, moves it no further.
        const bool keysSent = kind == QStringLiteral("key") ||
                              kind == QStringLiteral("layout key") ||
                              kind == QStringLiteral("hold");
        for (std::size_t i = 0; i < 2; ++i) {
            if (!keysSent && !autoBefore[i] && !computer[i]->isChecked() &&
                paddles[i]->y() != topBefore[i])
                stillProblem += QStringLiteral(" %1 moved from %2 to %3 with no key held;")
                                    .arg(paddles[i]->objectName())
                                    .arg(topBefore[i])
                                    .arg(paddles[i]->y());
        }
        recent << lastAction;
        if (recent.size() > 12)
            recent.removeFirst();
        const QString problem = broken() + picturesOutOfStep();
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
    qInfo("%d layout keys, %d holds (%d of a paddle key for a second), %d layout switches, %d "
          "names typed or pasted, %d saves "
          "checked, %d saved and loaded back",
          layoutKeys, heldKeys, walkingHolds, layoutSwitches, namesEntered, savesChecked,
          roundTrips);
    QStringList kinds;
    for (const auto& [kind, count] : stepKinds)
        kinds << QStringLiteral("%1 %2 (%3 s)").arg(kind).arg(count).arg(kindTime[kind] / 1000.0);
    qInfo("steps of each kind: %s", qPrintable(kinds.join(QStringLiteral(", "))));
}

// On a real X display the keys come from the X server itself: each is pressed at its place (an
// X11 key code) through the XTEST extension, on a layout switched with setxkbmap, and reaches the
// game through Qt's own X11 keyboard handling.
void RandomPlayTest::realKeysOfEveryLayout() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest's randomplay_x11 runs it under Xvfb)");
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    xcb_connection_t* const connection = x11->connection();
    const auto xtest = xcb_get_extension_data(connection, &xcb_test_id);
    QVERIFY2(xtest && xtest->present, "the X server has no XTEST extension");
    constexpr quint32 f12 = 96;
    // The offscreen play's keyboard of the same layout follows every key, and must make the
    // same events as the X server and Qt's X11 platform do.
    std::optional<LayoutKeyboard> mirror;
    std::vector<LayoutKeyboard::Key> expectedKeys, realKeys;
    const auto fake = [&](bool press, quint32 place) {
        xcb_test_fake_input(connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE,
                            xcb_keycode_t(place), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
        if (mirror && place != f12) {
            LayoutKeyboard::Key key =
                press ? mirror->press(nullptr, place) : mirror->release(nullptr, place);
            // A modifier key's event reports the modifiers as they are after it.
            key.modifiers =
                QKeyEvent(press ? QEvent::KeyPress : QEvent::KeyRelease, key.key, key.modifiers,
                          key.nativeScanCode, key.nativeVirtualKey, key.nativeModifiers, key.text)
                    .modifiers();
            expectedKeys.push_back(key);
        }
    };
    // F12 pressed after the keys: once its release arrives, every key before it has been handled.
    // Every key event from the X server is kept as it first arrives, at a window.
    struct MarkerWatch : QObject {
        bool seen = false;
        std::vector<LayoutKeyboard::Key>* keys = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
                return false;
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (key.key() == Qt::Key_F12) {
                seen = seen || event->type() == QEvent::KeyRelease;
            } else if (watched->isWindowType() && !key.isAutoRepeat()) {
                keys->push_back({key.key(), key.modifiers(), key.nativeScanCode(),
                                 key.nativeVirtualKey(), key.nativeModifiers(), key.text()});
            }
            return false;
        }
    } marker;
    marker.keys = &realKeys;
    const auto handled = [&] {
        marker.seen = false;
        fake(true, f12);
        fake(false, f12);
        return QTest::qWaitFor([&] { return marker.seen; }, 5000);
    };
    qApp->installEventFilter(&marker);

    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focus(Form1));
    QTRY_VERIFY(Form1->isActiveWindow());

    // Keys that neither start a rally nor move the focus: the typing block, the arrows, Shift
    // and Control.
    std::vector<quint32> keys;
    for (const Place& place : places)
        if (place.typing)
            keys.push_back(place.code);
    keys.insert(keys.end(), {111, 116, 50, 62, 37});
    realKeysPlaying = true;
    std::printf("Real keys, %d steps, %s\n", realKeySteps, qPrintable(replay()));
    std::fflush(stdout);
    for (steps = 0; steps < realKeySteps; ++steps) {
        std::seed_seq stepSeed{seed, std::uint32_t(steps), 11u};
        rng.seed(stepSeed);
        keyCheck.reset();
        capturedCode.reset();
        if (steps % 20 == 0) {
            layout = below(int(layouts.size()));
            QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"),
                                       {QLatin1String(layouts[std::size_t(layout)])}),
                     0);
            QVERIFY(handled());
            mirror.emplace(QLatin1String(layouts[std::size_t(layout)]));
        }
        // Now and then the look of the playing area changes between the keys, as a player
        // changes it: the Options dialog's colours and sizes, OK or Cancel, a load, a rally, New
        // Game.
        if (chance(0.15)) {
            QString change;
            QString problem = changeTheLook(change);
            // The keys go on to the main window, wherever the X server's focus went with the
            // dialogs.
            QVERIFY(focus(Form1));
            QTRY_VERIFY(Form1->isActiveWindow());
            problem += picturesOutOfStep();
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1, step %2:%3\n%4")
                                                       .arg(change)
                                                       .arg(steps)
                                                       .arg(problem, replay())));
        }
        const quint32 place = keys[std::size_t(below(int(keys.size())))];
        const bool shift = chance(0.3) && place != 50; // a key held cannot go down again
        // Now and then the key goes to the key capture dialog, for player 1's or 2's up or
        // down key, and is then compared with what it gives in play.
        const bool capture = chance(0.1);
        if (capture) {
            CurrentChooseKey = std::int8_t(1 + below(4));
            SelectKey->show();
            QVERIFY(QTest::qWaitForWindowExposed(SelectKey));
            QVERIFY(focus(SelectKey));
            QTRY_VERIFY(SelectKey->isActiveWindow());
        }
        sendKeys(
            [&] {
                if (shift)
                    fake(true, 50);
                fake(true, place);
                fake(false, place);
                if (shift)
                    fake(false, 50);
                QVERIFY(handled());
            },
            true);
        if (capture) {
            QTRY_VERIFY(!SelectKey->isVisible());
            QVERIFY(focus(Form1));
            QTRY_VERIFY(Form1->isActiveWindow());
            const std::array<std::uint16_t, 4> stored{P1DownChooseKey, P1UpChooseKey,
                                                      P2DownChooseKey, P2UpChooseKey};
            if (capturedCode && stored[std::size_t(CurrentChooseKey - 1)] != *capturedCode)
                keyCodeProblem += QStringLiteral(" the key capture stored %1 for a key of code %2;")
                                      .arg(stored[std::size_t(CurrentChooseKey - 1)])
                                      .arg(*capturedCode);
            // The captured key becomes the binding, as OK in the Options dialog makes it.
            const std::uint8_t bound = std::uint8_t(stored[std::size_t(CurrentChooseKey - 1)]);
            (CurrentChooseKey == 1   ? P1DownKey
             : CurrentChooseKey == 2 ? P1UpKey
             : CurrentChooseKey == 3 ? P2DownKey
                                     : P2UpKey) = bound;
        }
        QString problem = keyCheck.value_or(QString()) + keyCodeProblem + picturesOutOfStep();
        if (realKeys != expectedKeys) {
            problem += QStringLiteral(" the X server's key events are not the offscreen play's:");
            for (std::size_t i = 0; i < std::max(realKeys.size(), expectedKeys.size()); ++i)
                problem +=
                    QStringLiteral("\n  X11: %1\n  offscreen: %2")
                        .arg(i < realKeys.size() ? realKeys[i].describe() : QString(),
                             i < expectedKeys.size() ? expectedKeys[i].describe() : QString());
        }
        realKeys.clear();
        expectedKeys.clear();
        QVERIFY2(problem.isEmpty(),
                 qPrintable(QStringLiteral("real key %1%2 on %3, step %4:%5\n%6")
                                .arg(shift ? QStringLiteral("Shift+") : QString())
                                .arg(place)
                                .arg(QLatin1String(layouts[std::size_t(layout)]))
                                .arg(steps)
                                .arg(problem, replay())));
    }
    qApp->removeEventFilter(&marker);
    qInfo("%d real keys on %zu layouts", steps, layouts.size());
}

QString RandomPlayTest::changeTheLook(QString& change) {
    switch (below(6)) {
    case 0:
    case 1:
    case 2: {
        // In the Options dialog: a colour or a size, on the page that shows its preview, which
        // is compared before the change, after it, and after OK or Cancel.
        const int page = below(3);
        change = QStringLiteral("Options page %1").arg(page + 1);
        Form1->MenuItem5->trigger();
        // The player looks at the dialog, active, before changing anything in it.
        if (!QTest::qWaitForWindowExposed(frmops) || !focus(frmops) ||
            !QTest::qWaitFor([] { return frmops->isActiveWindow(); }))
            return QStringLiteral(" the dialog is not shown and active;");
        frmops->Notebook1->setCurrentIndex(page);
        QString problem = picturesOutOfStep();
        if (page < 2 && chance(0.3)) {
            QSpinBox* size = page == 0 ? frmops->P1Size : frmops->P2Size;
            size->setValue(1 + below(10));
            change += QStringLiteral(" size %1").arg(size->value());
        } else {
            ChoiceList* list =
                std::array{frmops->P1Color, frmops->P2Color, frmops->BallColor}[std::size_t(page)];
            // "Choose..." (the last) opens the colour dialog, answered at once.
            const int index = below(list->count());
            change += QStringLiteral(" %1 item %2").arg(list->objectName()).arg(index);
            list->setCurrentIndex(index);
            emit list->activated(index);
            while (QApplication::activeModalWidget() || answerQueued)
                runFor(1);
        }
        problem += picturesOutOfStep();
        const bool ok = chance(0.7);
        change += ok ? QStringLiteral(", OK") : QStringLiteral(", Cancel");
        QTest::mouseClick(ok ? frmops->Ok : frmops->BitBtn1, Qt::LeftButton);
        return problem;
    }
    case 3:
        // Answered with a file of the pool, its messages with OK.
        change = QStringLiteral("Load");
        Form1->MenuItem15->trigger();
        while (QApplication::activeModalWidget() || answerQueued)
            runFor(1);
        return {};
    case 4: {
        // A short rally, paused where the ball then stands; New Game then puts it back for the
        // keys to come.
        change = QStringLiteral("a rally");
        if (Form1->BtnStart->isEnabled())
            QTest::mouseClick(Form1->BtnStart, Qt::LeftButton);
        runFor(50 + below(250));
        while (QApplication::activeModalWidget() || answerQueued)
            runFor(1);
        if (Form1->MenuItem12->isEnabled() && !Form1->MenuItem12->isChecked())
            Form1->MenuItem12->trigger();
        QString problem = picturesOutOfStep();
        Form1->MenuItem4->trigger();
        return problem;
    }
    default:
        change = QStringLiteral("New Game");
        Form1->MenuItem4->trigger();
        return {};
    }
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
    // The keyboard's window itself: Qt counts About active at once, as it stands over the main
    // window that has the keyboard.
    QTRY_COMPARE(QGuiApplication::focusWindow(), Form2->windowHandle());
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
