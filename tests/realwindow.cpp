// The game in a real X window: real key presses from xdotool reach the paddles, once each, on
// every keyboard layout; held keys repeat, each on its own, as the X server's repeat settings say,
// and stop when the key goes up, whoever gets its key-up; Exit and the close box end the game's
// process.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "game/tavorin.h"
#include "info/about.h"
#include "info/uhelp.h"
#include "input/activelayout.h"
#include "input/heldkeys.h"
#include "options/testkey.h"
#include "options/uops.h"
#include "widgets/choicelist.h"
#include "widgets/showmessage.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>
#include <memory>
#include <xcb/xcb.h>
// The XKB header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xtest.h>

namespace {

// Watches for a marker key, so a test knows every key sent before it has been handled.
class MarkerWatch : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12)
            seen = true;
        return false;
    }
};

bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// What xdotool prints, or nothing when it fails or has not finished within a minute.
QString xdotoolOutput(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(60000)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return QString();
    }
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

// The first visible window of the process with a title matching the pattern, once it exists.
QString windowOf(const QProcess& process, const QString& titlePattern) {
    return xdotoolOutput({QStringLiteral("search"), QStringLiteral("--sync"),
                          QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                          QString::number(process.processId()), QStringLiteral("--name"),
                          titlePattern})
        .section(QLatin1Char('\n'), 0, 0);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Asks the window to close as its title bar's close box does: the window manager's
// WM_DELETE_WINDOW message, sent here for want of a window manager.
bool pressCloseBox(xcb_window_t window) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so that the server has handled the request before the connection goes: a request
    // only flushed is sometimes lost when the connection closes right after it.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char*>(&message)));
    const bool sent = error == nullptr;
    std::free(error);
    xcb_disconnect(connection);
    return sent;
}

// Switches the X server's keyboard layout, as a player does.
bool setLayout(const QString& layout) {
    return QProcess::execute(
               QStringLiteral("setxkbmap"),
               {QStringLiteral("-display"), qEnvironmentVariable("DISPLAY"), layout}) == 0;
}

// Types the keys (xdotool key names, or X11 keycodes for places), then waits until the game has
// handled them all.
bool typeKeys(const QStringList& keys) {
    MarkerWatch marker;
    qApp->installEventFilter(&marker);
    const bool sent = xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys +
        QStringList{QStringLiteral("F12")});
    const bool seen = sent && QTest::qWaitFor([&] { return marker.seen; }, 5000);
    qApp->removeEventFilter(&marker);
    return seen;
}

// Gives the window the X input focus and waits until Qt has it active. A window shown again may
// not be mapped yet: the focus is asked for again.
bool focusWindow(QWidget* window) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (window->isActiveWindow())
            return true;
        if (xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window->winId())}) &&
            QTest::qWaitFor([window] { return window->isActiveWindow(); }, 500))
            return true;
    }
    return false;
}

// Presses or releases the key at this place (an X11 keycode) as the X server's own keyboard.
void fakeKey(xcb_connection_t* connection, bool press, xcb_keycode_t place) {
    xcb_test_fake_input(connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, place,
                        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
}

xcb_connection_t* qtConnection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Sets the X server's keyboard repeat as a player does (xset r rate DELAY RATE, xset r off).
bool xset(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xset"), arguments) == 0;
}

// Counts the key-downs of one key that reach a window: the press and every repeat of the X
// server, as a desktop program gets them.
class KeyDownCount : public QObject {
public:
    explicit KeyDownCount(quint32 place) : place_(place) { qApp->installEventFilter(this); }
    ~KeyDownCount() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWindowType() &&
            static_cast<QKeyEvent*>(event)->nativeScanCode() == place_)
            ++count;
        return false;
    }

private:
    quint32 place_;
};

