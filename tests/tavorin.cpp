// Tests of the main window's commands: paddle keys, Play!, New Game, levels, Pause and the windows.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "game/tavorin.h"
#include "info/about.h"
#include "info/uhelp.h"
#include "info/update.h"
#include "input/heldkeys.h"
#include "options/uops.h"
#include "widgets/application.h"
#include "widgets/showmessage.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <thread>

namespace {

// Other catches each mix of states outside the three named ones, such as a running timer while
// Play! is still enabled, which Pause brings about after New Game was chosen in a paused game.
enum class Phase { BetweenRallies, Rally, Paused, Other };

// The phase is read from what the player can see and use, namely the timer, Play! and Pause, so
// the tests check that these controls agree with each other.
Phase phase() {
    const bool timer = Form1->Timer1->isActive();
    const bool play = Form1->BtnStart->isEnabled();
    const bool pauseOn = Form1->MenuItem12->isEnabled();
    const bool paused = Form1->MenuItem12->isChecked();
    // Whether Pause is enabled is left out here on purpose: after New Game in a paused game it
    // stays enabled, and that state still counts as between rallies.
    if (!timer && play && !paused)
        return Phase::BetweenRallies;
    if (timer && !play && pauseOn && !paused)
        return Phase::Rally;
    if (!timer && !play && pauseOn && paused)
        return Phase::Paused;
    return Phase::Other;
}

// Shows the main window and makes it the active one, with the focus on the window itself.
void playAtTheWindow() {
    Form1->show();
    Form1->activateWindow();
    QVERIFY(waitForTheKeyboard(Form1));
    // This comes after the activation, which may hand the focus to Play!; cleared earlier, the
    // focus could come back.
    Form1->BtnStart->clearFocus();
}

// Sends the key to the native window, so it takes Qt's usual way to whatever has the focus, unlike
// a direct call of FormKeyDown. The key counts as held until release() is called for it.
void press(Qt::Key key) {
    QTest::keyPress(Form1->windowHandle(), key);
}

void release(Qt::Key key) {
    QTest::keyRelease(Form1->windowHandle(), key);
}

// Long enough for a held key to repeat several times, were it still repeating.
void waitSeveralRepeats() {
    // The first repeat comes after the delay and the later ones an interval apart, so the wait
    // leaves room for about five more steps after the first.
    QTest::qWait(HeldKeys::repeatDelay() + 5 * HeldKeys::repeatInterval());
}

// Both halves matter: a key left in the list could start moving again later, and a timer left
// running would tick for nothing.
bool noKeyRepeats() {
    return Form1->heldKeys->isEmpty() && !Form1->heldKeys->isTimerRunning();
}

} // namespace

// Each test starts by making its own GameWindows, which resets the globals and creates the
// windows, and destroys them on leaving, even when a failed check returns early. A slot whose name
// ends in _data supplies the rows for the slot of the same name without the ending.
class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void eachKeyStepsItsPaddleWithinTheClamps_data();
    void eachKeyStepsItsPaddleWithinTheClamps();
    void oneKeyBoundTwiceStepsInTheOrderOfTheBindings_data();
    void oneKeyBoundTwiceStepsInTheOrderOfTheBindings();
    void repeatedPressesWalkThePaddleToTheEdge();
    void onePressMovesOnceWhateverHasTheFocus();
    void aKeyWithNoCodeMovesNothing();
    void tabPlaysAfterAPointAndStillMovesTheFocus();
    // Held keys.
    void aHeldModifierRepeatsUntilReleased();
    void twoHeldKeysWalkTheirPaddlesAtOnce();
    void aHeldKeyBoundToBothPlayersMovesBoth();
    void theDesktopsOwnRepeatsAreLeftOut();
    void focusLossAndAMessageBoxStopTheRepeats_data();
    void focusLossAndAMessageBoxStopTheRepeats();
    void aKeyHeldThroughPauseGoesOnMoving();
    void theGamesMessageBoxesStandOverTheMainWindow_data();
    void theGamesMessageBoxesStandOverTheMainWindow();
    void aQuickPressMovesOnceAndAKeyUpAloneNothing();
    void playRightAfterStartUpServesLevel();
    void playDrawsTheVerticalStepFromTheLevelsRange_data();
    void playDrawsTheVerticalStepFromTheLevelsRange();
    void phasesFollowPlayPauseAPointAndNewGame();
    void newGameResetsTheCountersButKeepsASpedUpInterval();
    void aLevelWhilePausedKeepsTheGamePaused();
    void theLevelInForceLeavesARunningRallysNextTickWhereItWas_data();
    void theLevelInForceLeavesARunningRallysNextTickWhereItWas();
    void menuCommandsShowTheOtherWindowsModeless();
    void clickingTheWindowChangesNothing();
    void exitClosesTheMainWindow();
};

