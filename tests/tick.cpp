// Tests of the game tick: computer paddles, the clock, exits, bounces, hits and the move.
// SPDX-License-Identifier: MIT
#include "testsupport.h"
#include "ticktables.h"

#include "game/tavorin.h"
#include "logic/rules.h"
#include "options/uops.h"
#include "widgets/showmessage.h"

#include <QMessageBox>
#include <QtTest>

// Puts globals and controls into an exact state, calls Form1->Timer1Timer() directly and compares
// the ball, steps, paddles, clock and scores with worked-out values. Each row or pass gets its own
// GameWindows, so no state carries over. A tick that scores opens a modal box and returns only
// once it is closed, so answerNextModal must come before that tick. Two tests let the real timer
// run through the event loop instead.
class TickTest : public QObject {
    Q_OBJECT

private slots:
    void ballExitsBounceAndHitAtTheExactLines_data();
    void ballExitsBounceAndHitAtTheExactLines();
    void computerPaddlesFollowTheBallByTheirReactionLines_data();
    void computerPaddlesFollowTheBallByTheirReactionLines();
    void everyTenthSecondSpeedsTheGameUp_data();
    void everyTenthSecondSpeedsTheGameUp();
    void aSecondIsTwentyTicksAndTheClockRunsBeforeAPoint();
    void bounceRandomisationStaysInItsRangeAndWraps_data();
    void bounceRandomisationStaysInItsRangeAndWraps();
    void aPointEndsTheRallyWithTheScorersName();
    void theRunningTimerMovesTheBallUntilAPoint();
    void theGameGoesOnWhileAModalBoxIsOpen();
    void computerControlTickedInOptionsActsAtTheNextTickEvenAfterCancel();
};

// A tick judges the ball where it stands and then moves it: at y 342 a step of 3 takes it to 345,
// and only the next tick reverses it. The right exit compares the ball's left edge with the area's
// width of 686; the lower edge is at 343, the area's 360 less the ball's 17.
void TickTest::ballExitsBounceAndHitAtTheExactLines_data() {
    QTest::addColumn<QPoint>("ball");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QPoint>("ballAfter");
    QTest::addColumn<int>("horizontalAfter");
    QTest::addColumn<int>("verticalAfter");
    QTest::addColumn<int>("scorer"); // 0: nobody
    // Steps of 1 to 3 keep their size through the bounce randomisation, so the rows are exact.
    QTest::newRow("left at -16 is still in")
        << QPoint(-16, 100) << -3 << 1 << QPoint(-19, 101) << -3 << 1 << 0;
    QTest::newRow("left at -17 scores for player 2")
        << QPoint(-17, 100) << -3 << 1 << QPoint(343, 180) << -3 << 1 << 2;
    QTest::newRow("right at 685 is still in")
        << QPoint(685, 100) << 3 << 1 << QPoint(688, 101) << 3 << 1 << 0;
    QTest::newRow("right at 686 scores for player 1")
        << QPoint(686, 100) << 3 << 1 << QPoint(343, 180) << 3 << 1 << 1;
    QTest::newRow("top 0 bounces") << QPoint(300, 0) << 2 << -3 << QPoint(302, 3) << 2 << 3 << 0;
    QTest::newRow("top 343 bounces")
        << QPoint(300, 343) << 2 << 3 << QPoint(302, 340) << 2 << -3 << 0;
    QTest::newRow("top 342 does not")
        << QPoint(300, 342) << 2 << 3 << QPoint(302, 345) << 2 << 3 << 0;
    QTest::newRow("still beyond the edge reverses again")
        << QPoint(300, 345) << 2 << -3 << QPoint(302, 348) << 2 << 3 << 0;
    QTest::newRow("edge keeps a leftward step")
        << QPoint(300, 0) << -2 << -3 << QPoint(298, 3) << -2 << 3 << 0;
    QTest::newRow("left hit at 26") << QPoint(26, 150) << -3 << 2 << QPoint(29, 152) << 3 << 2 << 0;
    QTest::newRow("no left hit at 27")
        << QPoint(27, 150) << -3 << 2 << QPoint(24, 152) << -3 << 2 << 0;
    QTest::newRow("right hit at 644")
        << QPoint(644, 150) << 3 << -1 << QPoint(641, 149) << -3 << -1 << 0;
    QTest::newRow("no right hit at 643")
        << QPoint(643, 150) << 3 << -1 << QPoint(646, 149) << 3 << -1 << 0;
    // The paddle covers y 136 to 196, both ends included, and the ball's top edge alone is
    // compared: at 135 it passes, though its 17 rows overlap the paddle.
    QTest::newRow("top edge above the paddle passes")
        << QPoint(20, 135) << -3 << 0 << QPoint(17, 135) << -3 << 0 << 0;
    QTest::newRow("paddle's bottom edge still hits")
        << QPoint(20, 196) << -3 << 0 << QPoint(23, 196) << 3 << 0 << 0;
    // A hit needs an x of 26 or less, not a crossing of 26 in this tick, so a ball already at 5
    // turns round too.
    QTest::newRow("behind the paddle's face still sent back")
        << QPoint(5, 150) << -3 << 1 << QPoint(8, 151) << 3 << 1 << 0;
    // A step that moves away from the wall or paddle is reversed as it is, never randomised.
    QTest::newRow("edge keeps a leftward -20")
        << QPoint(300, 0) << -20 << -3 << QPoint(280, 3) << -20 << 3 << 0;
    QTest::newRow("left paddle keeps an upward -20")
        << QPoint(20, 150) << -3 << -20 << QPoint(23, 130) << 3 << -20 << 0;
    QTest::newRow("right paddle keeps an upward -20")
        << QPoint(644, 150) << 3 << -20 << QPoint(641, 130) << -3 << -20 << 0;
    QTest::newRow("a level ball stays level")
        << QPoint(300, 100) << 3 << 0 << QPoint(303, 100) << 3 << 0 << 0;
}