// Long enough for a held key to repeat several times, were it still repeating.
void waitSeveralRepeats() {
    QTest::qWait(HeldKeys::repeatDelay() + 5 * HeldKeys::repeatInterval());
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void realKeysMoveThePaddlesOnce_data();
    void realKeysMoveThePaddlesOnce();
    void exitAndTheCloseBoxEndTheGameWithOptionsOpen_data();
    void exitAndTheCloseBoxEndTheGameWithOptionsOpen();
    void theQAndAPlacesPlayOnEveryLayout_data();
    void theQAndAPlacesPlayOnEveryLayout();
    void germanUmlautAndSharpSCaptureAsTwoKeys();
    void tabPlaysAfterAPointAndAfterNewGame_data();
    void tabPlaysAfterAPointAndAfterNewGame();
    void aHeldShiftWalksThePaddleUntilReleased();
    void twoPlayersHoldTheirKeysAtOnce();
    void everyGroupOfALayoutGivesItsKeysTheirOwnCodes_data();
    void everyGroupOfALayoutGivesItsKeysTheirOwnCodes();
    void heldKeysRepeatAsTheDesktopSays_data();
    void heldKeysRepeatAsTheDesktopSays();
    void aKeyUpTheGameNeverGetsStopsThePaddle_data();
    void aKeyUpTheGameNeverGetsStopsThePaddle();
    void theGamesWindowsStandOverTheMainWindowInTheirPlaces_data();
    void theGamesWindowsStandOverTheMainWindowInTheirPlaces();
    void theKeyCaptureShownAgainTakesTheKeyboard_data();
    void theKeyCaptureShownAgainTakesTheKeyboard();
    void optionsBehindTheMainWindowComeForward();
    void aKeyStillHeldWhenTheGameHasTheKeyboardAgainMovesOn_data();
    void aKeyStillHeldWhenTheGameHasTheKeyboardAgainMovesOn();
};

void RealWindowTest::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display");
}

void RealWindowTest::cleanup() {
    QVERIFY(setLayout(QStringLiteral("us")));
    QVERIFY(xset({QStringLiteral("r"), QStringLiteral("on")}));
    QVERIFY(xset({QStringLiteral("r"), QStringLiteral("rate")}));
}

void RealWindowTest::realKeysMoveThePaddlesOnce_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("buttonHasFocus");
    QTest::addColumn<int>("paddle1After");
    QTest::addColumn<int>("paddle2After");
    QTest::newRow("Q on Play!") << QStringList{"q"} << true << 116 << 136;
    QTest::newRow("Q on the window") << QStringList{"q"} << false << 116 << 136;
    QTest::newRow("A") << QStringList{"a"} << true << 156 << 136;
    QTest::newRow("Shift+Q") << QStringList{"shift+q"} << true << 116 << 136;
    QTest::newRow("up arrow") << QStringList{"Up"} << true << 136 << 116;
    QTest::newRow("down arrow on the window") << QStringList{"Down"} << false << 136 << 156;
    QTest::newRow("three presses") << QStringList{"a", "a", "Down"} << true << 176 << 156;
    QTest::newRow("unbound key") << QStringList{"z"} << true << 136 << 136;
    // Play! clicked with the mouse takes the focus and then gives it up as it is disabled.
    QTest::newRow("after clicking Play!") << QStringList{"CLICKPLAY", "a"} << true << 156 << 136;
    // Keys a program sends straight to the window arrive like typed ones.
    QTest::newRow("sent to the window")
        << QStringList{"--window", "WINDOW", "a"} << true << 156 << 136;
}

void RealWindowTest::realKeysMoveThePaddlesOnce() {
    QFETCH(QStringList, keys);
    QFETCH(bool, buttonHasFocus);
    QFETCH(int, paddle1After);
    QFETCH(int, paddle2After);
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QString window = QString::number(Form1->winId());
    QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    QTRY_VERIFY(Form1->isActiveWindow());
    if (buttonHasFocus)
        Form1->BtnStart->setFocus();
    else
        Form1->BtnStart->clearFocus();
    QCOMPARE(Form1->BtnStart->hasFocus(), buttonHasFocus);

    MarkerWatch marker;
    qApp->installEventFilter(&marker);
    keys.replaceInStrings(QStringLiteral("WINDOW"), window);
    if (keys.removeAll(QStringLiteral("CLICKPLAY"))) {
        Form1->Timer1->setInterval(1000000); // the rally must not end while the keys go in
        const QPoint play = Form1->BtnStart->mapToGlobal(QPoint(95, 12));
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(play.x()),
                         QString::number(play.y()), QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_VERIFY(!Form1->BtnStart->isEnabled());
        Form1->Ball->move(343, 180);
    }
    QVERIFY(xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys +
        QStringList{QStringLiteral("F12")}));
    QTRY_VERIFY(marker.seen);
    qApp->removeEventFilter(&marker);
    QCOMPARE(Form1->Paddle1->y(), paddle1After);
    QCOMPARE(Form1->Paddle2->y(), paddle2After);
}

void RealWindowTest::exitAndTheCloseBoxEndTheGameWithOptionsOpen_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("File > Exit") << false;
    QTest::newRow("close box") << true;
}