void CommandsTest::eachKeyStepsItsPaddleWithinTheClamps_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("paddle1After");
    QTest::addColumn<int>("paddle2After");
    // A step is 20 pixels, so 136 becomes 116 going up or 156 going down, while the other paddle
    // has to stay at its starting top.
    QTest::newRow("Q up") << 81 << 136 << 116 << 136;
    QTest::newRow("A down") << 65 << 136 << 156 << 136;
    QTest::newRow("cursor up") << 38 << 136 << 136 << 116;
    QTest::newRow("cursor down") << 40 << 136 << 136 << 156;
    // 280 + 20 lands exactly on the lowest allowed top, 300; the next row starts one pixel lower,
    // and its 301 is cut to 300.
    QTest::newRow("full step down to the bottom") << 65 << 280 << 300 << 280;
    QTest::newRow("clamped at the bottom") << 65 << 281 << 300 << 281;
    QTest::newRow("full step up to the top") << 81 << 20 << 0 << 20;
    // 7 - 20 would be -13, which is cut to 0.
    QTest::newRow("clamped at the top") << 81 << 7 << 0 << 7;
    // 81 + 256 is 337, whose low byte is 81 again: a comparison that kept only eight bits would
    // take it for Q.
    QTest::newRow("code above 255 never matches") << 81 + 256 << 136 << 136 << 136;
    QTest::newRow("unbound key") << 70 << 136 << 136 << 136;
}

// Calls the key handler directly with the windows never shown, so focus and the translation of
// Qt's keys play no part in the result.
void CommandsTest::eachKeyStepsItsPaddleWithinTheClamps() {
    QFETCH(int, key);
    QFETCH(int, top);
    QFETCH(int, paddle1After);
    QFETCH(int, paddle2After);
    GameWindows windows;
    Form1->Paddle1->move(0, top);
    Form1->Paddle2->move(672, top);
    // The cast keeps sixteen bits, so 337 reaches the handler whole; the bindings themselves hold
    // eight.
    Form1->FormKeyDown(std::uint16_t(key), Qt::NoModifier);
    QCOMPARE(Form1->Paddle1->y(), paddle1After);
    QCOMPARE(Form1->Paddle2->y(), paddle2After);
}

void CommandsTest::oneKeyBoundTwiceStepsInTheOrderOfTheBindings_data() {
    QTest::addColumn<QList<int>>("keys"); // P1UpKey, P1DownKey, P2UpKey, P2DownKey
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("paddle1After");
    QTest::addColumn<int>("paddle2After");
    // Player 1 steps up before down; player 2 steps down before up. Where a clamp shortens one
    // of the two steps, the order shows in where the paddle ends.
    QTest::newRow("player 1 up and down at Top 0 ends at 20")
        << QList<int>{70, 70, 38, 40} << 0 << 20 << 0;
    QTest::newRow("player 1 up and down at the bottom ends at the bottom")
        << QList<int>{70, 70, 38, 40} << 300 << 300 << 300;
    QTest::newRow("player 2 down and up at Top 0 ends at 0")
        << QList<int>{81, 65, 70, 70} << 0 << 0 << 0;
    QTest::newRow("player 2 down and up at the bottom ends 20 above it")
        << QList<int>{81, 65, 70, 70} << 300 << 300 << 280;
    // Player 1 goes 0, 0, 20 and player 2 goes 0, 20, 0, so one key press leaves the paddles apart
    // though they began level.
    QTest::newRow("all four at Top 0") << QList<int>{70, 70, 70, 70} << 0 << 20 << 0;
    // Player 1 goes 300, 280, 300 and player 2 goes 300, 300, 280.
    QTest::newRow("all four at the bottom") << QList<int>{70, 70, 70, 70} << 300 << 300 << 280;
    // From the middle no clamp takes part, so this row shows only that one key serves both
    // players.
    QTest::newRow("both ups move both paddles") << QList<int>{70, 65, 70, 40} << 136 << 116 << 116;
}

void CommandsTest::oneKeyBoundTwiceStepsInTheOrderOfTheBindings() {
    QFETCH(QList<int>, keys);
    QFETCH(int, top);
    QFETCH(int, paddle1After);
    QFETCH(int, paddle2After);
    GameWindows windows;
    // The bindings are set after GameWindows is made, because its constructor resets the globals
    // before it creates the windows.
    P1UpKey = std::uint8_t(keys[0]);
    P1DownKey = std::uint8_t(keys[1]);
    P2UpKey = std::uint8_t(keys[2]);
    P2DownKey = std::uint8_t(keys[3]);
    Form1->Paddle1->move(0, top);
    Form1->Paddle2->move(672, top);
    Form1->FormKeyDown(70, Qt::NoModifier);
    QCOMPARE(Form1->Paddle1->y(), paddle1After);
    QCOMPARE(Form1->Paddle2->y(), paddle2After);
}