void TickTest::ballExitsBounceAndHitAtTheExactLines() {
    QFETCH(QPoint, ball);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QPoint, ballAfter);
    QFETCH(int, horizontalAfter);
    QFETCH(int, verticalAfter);
    QFETCH(int, scorer);
    GameWindows windows;
    Form1->Ball->move(ball);
    Horizontal = std::int8_t(horizontal);
    Vertical = std::int8_t(vertical);
    // The timer runs so that a point can be seen to stop it; at 100 seconds it adds no tick of its
    // own.
    Form1->Timer1->start(100000);
    QString message;
    if (scorer)
        answerNextModal(pressButton(QStringLiteral("OK"), &message));
    Form1->Timer1Timer();
    QVERIFY(allModalsAnswered());
    QCOMPARE(Form1->Ball->pos(), ballAfter);
    QCOMPARE(int(Horizontal), horizontalAfter);
    QCOMPARE(int(Vertical), verticalAfter);
    QCOMPARE(P1Score, scorer == 1 ? 1 : 0);
    QCOMPARE(P2Score, scorer == 2 ? 1 : 0);
    QCOMPARE(Form1->Timer1->isActive(), scorer == 0);
    if (scorer)
        QCOMPARE(message, QStringLiteral("Player %1 Scores!").arg(scorer));
}

void TickTest::computerPaddlesFollowTheBallByTheirReactionLines_data() {
    computerPaddleRows();
}

void TickTest::computerPaddlesFollowTheBallByTheirReactionLines() {
    QFETCH(bool, right);
    QFETCH(int, skill);
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(QPoint, ball);
    QFETCH(int, topAfter);
    // Both paddles stand at the row's top; the other side's paddle, and either paddle while its
    // box is not ticked, stays there.
    for (const bool computer : {false, true}) {
        GameWindows windows;
        (right ? frmops->P2Auto : frmops->P1Auto)->setChecked(computer);
        (right ? frmops->P2IQ : frmops->P1IQ)->setPosition(skill);
        for (Shape* paddle : {Form1->Paddle1, Form1->Paddle2}) {
            // Height decides where the ball counts as below: a left paddle of 12 at 136 goes up 20
            // to 116 for a ball at 129, then finds it below its new bottom of 128 and steps back
            // to 136.
            paddle->resize(14, height);
            paddle->move(paddle->x(), top);
        }
        Form1->Ball->move(ball);
        Form1->Timer1Timer();
        QCOMPARE((right ? Form1->Paddle2 : Form1->Paddle1)->y(), computer ? topAfter : top);
        QCOMPARE((right ? Form1->Paddle1 : Form1->Paddle2)->y(), top);
    }
}

void TickTest::everyTenthSecondSpeedsTheGameUp_data() {
    speedUpRows();
}