// The game runs as its own process; with the Options window still open, closing the main window
// must end the program, not merely hide the main window.
void RealWindowTest::exitAndTheCloseBoxEndTheGameWithOptionsOpen() {
    QFETCH(bool, closeBox);
    QProcess game;
    game.setProgram(QStringLiteral(TAVORIN_GAME));
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.start();
    QVERIFY(game.waitForStarted());
    const auto stop = qScopeGuard([&game] {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished();
        }
    });
    const QString mainWindow = windowOf(game, QStringLiteral("^Tavorin!$"));
    QVERIFY(!mainWindow.isEmpty());
    // Settings > Options... from the keyboard: Alt selects File, Right moves to Settings, Down
    // opens it on its first item.
    QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindow}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                     QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Down"),
                     QStringLiteral("Return")}));
    QVERIFY(!windowOf(game, QStringLiteral("^Options$")).isEmpty());

    if (closeBox) {
        QVERIFY(pressCloseBox(mainWindow.toUInt()));
    } else {
        // File > Exit: File opens on New Game; Exit is the fourth item. The menu's own window
        // (named after the program) is waited for, so that a slow game misses no key.
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindow}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                         QStringLiteral("alt"), QStringLiteral("Down")}));
        QVERIFY(!windowOf(game, QStringLiteral("^tavorin$")).isEmpty());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                         QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                         QStringLiteral("Return")}));
    }
    QVERIFY2(game.waitForFinished(60000), "the game still runs");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
}

// The X11 keycodes 24 and 38 are the places of Q and A, whatever the layout types there.
void RealWindowTest::theQAndAPlacesPlayOnEveryLayout_data() {
    QTest::addColumn<QString>("layout");
    for (const char* layout : {"us", "ru", "gr", "il", "de", "fr"})
        QTest::newRow(layout) << QString::fromLatin1(layout);
}

void RealWindowTest::theQAndAPlacesPlayOnEveryLayout() {
    QFETCH(QString, layout);
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focusWindow(Form1));
    QVERIFY(setLayout(layout));
    if (layout == QLatin1String("fr")) {
        // AZERTY: the letters Q and A are on each other's places.
        QVERIFY(typeKeys({"q", "q", "a"}));
        QCOMPARE(Form1->Paddle1->y(), 116);
        return;
    }
    QVERIFY(typeKeys({"24", "24", "38"}));
    QCOMPARE(Form1->Paddle1->y(), 116);
    QCOMPARE(Form1->Paddle2->y(), 136);
}

void RealWindowTest::germanUmlautAndSharpSCaptureAsTwoKeys() {
    GameWindows windows;
    QVERIFY(setLayout(QStringLiteral("de")));
    frmops->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmops));
    // Player 1's up key captured as ü, the down key as ß, through the lists' "Choose..." items.
    const std::pair<ChoiceList*, const char*> captures[] = {{frmops->P1Up, "udiaeresis"},
                                                            {frmops->P1Down, "ssharp"}};
    for (const auto& [list, key] : captures) {
        list->setItemIndex(list->count() - 1);
        emit list->activated(list->count() - 1);
        QVERIFY(QTest::qWaitForWindowExposed(SelectKey));
        // Sent to the capture window, which takes the X focus only slowly without a window
        // manager; a key sent to a window arrives like a typed one.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--window"),
                         QString::number(SelectKey->winId()), QString::fromLatin1(key)}));
        QTRY_VERIFY(!SelectKey->isVisible());
    }
    frmops->OkClick();
    QCOMPARE(int(P1UpKey), 219);   // the place of the US [
    QCOMPARE(int(P1DownKey), 189); // the place of the US -

    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focusWindow(Form1));
    QVERIFY(typeKeys({"udiaeresis", "udiaeresis", "ssharp"}));
    QCOMPARE(Form1->Paddle1->y(), 116);
    // The key next to ß, which also types no US symbol, is not bound.
    QVERIFY(typeKeys({"dead_acute", "numbersign", "adiaeresis"}));
    QCOMPARE(Form1->Paddle1->y(), 116);
}

void RealWindowTest::tabPlaysAfterAPointAndAfterNewGame_data() {
    QTest::addColumn<bool>("point");
    QTest::newRow("after a point") << true;
    QTest::newRow("after New Game") << false;
}