void CommandsTest::repeatedPressesWalkThePaddleToTheEdge() {
    GameWindows windows;
    QList<int> tops;
    // Eight full steps lead from 136 to 296; the ninth has only 4 pixels left and stops at 300.
    // Shift is passed along to show that a modifier does not keep the key from matching.
    for (int i = 0; i < 9; ++i) {
        Form1->FormKeyDown(65, Qt::ShiftModifier);
        tops.append(Form1->Paddle1->y());
    }
    QCOMPARE(tops, (QList<int>{156, 176, 196, 216, 236, 256, 276, 296, 300}));
    // A key bound to both down keys moves both paddles; computer control does not stop keys.
    frmops->P2Auto->setChecked(true);
    P2DownKey = 65;
    Form1->FormKeyDown(65, Qt::NoModifier);
    // Paddle1 is already at the bottom and stays there, while Paddle2 takes its first step, from
    // 136 to 156.
    QCOMPARE(Form1->Paddle1->y(), 300);
    QCOMPARE(Form1->Paddle2->y(), 156);
}

void CommandsTest::onePressMovesOnceWhateverHasTheFocus() {
    GameWindows windows;
    Form1->show();
    Form1->activateWindow();
    QVERIFY(waitForTheKeyboard(Form1));
    // With Play! focused, the key event goes to the button first, so a key handled both there and
    // by the window would move the paddle by 40 instead of 20.
    Form1->BtnStart->setFocus();
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Q);
    QCOMPARE(Form1->Paddle1->y(), 116);
    // The desktop's auto-repeated key-down of a paddle key is left out: the game repeats a held
    // paddle key itself.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"), true);
    // Sent straight to the button, since the event needs its auto-repeat flag set, the last
    // argument above.
    QApplication::sendEvent(Form1->BtnStart, &repeat);
    QCOMPARE(Form1->Paddle1->y(), 116);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Q);
    QCOMPARE(Form1->Paddle1->y(), 96);
    // With nothing focused the window's own key-down moves it, again once.
    Form1->BtnStart->clearFocus();
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Down);
    QCOMPARE(Form1->Paddle2->y(), 156);
    // The key still takes its ordinary course: Space presses the focused Play! button.
    Form1->BtnStart->setFocus();
    // The spy has to exist before the key is sent, as it counts only the clicks that come after it
    // is made.
    QSignalSpy clicks(Form1->BtnStart, &QPushButton::clicked);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Space);
    QCOMPARE(clicks.count(), 1);
    // The click by Space began a rally; New Game ends it before the windows are destroyed.
    Form1->MenuItem4Click();
}

void CommandsTest::aKeyWithNoCodeMovesNothing() {
    GameWindows windows;
    playAtTheWindow();
    // The event carries a native scan code, 172, but a native virtual key of 0.
    QKeyEvent media(QEvent::KeyPress, Qt::Key_MediaPlay, Qt::NoModifier, 172, 0, 0);
    QApplication::sendEvent(Form1, &media);
    QCOMPARE(Form1->Paddle1->pos(), QPoint(0, 136));
    QCOMPARE(Form1->Paddle2->pos(), QPoint(672, 136));
    // The key must not be kept as held either, or the repeat timer would run for a key that moves
    // nothing.
    QVERIFY(noKeyRepeats());
}