// The vertical step grows by 2 away from zero, 0 counting as negative, and wraps at 8 bits: 127
// becomes 129, stored as -127. The interval loses 5 ms from 7 up and stays at 5 and 6.
void TickTest::everyTenthSecondSpeedsTheGameUp() {
    QFETCH(int, vertical);
    QFETCH(int, interval);
    QFETCH(int, verticalAfter);
    QFETCH(int, intervalAfter);
    GameWindows windows;
    Form1->Ball->move(300, 100);
    Horizontal = 0;
    Vertical = std::int8_t(vertical);
    Form1->Timer1->setInterval(interval);
    FractionSec = 19;
    SecsPlayed = 9;
    Form1->Timer1Timer();
    QCOMPARE(int(Vertical), verticalAfter);
    QCOMPARE(Form1->Timer1->interval(), intervalAfter);
    QCOMPARE(SecsPlayed, 10u);
    QCOMPARE(Form1->LblTimeUsed->text(), QStringLiteral("10"));
    // The clock never touches the horizontal step.
    QCOMPARE(int(Horizontal), 0);
}

void TickTest::aSecondIsTwentyTicksAndTheClockRunsBeforeAPoint() {
    GameWindows windows;
    Form1->Ball->move(300, 100);
    for (int tick = 1; tick <= 19; ++tick)
        Form1->Timer1Timer();
    QCOMPARE(int(FractionSec), 19);
    QCOMPARE(Form1->LblTimeUsed->text(), QStringLiteral("0"));
    // The 20th tick now completes the tenth second with the ball already past the left exit. The
    // vertical step must still go from 4 to 6 and the label to 10, which shows that the clock is
    // handled even when the same tick scores.
    SecsPlayed = 9;
    Vertical = 4;
    Form1->Ball->move(-17, 100);
    answerNextModal(pressButton(QStringLiteral("OK")));
    Form1->Timer1Timer();
    QVERIFY(allModalsAnswered());
    QCOMPARE(int(FractionSec), 0);
    QCOMPARE(Form1->LblTimeUsed->text(), QStringLiteral("10"));
    QCOMPARE(int(Vertical), 6);
    QCOMPARE(P2Score, 1);
}

void TickTest::bounceRandomisationStaysInItsRangeAndWraps_data() {
    bounceRangeRows();
}

// Draw 0 gives the lowest value and draw half(step) - 1 the highest: a step of 10 has draws 0 to 4
// for 8 to 12. For 126 the top is 157, which wraps to -99. A step of 1 has a half of 0, so draw 0
// stands for both ends.
void TickTest::bounceRandomisationStaysInItsRangeAndWraps() {
    QFETCH(int, step);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QCOMPARE(int(randomisedStep(std::int8_t(step), 0)), int(wrap8(lowest)));
    QCOMPARE(int(randomisedStep(std::int8_t(step), half(step) > 0 ? half(step) - 1 : 0)),
             int(wrap8(highest)));
    QSet<int> possible;
    for (int draw = 0; draw < std::max(half(step), 1); ++draw)
        possible.insert(randomisedStep(std::int8_t(step), draw));
    // Through the tick: a paddle hit randomises a downward vertical step, an edge a rightward
    // horizontal one, each over its whole range, both ends included.
    GameWindows windows;
    QSet<int> afterPaddle, afterEdge;
    // A step of 126 has 63 outcomes; if the draws are even, 1000 rounds miss a given one about
    // once in nine million runs. Far fewer rounds would make the set comparisons fail by chance.
    for (int i = 0; i < 1000; ++i) {
        Form1->Ball->move(20, 150);
        Horizontal = -3;
        Vertical = std::int8_t(step);
        Form1->Timer1Timer();
        QCOMPARE(Form1->Ball->y() - 150, int(Vertical));
        QCOMPARE(I50, half(step));
        afterPaddle.insert(Vertical);

        // Keep this the second of two ticks a round. The clock runs on, and its tenth seconds fall
        // on ticks 200, 400 and so on, which are even and so hit this tick, where the vertical
        // step is not compared. On the paddle tick a speed-up would upset the range.
        Form1->Ball->move(300, 0);
        Horizontal = std::int8_t(step);
        Vertical = -1;
        Form1->Timer1Timer();
        QCOMPARE(Form1->Ball->x() - 300, int(Horizontal));
        QCOMPARE(I50, half(step));
        afterEdge.insert(Horizontal);
    }
    QCOMPARE(afterPaddle, possible);
    QCOMPARE(afterEdge, possible);
}