void RealWindowTest::tabPlaysAfterAPointAndAfterNewGame() {
    QFETCH(bool, point);
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focusWindow(Form1));
    P1UpKey = 9;
    Form1->Timer1->setInterval(1000000); // the rally ends when the test says
    const QPoint play = Form1->BtnStart->mapToGlobal(QPoint(95, 12));
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(play.x()),
                     QString::number(play.y()), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY(!Form1->BtnStart->isEnabled());
    if (point) {
        Form1->Ball->move(-17, 100);
        answerNextModal(pressButton(QStringLiteral("OK")));
        Form1->Timer1Timer();
        QVERIFY(allModalsAnswered());
        QVERIFY(focusWindow(Form1));
    } else {
        Form1->MenuItem4->trigger();
        QVERIFY(Form1->focusWidget() == nullptr);
    }
    QVERIFY(Form1->BtnStart->isEnabled());
    QVERIFY(typeKeys({"Tab"}));
    QCOMPARE(Form1->Paddle1->y(), 116);
    QVERIFY(typeKeys({"Tab", "shift+Tab"}));
    QCOMPARE(Form1->Paddle1->y(), 76);
}

void RealWindowTest::aHeldShiftWalksThePaddleUntilReleased() {
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focusWindow(Form1));
    P2UpKey = 16;
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("Shift_L")}));
    QTRY_VERIFY(Form1->Paddle2->y() <= 56);
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("Shift_L")}));
    QTRY_VERIFY(Form1->heldKeys->isEmpty());
    const int top = Form1->Paddle2->y();
    waitSeveralRepeats();
    QCOMPARE(Form1->Paddle2->y(), top);
    QVERIFY(!Form1->heldKeys->isTimerRunning());
}

// The X server repeats only the key pressed last; both paddles walk all the same.
void RealWindowTest::twoPlayersHoldTheirKeysAtOnce() {
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focusWindow(Form1));
    Form1->Paddle1->move(0, 0);
    Form1->Paddle2->move(672, 300);
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("a")}));
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("Up")}));
    QTRY_VERIFY(Form1->Paddle1->y() >= 80 && Form1->Paddle2->y() <= 220);
    const int steps1 = Form1->Paddle1->y() / 20, steps2 = (300 - Form1->Paddle2->y()) / 20;
    QVERIFY2(std::abs(steps1 - steps2) <= 1,
             qPrintable(QStringLiteral("%1 and %2 steps").arg(steps1).arg(steps2)));
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("a")}));
    QTest::qWait(100);
    const int top1 = Form1->Paddle1->y(), top2 = Form1->Paddle2->y();
    QTRY_VERIFY(Form1->Paddle2->y() <= top2 - 40);
    QCOMPARE(Form1->Paddle1->y(), top1);
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("Up")}));
    QTRY_VERIFY(Form1->heldKeys->isEmpty());
    QVERIFY(!Form1->heldKeys->isTimerRunning());
}

void RealWindowTest::everyGroupOfALayoutGivesItsKeysTheirOwnCodes_data() {
    QTest::addColumn<QString>("layouts");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("semicolonPlace"); // the code of the key at the US ; (keycode 47)
    QTest::addColumn<int>("mPlace");         // and of the key at the US M (keycode 58)
    // AZERTY types M at the US semicolon, and a comma at the US M, which then gets a spare code.
    QTest::newRow("us,fr: us") << "us,fr" << 0 << 186 << 77;
    QTest::newRow("us,fr: fr") << "us,fr" << 1 << 77 << 194;
    QTest::newRow("fr,us: fr") << "fr,us" << 0 << 77 << 194;
    QTest::newRow("fr,us: us") << "fr,us" << 1 << 186 << 77;
    QTest::newRow("ru,fr: fr") << "ru,fr" << 1 << 77 << 194;
    QTest::newRow("ru,fr: ru") << "ru,fr" << 0 << 186 << 77;
}

// Players with two layouts switch between the groups of one keymap: the keys go by the group
// their events come from, with the X server's own keys (XTEST).
void RealWindowTest::everyGroupOfALayoutGivesItsKeysTheirOwnCodes() {
    QFETCH(QString, layouts);
    QFETCH(int, group);
    QFETCH(int, semicolonPlace);
    QFETCH(int, mPlace);
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    xcb_connection_t* const connection = x11->connection();
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focusWindow(Form1));
    QVERIFY(setLayout(layouts));
    xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, std::uint8_t(group), 0,
                             0, 0);
    struct CodeWatch : QObject {
        QList<int> codes, groups;
        bool seen = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
                return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            if (event->type() == QEvent::KeyRelease && key->key() == Qt::Key_F12)
                seen = true;
            else if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
                codes << virtualKeyCode(*key);
                groups << int(key->nativeModifiers() >> 13 & 0x3);
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    for (const xcb_keycode_t place : {47, 58, 47, 96})
        for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE})
            xcb_test_fake_input(connection, type, place, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
    QTRY_VERIFY(watch.seen);
    qApp->removeEventFilter(&watch);
    QCOMPARE(watch.groups, QList<int>({group, group, group, group}));
    QCOMPARE(watch.codes, QList<int>({semicolonPlace, mPlace, semicolonPlace, 123}));
}