// After a point the focus rests on the window itself, where Qt would take Tab for moving it.
void CommandsTest::tabPlaysAfterAPointAndStillMovesTheFocus() {
    GameWindows windows;
    playAtTheWindow();
    // 9 is the code of Tab, which makes Tab player 1's up key.
    P1UpKey = 9;
    Form1->BtnStart->setFocus();
    Form1->BtnStart->click();
    // A ball at -17 is past the left edge, so the tick called below scores a point and opens its
    // message box.
    Form1->Ball->move(-17, 100);
    // Has to be arranged before the tick: Timer1Timer does not return until the box is closed.
    answerNextModal(pressButton(QStringLiteral("OK")));
    Form1->Timer1Timer();
    QVERIFY(allModalsAnswered());
    // The focus rests on the window itself (activating the window again here would hand it to
    // Play!; the real-window test goes the player's way).
    Form1->activateWindow();
    QVERIFY(waitForTheKeyboard(Form1));
    Form1->BtnStart->clearFocus();
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Tab);
    QCOMPARE(Form1->Paddle1->y(), 116);
    // The Tab then took its ordinary course to Play!, where it plays as well.
    QVERIFY(Form1->BtnStart->hasFocus());
    // Qt reports Shift+Tab as a key of its own, Backtab; it has to count as the same code 9, so
    // the paddle goes on from 96 after this press and to 76 after the next.
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Form1->Paddle1->y(), 96);
    Form1->BtnStart->clearFocus();
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Form1->Paddle1->y(), 76);

    // In the Options dialog Tab moves the focus from control to control, as ever.
    frmops->show();
    frmops->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frmops));
    frmops->P1Name->setFocus();
    QTest::keyClick(frmops->windowHandle(), Qt::Key_Tab);
    QVERIFY(!frmops->P1Name->hasFocus());
    QVERIFY(frmops->focusWidget() != nullptr);
    // The Tab pressed in the dialog must not reach the game, though it is still bound to player
    // 1's paddle.
    QCOMPARE(Form1->Paddle1->y(), 76);
}

void CommandsTest::aHeldModifierRepeatsUntilReleased() {
    GameWindows windows;
    playAtTheWindow();
    P2UpKey = 16; // Shift, which the desktop never repeats
    press(Qt::Key_Shift);
    QCOMPARE(Form1->Paddle2->y(), 116);
    // The press itself gave 116, so a top of 56 needs three repeats: 96, 76, 56. The macro keeps
    // the event loop going, without which the repeat timer could not fire.
    QTRY_VERIFY(Form1->Paddle2->y() <= 56);
    release(Qt::Key_Shift);
    QVERIFY(noKeyRepeats());
    // The top is read only after the release, since the number of repeats until then depends on
    // timing.
    const int top = Form1->Paddle2->y();
    waitSeveralRepeats();
    QCOMPARE(Form1->Paddle2->y(), top);
    QCOMPARE(Form1->Paddle1->y(), 136);
}

void CommandsTest::twoHeldKeysWalkTheirPaddlesAtOnce() {
    GameWindows windows;
    playAtTheWindow();
    // The paddles start at opposite ends, so each has the whole 300 pixels to walk and neither
    // meets a clamp during the checks.
    Form1->Paddle1->move(0, 0);
    Form1->Paddle2->move(672, 300);
    press(Qt::Key_A);  // player 1 down
    press(Qt::Key_Up); // player 2 up, pressed last: the one a desktop would repeat alone
    // Both limits stand for four steps: 0 + 80 and 300 - 80.
    QTRY_VERIFY(Form1->Paddle1->y() >= 80 && Form1->Paddle2->y() <= 220);
    const int steps1 = Form1->Paddle1->y() / 20, steps2 = (300 - Form1->Paddle2->y()) / 20;
    // Exact equality is not asked for, because the two keys went down one after the other and one
    // paddle may be a step ahead.
    QVERIFY2(std::abs(steps1 - steps2) <= 1,
             qPrintable(QStringLiteral("%1 and %2 steps").arg(steps1).arg(steps2)));
    release(Qt::Key_A);
    const int top1 = Form1->Paddle1->y(), top2 = Form1->Paddle2->y();
    // Two more steps of Paddle2 show that letting go of one key leaves the other repeating, while
    // Paddle1 must not move at all.
    QTRY_VERIFY(Form1->Paddle2->y() <= top2 - 40);
    QCOMPARE(Form1->Paddle1->y(), top1);
    // One timer serves the held keys together, so it has to outlast the first release and stop
    // with the second.
    QVERIFY(Form1->heldKeys->isTimerRunning());
    release(Qt::Key_Up);
    QVERIFY(noKeyRepeats());
}

void CommandsTest::aHeldKeyBoundToBothPlayersMovesBoth() {
    GameWindows windows;
    playAtTheWindow();
    P2DownKey = 65;
    press(Qt::Key_A);
    // 216 is four steps below 136: the press and three repeats. The paddles can be compared
    // exactly, since one key moves both in the same step.
    QTRY_VERIFY(Form1->Paddle1->y() >= 216);
    QCOMPARE(Form1->Paddle2->y(), Form1->Paddle1->y());
    release(Qt::Key_A);
    QVERIFY(noKeyRepeats());
}