void TickTest::aPointEndsTheRallyWithTheScorersName() {
    GameWindows windows;
    frmops->P2Name->setText(QStringLiteral("<i>Eve</i>"));
    frmops->P1Name->setText(QString());
    Form1->BtnStartClick();
    Form1->Ball->move(-17, 40);
    bool timerStoppedBeforeTheMessage = false;
    bool playEnabledBeforeTheMessage = false;
    bool shownAsTyped = false;
    QString eves;
    // Recorded while the box is open: after the tick has returned, nothing would tell whether the
    // timer stopped and BtnStart was enabled before the message or after it.
    answerNextModal([&](QWidget* box) {
        timerStoppedBeforeTheMessage = !Form1->Timer1->isActive();
        playEnabledBeforeTheMessage = Form1->BtnStart->isEnabled();
        auto* messageBox = qobject_cast<QMessageBox*>(box);
        // Left to itself QMessageBox guesses the format and would draw the tags as italics.
        shownAsTyped = messageBox && messageBox->textFormat() == Qt::PlainText;
        pressButton(QStringLiteral("OK"), &eves)(box);
    });
    Form1->Timer1Timer();
    QVERIFY(allModalsAnswered());
    QVERIFY(timerStoppedBeforeTheMessage);
    QVERIFY(playEnabledBeforeTheMessage);
    // A name that looks like markup is shown as typed.
    QCOMPARE(eves, QStringLiteral("<i>Eve</i> Scores!"));
    QVERIFY(shownAsTyped);
    QCOMPARE(Form1->LblP2Score->text(), QStringLiteral("1"));
    QVERIFY(!Form1->MenuItem12->isEnabled());
    QCOMPARE(Form1->Ball->pos(), QPoint(343, 180));
    // An empty name still gives the message with its leading blank.
    QString message;
    answerNextModal(pressButton(QStringLiteral("OK"), &message));
    Form1->BtnStartClick();
    Form1->Ball->move(700, 40);
    Form1->Timer1Timer();
    QVERIFY(allModalsAnswered());
    QCOMPARE(message, QStringLiteral(" Scores!"));
    QCOMPARE(P1Score, 1);
    QCOMPARE(Form1->LblP1Score->text(), QStringLiteral("1"));
}

void TickTest::theRunningTimerMovesTheBallUntilAPoint() {
    GameWindows windows;
    Form1->show();
    Form1->Ball->move(100, 20); // level and above the paddles: straight to an exit
    Form1->Timer1->setInterval(5);
    QString message;
    answerNextModal(pressButton(QStringLiteral("OK"), &message));
    Form1->BtnStartClick();
    // Checked before this test enters the event loop: the ball has to have moved when
    // BtnStartClick returns.
    QVERIFY(Form1->Ball->x() != 100);
    // Either side may score, so the sum is awaited. It can reach 1 while the box is still open,
    // hence the second wait.
    QTRY_VERIFY_WITH_TIMEOUT(P1Score + P2Score == 1, 20000);
    QTRY_VERIFY(allModalsAnswered());
    QVERIFY(message.endsWith(QStringLiteral(" Scores!")));
    QVERIFY(!Form1->Timer1->isActive());
    QCOMPARE(Form1->Ball->pos(), QPoint(343, 180));
}

void TickTest::theGameGoesOnWhileAModalBoxIsOpen() {
    GameWindows windows;
    Form1->show();
    Form1->Timer1->setInterval(5);
    Form1->BtnStartClick();
    Horizontal = 1; // a slow ball stays in play while the box is open
    bool ticksWhileOpen = false;
    answerNextModal([&](QWidget* box) {
        // FractionSec counts 0 to 19, so ticks show as a rise of 3 or, across a second's end, as a
        // fall: from 18 it goes to 19 and then 0.
        const int before = FractionSec;
        ticksWhileOpen =
            QTest::qWaitFor([&] { return FractionSec >= before + 3 || FractionSec < before; });
        pressButton(QStringLiteral("OK"))(box);
    });
    ShowMessage(QStringLiteral("A box of another handler"));
    QVERIFY(allModalsAnswered());
    QVERIFY(ticksWhileOpen);
    Form1->MenuItem4Click();
}

void TickTest::computerControlTickedInOptionsActsAtTheNextTickEvenAfterCancel() {
    GameWindows windows;
    Form1->MenuItem5->trigger();
    QTest::mouseClick(frmops->P1Auto, Qt::LeftButton);
    QTest::mouseClick(frmops->BitBtn1, Qt::LeftButton);
    QVERIFY(!frmops->isVisible());
    Form1->Ball->move(100, 40);
    Form1->Timer1Timer();
    // One step of 20 up from the laid-out 136, as the ball at 40 is above the paddle. Had
    // cancelling cleared the box, it would still be at 136.
    QCOMPARE(Form1->Paddle1->y(), 116);
}

QTEST_MAIN(TickTest)
#include "tick.moc"