void RealWindowTest::heldKeysRepeatAsTheDesktopSays_data() {
    QTest::addColumn<QStringList>("setting"); // what follows xset
    QTest::addColumn<bool>("bothPlayers");    // A alone, or A and Up together
    QTest::addColumn<int>("holdFor");         // ms
    QTest::addColumn<int>("fewest");          // moves of each paddle
    QTest::addColumn<int>("most");
    // Player 1's paddle starts at the top and walks down with A, 15 moves to the bottom edge;
    // player 2's at the bottom, up with Up. A desktop program would take about 11 steps in the
    // first and third rows, one in the others.
    QTest::newRow("delay 250 ms, 40 a second, 0.5 s")
        << QStringList{"r", "rate", "250", "40"} << false << 500 << 5 << 15;
    QTest::newRow("delay 900 ms, 0.7 s")
        << QStringList{"r", "rate", "900", "25"} << false << 700 << 1 << 1;
    QTest::newRow("delay 250 ms, 10 a second, 1.25 s")
        << QStringList{"r", "rate", "250", "10"} << false << 1250 << 8 << 14;
    QTest::newRow("repeat off, two players, 1.2 s")
        << QStringList{"r", "off"} << true << 1200 << 1 << 1;
}

// The desktop's repeat set before the keys go down, held with the X server's own key presses: the
// paddles move as often as the X server repeats the keys to any desktop program, give or take a
// step or two.
void RealWindowTest::heldKeysRepeatAsTheDesktopSays() {
    QFETCH(QStringList, setting);
    QFETCH(bool, bothPlayers);
    QFETCH(int, holdFor);
    QFETCH(int, fewest);
    QFETCH(int, most);
    xcb_connection_t* const connection = qtConnection();
    QVERIFY(connection);
    QVERIFY(xset(setting));
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focusWindow(Form1));
    Form1->Paddle1->move(0, 0);
    Form1->Paddle2->move(672, 300);
    constexpr xcb_keycode_t a = 38, up = 111;
    KeyDownCount desktop(a);
    fakeKey(connection, true, a);
    if (bothPlayers)
        fakeKey(connection, true, up);
    QTest::qWait(holdFor);
    fakeKey(connection, false, a);
    if (bothPlayers)
        fakeKey(connection, false, up);
    QTRY_VERIFY(Form1->heldKeys->isEmpty());
    QVERIFY(!Form1->heldKeys->isTimerRunning());
    const int moves1 = Form1->Paddle1->y() / 20;
    const int moves2 = (300 - Form1->Paddle2->y()) / 20;
    const QString seen = QStringLiteral("paddle moves %1 and %2, the desktop's key-downs of A %3")
                             .arg(moves1)
                             .arg(moves2)
                             .arg(desktop.count);
    QVERIFY2(moves1 >= fewest && moves1 <= most, qPrintable(seen));
    QVERIFY2(std::abs(moves1 - std::min(desktop.count, 15)) <= 2, qPrintable(seen));
    QVERIFY2(bothPlayers ? moves2 >= fewest && moves2 <= most : moves2 == 0, qPrintable(seen));
}

void RealWindowTest::aKeyUpTheGameNeverGetsStopsThePaddle_data() {
    QTest::addColumn<bool>("grab");
    // A global shortcut or a layout switcher grabs the keyboard for a moment; the key-up of a key
    // let go of then goes to it, not to the game.
    QTest::newRow("released while another program grabs the keyboard") << true;
    // However a key-up got lost, the X server knows the key is up.
    QTest::newRow("the key-up is lost") << false;
}