void CommandsTest::theDesktopsOwnRepeatsAreLeftOut() {
    GameWindows windows;
    playAtTheWindow();
    // A key as X11 sends it, with its place and time.
    const auto send = [](QEvent::Type type, quint64 time, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Q, Qt::NoModifier, 24, 0, 0, QStringLiteral("q"), autoRepeat);
        event.setTimestamp(time);
        QApplication::sendEvent(Form1, &event);
    };
    send(QEvent::KeyPress, 1000, false);
    QCOMPARE(Form1->Paddle1->y(), 116);
    // Repeats marked as such, and unmarked ones: a key-up and a key-down at one time, and a
    // key-down alone.
    for (quint64 time = 1500; time < 1700; time += 60) {
        send(QEvent::KeyRelease, time, true);
        send(QEvent::KeyPress, time, true);
        send(QEvent::KeyRelease, time + 20, false);
        send(QEvent::KeyPress, time + 20, false);
        send(QEvent::KeyPress, time + 40, false);
    }
    // sendEvent works at once and no event loop has run since the press, so the game's own repeats
    // cannot have moved the paddle: a change here would come from the events sent.
    QCOMPARE(Form1->Paddle1->y(), 116);
    // Still held: the game's own repeats go on until the real key-up.
    QTRY_VERIFY(Form1->Paddle1->y() <= 76);
    // No key-down with the same time follows this key-up, so it counts as the real one.
    send(QEvent::KeyRelease, 5000, false);
    QVERIFY(noKeyRepeats());
    // A key-down at a later time is a new press.
    send(QEvent::KeyPress, 5010, false);
    // How many repeats ran is unknown, so only the remainder is compared: 136, 116, 96 and 76 all
    // leave 16 when divided by 20.
    QCOMPARE(Form1->Paddle1->y() % 20, 16 % 20);
    send(QEvent::KeyRelease, 5020, false);
}

void CommandsTest::focusLossAndAMessageBoxStopTheRepeats_data() {
    QTest::addColumn<QString>("stop");
    QTest::newRow("another window activated") << "window";
    QTest::newRow("a dialog opened") << "dialog";
    QTest::newRow("a point's message box") << "point";
    QTest::newRow("a message box") << "message";
}

void CommandsTest::focusLossAndAMessageBoxStopTheRepeats() {
    QFETCH(QString, stop);
    GameWindows windows;
    playAtTheWindow();
    Form1->BtnStartClick();
    Form1->Timer1->setInterval(1000000); // no tick while the key is held
    press(Qt::Key_Down);
    // 196 is three steps below 136, so the key is known to be repeating before anything interrupts
    // it.
    QTRY_VERIFY(Form1->Paddle2->y() >= 196);
    // -1 means not yet recorded, as a paddle's top lies between 0 and 300. Only the cases with a
    // message box fill it in while the box is open.
    int top = -1;
    // Runs inside the box's own event loop with the key still down, so a timer left running would
    // get its chance to move the paddle during the wait. The button comes last, because it closes
    // the box.
    const auto whileOpen = [&top](QWidget* box) {
        top = Form1->Paddle2->y();
        QVERIFY(noKeyRepeats());
        waitSeveralRepeats();
        QCOMPARE(Form1->Paddle2->y(), top);
        pressButton(QStringLiteral("OK"))(box);
    };
    // The keyboard's window itself: Qt counts a window active at once while the main window it
    // stands over has the keyboard.
    if (stop == QLatin1String("window")) {
        frmhowto->show();
        frmhowto->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), frmhowto->windowHandle());
    } else if (stop == QLatin1String("dialog")) {
        Form1->MenuItem5->trigger();
        QTRY_COMPARE(QGuiApplication::focusWindow(), frmops->windowHandle());
    } else if (stop == QLatin1String("point")) {
        // A ball at 700 is past the right edge, so the next tick scores a point.
        Form1->Ball->move(700, 100);
        answerNextModal(whileOpen);
        Form1->Timer1Timer();
    } else {
        answerNextModal(whileOpen);
        ShowMessage(QStringLiteral("Hello"));
    }
    // Holds in the two window cases as well, where no answer was asked for.
    QVERIFY(allModalsAnswered());
    // The window and the dialog stay open and run no code of their own here, so the top is taken
    // once they have the keyboard.
    if (top < 0)
        top = Form1->Paddle2->y();
    QVERIFY(noKeyRepeats());
    waitSeveralRepeats();
    QCOMPARE(Form1->Paddle2->y(), top);
    // The key's release, wherever it goes, changes nothing; a new press moves again.
    release(Qt::Key_Down);
    Form1->activateWindow();
    QVERIFY(waitForTheKeyboard(Form1));
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Down);
    // The paddle may have come close to the bottom while the key was held, so the expected step is
    // cut at 300: from 296 it would be 300, not 316.
    QCOMPARE(Form1->Paddle2->y(), std::min(top + 20, 300));
    Form1->MenuItem4Click();
}