void RealWindowTest::aKeyUpTheGameNeverGetsStopsThePaddle() {
    QFETCH(bool, grab);
    xcb_connection_t* const connection = qtConnection();
    QVERIFY(connection);
    QVERIFY(xset({QStringLiteral("r"), QStringLiteral("rate"), QStringLiteral("250"),
                  QStringLiteral("40")}));
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focusWindow(Form1));
    Form1->Paddle2->move(672, 300);
    constexpr xcb_keycode_t up = 111;
    fakeKey(connection, true, up);
    QTRY_VERIFY(Form1->Paddle2->y() <= 240);

    xcb_connection_t* const other = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([other] { xcb_disconnect(other); });
    QVERIFY(!xcb_connection_has_error(other));
    const auto sync = [other] {
        std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    };
    if (grab) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)> reply(
            xcb_grab_keyboard_reply(other,
                                    xcb_grab_keyboard(other, 0, root, XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr),
            &std::free);
        QVERIFY(reply && reply->status == XCB_GRAB_STATUS_SUCCESS);
        fakeKey(other, false, up);
        sync();
        QTest::qWait(40);
        xcb_ungrab_keyboard(other, XCB_CURRENT_TIME);
        sync();
    } else {
        struct KeyUpThief : QObject {
            bool eventFilter(QObject*, QEvent* event) override {
                return event->type() == QEvent::KeyRelease;
            }
        } thief;
        qApp->installEventFilter(&thief);
        fakeKey(other, false, up);
        sync();
        QTest::qWait(100);
        qApp->removeEventFilter(&thief);
    }

    QTRY_VERIFY(Form1->heldKeys->isEmpty());
    const int top = Form1->Paddle2->y();
    waitSeveralRepeats();
    QCOMPARE(Form1->Paddle2->y(), top);
    QVERIFY(!Form1->heldKeys->isTimerRunning());
    // The key's next press is a press (Qt's X11 support takes it for a repeat).
    fakeKey(connection, true, up);
    fakeKey(connection, false, up);
    QTRY_COMPARE(Form1->Paddle2->y(), top - 20);
}

namespace {

// The window the X server's window manager would keep this one over (WM_TRANSIENT_FOR), or none.
xcb_window_t transientFor(xcb_window_t window) {
    xcb_connection_t* const connection = qtConnection();
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR,
                                                XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t))
        return XCB_NONE;
    return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// Where the window stands on the X server's screen.
QPoint placeOnScreen(xcb_window_t window) {
    xcb_connection_t* const connection = qtConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr),
        &std::free);
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
}

// Clicks the mouse's first button at this place on the screen.
bool clickAt(QPoint place) {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QString::number(place.x()), QString::number(place.y()), QStringLiteral("click"),
                    QStringLiteral("1")});
}

// Opens the list with the mouse and clicks its last item, "Choose...".
bool chooseLastItemWithTheMouse(QComboBox* list) {
    if (!clickAt(list->mapToGlobal(list->rect().center())) ||
        !QTest::qWaitFor([list] { return list->view()->isVisible(); }, 5000))
        return false;
    QAbstractItemView* view = list->view();
    const QRect item = view->visualRect(view->model()->index(list->count() - 1, 0));
    return clickAt(view->viewport()->mapToGlobal(item.center()));
}

bool hasTheKeyboard(QWidget* window) {
    return QTest::qWaitFor(
        [window] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 5000);
}

} // namespace

void RealWindowTest::theGamesWindowsStandOverTheMainWindowInTheirPlaces_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("place"); // none: the middle of the screen
    QTest::newRow("Options") << "Options" << QPoint(662, 16);
    QTest::newRow("Select Key") << "Select Key" << QPoint(139, 110);
    QTest::newRow("About") << "About" << QPoint(368, 100);
    QTest::newRow("How To Play") << "How To Play" << QPoint(562, 344);
    QTest::newRow("a point's message box") << "score" << QPoint();
}

// Every window of the game stands over the window it opens from (its transient parent), the main
// window for all but the key capture, and a message box is
// the game's own (WM_TRANSIENT_FOR), which tells a window manager to keep it over the game; each
// still stands where the game puts it on X11, the message box in the middle of the screen.
void RealWindowTest::theGamesWindowsStandOverTheMainWindowInTheirPlaces() {
    QFETCH(QString, window);
    QFETCH(QPoint, place);
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    xcb_window_t over = XCB_NONE;
    QRect stands;
    if (window == QLatin1String("score")) {
        answerNextModal([&](QWidget* box) {
            if (QTest::qWaitForWindowExposed(box)) {
                over = transientFor(xcb_window_t(box->winId()));
                stands = QRect(placeOnScreen(xcb_window_t(box->winId())), box->size());
            }
            pressButton(QStringLiteral("OK"))(box);
        });
        Form1->BtnStartClick();
        Form1->Ball->move(700, 100);
        Form1->Timer1Timer();
        QVERIFY(allModalsAnswered());
        // About the middle of the screen: Qt places the box before its last change of size.
        const QRect screen = Form1->screen()->geometry();
        QVERIFY2(std::abs(stands.center().x() - screen.center().x()) <= 50 &&
                     std::abs(stands.center().y() - screen.center().y()) <= 50,
                 qPrintable(QStringLiteral("%1,%2").arg(stands.x()).arg(stands.y())));
        // The game's own box: transient for all the game's windows (their group's leader).
        QVERIFY(over != XCB_NONE);
        return;
    } else {
        QWidget* shown = nullptr;
        if (window == QLatin1String("Options")) {
            Form1->MenuItem5->trigger();
            shown = frmops;
        } else if (window == QLatin1String("Select Key")) {
            Form1->MenuItem5->trigger();
            frmops->P1Down->setCurrentIndex(frmops->P1Down->count() - 1);
            emit frmops->P1Down->activated(frmops->P1Down->count() - 1);
            shown = SelectKey;
        } else if (window == QLatin1String("About")) {
            Form1->MenuItem7->trigger();
            shown = Form2;
        } else {
            Form1->MenuItem6->trigger();
            shown = frmhowto;
        }
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // A window of its own, which X11 window managers keep apart from the main window (Qt
        // gives an X11 window its transient parent only for a dialog's kind), but which Wayland
        // compositors get as the main window's child (xdg-shell's parent).
        // The key capture stands over the Options it opens from, the others over the main window.
        QWidget* const opener = shown == SelectKey ? static_cast<QWidget*>(frmops) : Form1;
        QCOMPARE(shown->windowHandle()->transientParent(), opener->windowHandle());
        QCOMPARE(placeOnScreen(xcb_window_t(shown->winId())), place);
    }
}

void RealWindowTest::theKeyCaptureShownAgainTakesTheKeyboard_data() {
    QTest::addColumn<bool>("mouse"); // else the keyboard picks "Choose..."
    QTest::newRow("from the list, with the mouse") << true;
    QTest::newRow("with the keyboard") << false;
}

// The key capture shown for player 1's down key takes a key; the player clicks the Options, then
// picks "Choose..." for the up key: the capture, shown again, has the keyboard, and the next key
// is captured, not given to the Options.
void RealWindowTest::theKeyCaptureShownAgainTakesTheKeyboard() {
    QFETCH(bool, mouse);
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focusWindow(Form1));
    Form1->MenuItem5->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(frmops));
    QVERIFY(focusWindow(frmops));
    const auto pick = [mouse](QComboBox* list) {
        if (mouse)
            return chooseLastItemWithTheMouse(list);
        list->setFocus();
        return typeKeys({QStringLiteral("End")});
    };
    QVERIFY(pick(frmops->P1Down));
    QVERIFY(hasTheKeyboard(SelectKey));
    QVERIFY(typeKeys({QStringLiteral("j")}));
    QTRY_VERIFY(!SelectKey->isVisible());
    QCOMPARE(P1DownChooseKey, std::uint16_t('J'));
    QVERIFY(clickAt(frmops->mapToGlobal(QPoint(5, frmops->height() - 5))));
    QVERIFY(hasTheKeyboard(frmops));
    QVERIFY(pick(frmops->P1Up));
    QVERIFY(hasTheKeyboard(SelectKey));
    QVERIFY(typeKeys({QStringLiteral("k")}));
    QTRY_VERIFY(!SelectKey->isVisible());
    QCOMPARE(P1UpChooseKey, std::uint16_t('K'));
}

// Settings > Options..., chosen with the mouse while the open Options stand behind the main
// window, brings them forward with the keyboard.
void RealWindowTest::optionsBehindTheMainWindowComeForward() {
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form1->MenuItem5->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(frmops));
    Form1->raise();
    QVERIFY(focusWindow(Form1));
    const auto stackedAbove = [](QWidget* upper, QWidget* lower) {
        xcb_connection_t* const connection = qtConnection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr),
            &std::free);
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        const auto at = [&](QWidget* window) {
            return int(std::find(children, children + count, xcb_window_t(window->winId())) -
                       children);
        };
        return at(upper) < count && at(lower) < count && at(upper) > at(lower);
    };
    QTRY_VERIFY(stackedAbove(Form1, frmops));
    QMenuBar* bar = Form1->menuBar();
    QVERIFY(
        clickAt(bar->mapToGlobal(bar->actionGeometry(Form1->MenuItem2->menuAction()).center())));
    QTRY_VERIFY(Form1->MenuItem2->isVisible());
    QVERIFY(clickAt(Form1->MenuItem2->mapToGlobal(
        Form1->MenuItem2->actionGeometry(Form1->MenuItem5).center())));
    QVERIFY(hasTheKeyboard(frmops));
    QTRY_VERIFY(stackedAbove(frmops, Form1));
}