// The key handler acts while paused: a key held on as the game pauses goes on moving its paddle,
// until it is let go.
void CommandsTest::aKeyHeldThroughPauseGoesOnMoving() {
    GameWindows windows;
    playAtTheWindow();
    Form1->BtnStartClick();
    Form1->Timer1->setInterval(1000000); // no tick while the key is held
    // Starting at the top leaves room for the steps before and after the pause; a paddle already
    // at 300 could not show that it still moves.
    Form1->Paddle2->move(672, 0);
    press(Qt::Key_Down);
    QTRY_VERIFY(Form1->Paddle2->y() >= 40);
    Form1->MenuItem12->trigger();
    QCOMPARE(phase(), Phase::Paused);
    const int paused = Form1->Paddle2->y();
    // Counted from the top at the pause, so these two steps can only have been made while the game
    // was paused.
    QTRY_VERIFY(Form1->Paddle2->y() >= paused + 40);
    release(Qt::Key_Down);
    QVERIFY(noKeyRepeats());
    const int released = Form1->Paddle2->y();
    waitSeveralRepeats();
    QCOMPARE(Form1->Paddle2->y(), released);
    Form1->MenuItem4Click();
}

void CommandsTest::theGamesMessageBoxesStandOverTheMainWindow_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("a point's message box") << "point";
    QTest::newRow("a message box") << "message";
    QTest::newRow("the error report") << "error";
}

// A message box's transient parent is the main window: a Wayland compositor shows it over the
// game, as the game's own modal box.
void CommandsTest::theGamesMessageBoxesStandOverTheMainWindow() {
    QFETCH(QString, box);
    GameWindows windows;
    playAtTheWindow();
    QWindow* over = nullptr;
    // The parent is read while the box is open and before the button is pressed, since the box may
    // be gone afterwards. If the box has no native window, over stays null and the last comparison
    // fails.
    answerNextModal([&over](QWidget* shown) {
        if (shown->windowHandle())
            over = shown->windowHandle()->transientParent();
        pressButton(QStringLiteral("OK"))(shown);
    });
    if (box == QLatin1String("point")) {
        Form1->BtnStartClick();
        Form1->Ball->move(700, 100);
        Form1->Timer1Timer();
    } else if (box == QLatin1String("message")) {
        ShowMessage(QStringLiteral("Hello"));
    } else {
        reportError(QStringLiteral("Hello"));
    }
    QVERIFY(allModalsAnswered());
    QCOMPARE(over, Form1->windowHandle());
}

void CommandsTest::aQuickPressMovesOnceAndAKeyUpAloneNothing() {
    GameWindows windows;
    playAtTheWindow();
    QTest::keyClick(Form1->windowHandle(), Qt::Key_A);
    QCOMPARE(Form1->Paddle1->y(), 156);
    QVERIFY(noKeyRepeats());
    waitSeveralRepeats();
    QCOMPARE(Form1->Paddle1->y(), 156);
    // Neither key is held at this point, so these releases have nothing to take out of the list
    // and must not start the timer.
    release(Qt::Key_Up);
    release(Qt::Key_A);
    QVERIFY(noKeyRepeats());
    // An unbound key, held, runs no timer.
    press(Qt::Key_Z);
    QVERIFY(noKeyRepeats());
    release(Qt::Key_Z);
    QCOMPARE(Form1->Paddle1->y(), 156);
    QCOMPARE(Form1->Paddle2->y(), 136);
}

void CommandsTest::playRightAfterStartUpServesLevel() {
    GameWindows windows;
    // Called directly after the windows are made, with no level chosen, to catch the first serve
    // in its starting state.
    Form1->BtnStartClick();
    QCOMPARE(int(Vertical), 0);
    QVERIFY(Horizontal == 20 || Horizontal == -20);
    // Play! already moves the ball by one step from its place at 343, 180, so it stands at 363 or
    // 323, still at height 180.
    QCOMPARE(Form1->Ball->pos(), QPoint(343 + Horizontal, 180));
    QCOMPARE(phase(), Phase::Rally);
    Form1->MenuItem4Click();
}

void CommandsTest::playDrawsTheVerticalStepFromTheLevelsRange_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    // Each range has as many values as the level's VerticalLev, halved around zero: 10 gives -5 to
    // 4, 22 gives -11 to 10 and 40 gives -20 to 19. The upper end is one short because zero is
    // among the values.
    QTest::newRow("Beginner") << 1 << -5 << 4;
    QTest::newRow("Intermediant") << 2 << -11 << 10;
    QTest::newRow("Expert") << 3 << -20 << 19;
}