void RealWindowTest::aKeyStillHeldWhenTheGameHasTheKeyboardAgainMovesOn_data() {
    QTest::addColumn<QString>("away"); // where the keyboard goes for a while
    QTest::addColumn<bool>("letGo");   // the key is let go of meanwhile
    for (const char* away : {"menu", "pause", "dialog", "message box"}) {
        QTest::addRow("held through a %s", away) << QString::fromLatin1(away) << false;
        QTest::addRow("let go of in a %s", away) << QString::fromLatin1(away) << true;
    }
}

// A key held while a menu, Pause or a dialog has the keyboard moves nothing meanwhile; once the
// game has the keyboard back, the key still held moves its paddle again, as a desktop program's
// key repeats (after the desktop's delay, at its rate); a key let go of meanwhile, whose key-up
// went elsewhere, never moves it. The X server tells which.
void RealWindowTest::aKeyStillHeldWhenTheGameHasTheKeyboardAgainMovesOn() {
    QFETCH(QString, away);
    QFETCH(bool, letGo);
    xcb_connection_t* const connection = qtConnection();
    QVERIFY(connection);
    QVERIFY(xset({QStringLiteral("r"), QStringLiteral("rate"), QStringLiteral("250"),
                  QStringLiteral("10")}));
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(focusWindow(Form1));
    Form1->BtnStartClick();
    Form1->Timer1->setInterval(1000000); // no tick while the key is held
    Form1->Paddle1->move(0, 0);
    constexpr xcb_keycode_t a = 38;
    fakeKey(connection, true, a);
    QTRY_COMPARE(Form1->Paddle1->y(), 20);
    int top = -1;
    // While the keyboard is away: nothing moves, whatever the X server repeats.
    const auto whileAway = [&] {
        QTest::qWait(HeldKeys::repeatDelay() + 3 * HeldKeys::repeatInterval());
        top = Form1->Paddle1->y();
        QTest::qWait(HeldKeys::repeatDelay() + 3 * HeldKeys::repeatInterval());
        if (letGo)
            fakeKey(connection, false, a);
        QTest::qWait(100);
    };
    bool stillAway = false;
    if (away == QLatin1String("menu") || away == QLatin1String("pause")) {
        Form1->MenuItem2->popup(Form1->mapToGlobal(QPoint(40, 40)));
        QTRY_COMPARE(QApplication::activePopupWidget(), Form1->MenuItem2);
        whileAway();
        stillAway = Form1->Paddle1->y() != top;
        // As the menu does: it closes, then its item acts.
        Form1->MenuItem2->hide();
        if (away == QLatin1String("pause")) {
            Form1->MenuItem12->trigger();
            QVERIFY(!Form1->Timer1->isActive());
        }
    } else if (away == QLatin1String("dialog")) {
        Form1->MenuItem6->trigger(); // How To Play
        QTRY_COMPARE(QGuiApplication::focusWindow(), frmhowto->windowHandle());
        whileAway();
        stillAway = Form1->Paddle1->y() != top;
        frmhowto->hide();
        QVERIFY(focusWindow(Form1)); // as a window manager gives it back

    } else {
        answerNextModal([&](QWidget* box) {
            whileAway();
            stillAway = Form1->Paddle1->y() != top;
            pressButton(QStringLiteral("OK"))(box);
        });
        ShowMessage(QStringLiteral("Hello"));
        QVERIFY(allModalsAnswered());
        // As a window manager gives it back (Xvfb has none).
        QVERIFY(focusWindow(Form1));
    }
    QVERIFY2(!stillAway, "the paddle moved while the keyboard was away");
    const int back = Form1->Paddle1->y();
    QTest::qWait(1250);
    const int moves = (Form1->Paddle1->y() - back) / 20;
    fakeKey(connection, false, a);
    QTRY_VERIFY(Form1->heldKeys->isEmpty());
    // A desktop program's key would repeat about 11 times in 1.25 s after the delay of 250 ms, at
    // 10 a second.
    if (letGo)
        QCOMPARE(moves, 0);
    else
        QVERIFY2(moves >= 8 && moves <= 14, qPrintable(QString::number(moves)));
}

QTEST_MAIN(RealWindowTest)
#include "realwindow.moc"