void CommandsTest::playDrawsTheVerticalStepFromTheLevelsRange() {
    QFETCH(int, level);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    GameWindows windows;
    Form1->applyLevel(level);
    QSet<int> seen;
    int left = 0;
    // Even Expert's 40 values come up about 50 times each in 2000 serves, so a value that is never
    // seen points to a wrong range and not to chance.
    for (int i = 0; i < 2000; ++i) {
        // New Game puts the ball back to 343, 180; otherwise the position checked below would add
        // up over the serves.
        Form1->MenuItem4Click();
        Form1->BtnStartClick();
        seen.insert(Vertical);
        left += Horizontal < 0;
        QCOMPARE(Form1->Ball->pos(), QPoint(343 + Horizontal, 180 + Vertical));
    }
    Form1->MenuItem4Click();
    QCOMPARE(*std::min_element(seen.begin(), seen.end()), lowest);
    QCOMPARE(*std::max_element(seen.begin(), seen.end()), highest);
    // With both ends already checked, the count shows that no value between them is left out: 19 +
    // 20 + 1 = 40 for Expert.
    QCOMPARE(int(seen.size()), highest - lowest + 1);
    // About 1000 serves should go to each side; a fair draw strays by some 22, so a miss by 200
    // means a biased one.
    QVERIFY(left > 800 && left < 1200);
}

void CommandsTest::phasesFollowPlayPauseAPointAndNewGame() {
    GameWindows windows;
    QCOMPARE(phase(), Phase::BetweenRallies);
    QVERIFY(!Form1->MenuItem12->isEnabled());
    Form1->BtnStart->click();
    QCOMPARE(phase(), Phase::Rally);
    Form1->MenuItem12->trigger();
    QCOMPARE(phase(), Phase::Paused);
    Form1->MenuItem12->trigger();
    QCOMPARE(phase(), Phase::Rally);
    Form1->Ball->move(-17, 100);
    answerNextModal(pressButton(QStringLiteral("OK")));
    Form1->Timer1Timer();
    QCOMPARE(phase(), Phase::BetweenRallies);
    QVERIFY(!Form1->MenuItem12->isEnabled());

    // New Game while paused: Pause stays enabled, unchecked; Pause then resumes the old steps.
    Form1->BtnStart->click();
    Form1->MenuItem12->trigger();
    // Kept from the rally before New Game, to show below that the ball leaves the centre with the
    // old step.
    const int horizontal = Horizontal;
    Form1->MenuItem4->trigger();
    QCOMPARE(phase(), Phase::BetweenRallies);
    QVERIFY(Form1->MenuItem12->isEnabled());
    Form1->MenuItem12->trigger();
    QVERIFY(Form1->MenuItem12->isChecked());
    QVERIFY(Form1->Timer1->isActive());
    // Play! stays enabled while the timer runs, a mix for which phase() gives Other, so the
    // controls are checked one by one.
    QVERIFY(Form1->BtnStart->isEnabled());
    Form1->Timer1Timer();
    QCOMPARE(Form1->Ball->x(), 343 + horizontal);
    Form1->MenuItem4->trigger();
}

void CommandsTest::newGameResetsTheCountersButKeepsASpedUpInterval() {
    GameWindows windows;
    Form1->MenuItem10->trigger();
    // 45 is below Expert's own interval of 50, as if the game had sped up.
    Form1->Timer1->setInterval(45);
    P1Score = 3;
    P2Score = 4;
    SecsPlayed = 77;
    FractionSec = 12;
    Form1->LblP1Score->setText(QStringLiteral("3"));
    Form1->LblTimeUsed->setText(QStringLiteral("77"));
    Form1->Paddle1->move(0, 20);
    Horizontal = 20;
    Vertical = 7;
    Form1->MenuItem4->trigger();
    // The counters were set to 3, 4, 77 and 12 above, so a sum of 0 shows that they were cleared.
    QCOMPARE(P1Score + P2Score + int(SecsPlayed) + FractionSec, 0);
    for (QLabel* label : {Form1->LblP1Score, Form1->LblP2Score, Form1->LblTimeUsed})
        QCOMPARE(label->text(), QStringLiteral("0"));
    QCOMPARE(Form1->Timer1->interval(), 45);
    QCOMPARE(int(VerticalLev), 40);
    QVERIFY(Form1->MenuItem10->isChecked());
    // Paddles and steps are left as they were; only the ball goes back to its place.
    QCOMPARE(Form1->Paddle1->y(), 20);
    QCOMPARE(int(Horizontal), 20);
    QCOMPARE(int(Vertical), 7);
    QCOMPARE(Form1->Ball->pos(), QPoint(343, 180));
    // Choosing the level again, even the one in force, is what brings the interval back from 45 to
    // 50.
    Form1->MenuItem10->trigger();
    QCOMPARE(Form1->Timer1->interval(), 50);
}

void CommandsTest::theLevelInForceLeavesARunningRallysNextTickWhereItWas_data() {
    QTest::addColumn<int>("level");
    QTest::newRow("Beginner") << 1;
    QTest::newRow("Intermediant") << 2;
    QTest::newRow("Expert") << 3;
}

void CommandsTest::theLevelInForceLeavesARunningRallysNextTickWhereItWas() {
    // Setting the same interval again would restart the timer: the next tick up to an interval
    // late.
    QFETCH(int, level);
    GameWindows windows;
    // The items are listed by level, Beginner, Intermediant and Expert, since their own numbers do
    // not follow that order.
    QAction* item = std::array{Form1->MenuItem11, Form1->MenuItem9, Form1->MenuItem10}[level - 1];
    item->trigger();
    Form1->BtnStart->click();
    // Sleeps without running the event loop, so no tick can come in between. At Beginner about 90
    // of the 100 ms remain, and a restarted timer would show about 100 again.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int before = Form1->Timer1->remainingTime();
    // Makes sure that time has been used up; with a full interval left, a restart could not be
    // noticed.
    QVERIFY(before < Form1->Timer1->interval());
    item->trigger();
    QVERIFY(Form1->Timer1->isActive());
    QVERIFY2(Form1->Timer1->remainingTime() <= before,
             qPrintable(QStringLiteral("%1 ms to the next tick, %2 before")
                            .arg(Form1->Timer1->remainingTime())
                            .arg(before)));
    Form1->MenuItem4->trigger();
}

void CommandsTest::aLevelWhilePausedKeepsTheGamePaused() {
    GameWindows windows;
    Form1->BtnStart->click();
    Form1->MenuItem12->trigger();
    struct Row {
        QAction* item;
        int interval, verticalLevel;
    };
    // Beginner comes last because the check after the loop chooses it again while it is the one in
    // force.
    for (const Row& row : {Row{Form1->MenuItem9, 75, 22}, Row{Form1->MenuItem10, 50, 40},
                           Row{Form1->MenuItem11, 100, 10}}) {
        row.item->trigger();
        QCOMPARE(Form1->Timer1->interval(), row.interval);
        QCOMPARE(int(VerticalLev), row.verticalLevel);
        QCOMPARE(phase(), Phase::Paused);
        int checked = 0;
        for (QAction* level : {Form1->MenuItem11, Form1->MenuItem9, Form1->MenuItem10})
            checked += level->isChecked();
        // Exactly one level may be checked, so choosing one has to clear the one before it.
        QCOMPARE(checked, 1);
        QVERIFY(row.item->isChecked());
    }
    // Choosing the checked level again keeps it checked.
    Form1->MenuItem11->trigger();
    // A checkable action on its own would be switched off by a second trigger.
    QVERIFY(Form1->MenuItem11->isChecked());
    Form1->MenuItem4->trigger();
}

void CommandsTest::menuCommandsShowTheOtherWindowsModeless() {
    GameWindows windows;
    Form1->show();
    Form1->BtnStart->click();
    const std::pair<QAction*, QWidget*> commands[] = {
        {Form1->MenuItem5, frmops}, {Form1->MenuItem6, frmhowto}, {Form1->MenuItem7, Form2}};
    for (const auto& [item, window] : commands) {
        item->trigger();
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
    // The rally started above goes on while the other windows are open, as none of them is modal.
    QVERIFY(Form1->Timer1->isActive());
    QVERIFY(!Form1->MenuItem16->isVisible());
    QVERIFY(!Form1->MenuItem16->isEnabled());
    Form1->MenuItem4->trigger();
}

void CommandsTest::clickingTheWindowChangesNothing() {
    GameWindows windows;
    Form1->show();
    // One click goes to the window and one to the playing area, with different buttons; neither
    // may serve the ball.
    QTest::mouseClick(Form1, Qt::LeftButton, {}, QPoint(344, 200));
    QTest::mouseClick(Form1->PnlPlayingArea, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(phase(), Phase::BetweenRallies);
    QCOMPARE(Form1->Ball->pos(), QPoint(343, 180));
    QCOMPARE(Form1->Paddle1->pos(), QPoint(0, 136));
}

void CommandsTest::exitClosesTheMainWindow() {
    GameWindows windows;
    Form1->show();
    // The game is left in the middle of a rally, where a question before closing would show up as
    // a modal window in the last check.
    Form1->BtnStart->click();
    Form1->MenuItem13->trigger();
    QVERIFY(!Form1->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Makes the application object and runs the slots. The include after it is needed because a class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(CommandsTest)
#include "tavorin.moc"
