// Tests of the game tick: computer paddles, the clock, exits, bounces, hits and the move.
// SPDX-License-Identifier: MIT
#include "testsupport.h"
#include "ticktables.h"

#include "game/rules.h"
#include "game/tavorin.h"
#include "options/uops.h"
#include "platform/circleshape.h"
#include "platform/colorbar.h"
#include "platform/showmessage.h"

#include <QFrame>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <functional>

namespace {

// What the screen shows of the widget's rectangle, once every pending repaint has been done.
QImage onScreen(QWidget* widget) {
    QCoreApplication::processEvents();
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The ball as the game has always drawn it: a circle alone over what Qt paints beneath, the
// corners left to the widgets under it.
class RoundBall : public QWidget {
public:
    explicit RoundBall(const CircleShape* ball) : QWidget(ball->parentWidget()), ball_(ball) {
        setAttribute(Qt::WA_TranslucentBackground);
        setGeometry(ball->geometry());
        stackUnder(const_cast<CircleShape*>(ball));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(toQColor(ball_->brushColor(), Qt::white));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    const CircleShape* ball_;
};

// The first pixel, outside the ignored places, where two pictures of one size differ: "x, y is
// shown, not expected", or empty when none does.
QString firstDifference(const QImage& shown, const QImage& expected,
                        const std::function<bool(QPoint)>& ignored = {}) {
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint pixel(x, y);
            if (shown.pixel(pixel) != expected.pixel(pixel) && !(ignored && ignored(pixel)))
                return QStringLiteral("%1, %2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(shown.pixel(pixel), 8, 16)
                    .arg(expected.pixel(pixel), 8, 16);
        }
    }
    return {};
}

// Compares the area as shown with the shape over it, and as shown with the round ball in its place.
void compareWithTheRoundBall(CircleShape* ball, QWidget* area) {
    const QImage drawn = onScreen(area);
    QImage expected;
    {
        RoundBall round(ball);
        round.show();
        ball->hide();
        expected = onScreen(area);
    }
    ball->show();
    QCOMPARE(drawn.size(), area->size());
    const QString difference = firstDifference(drawn, expected);
    if (!difference.isEmpty())
        QFAIL(qPrintable(QStringLiteral("the area's pixel %1").arg(difference)));
}

} // namespace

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
    void theBallIsDrawnRoundOverWhatLiesBeneath_data();
    void theBallIsDrawnRoundOverWhatLiesBeneath();
    void theBallPreviewIsDrawnRoundOverItsPage();
    void aPaddleOfNoColourShowsTheAreaBeneathWhereverItSteps();
    void theAreaKeepsItsBorderWhereverTheBallPasses();
};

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
    QTest::newRow("top edge above the paddle passes")
        << QPoint(20, 135) << -3 << 0 << QPoint(17, 135) << -3 << 0 << 0;
    QTest::newRow("paddle's bottom edge still hits")
        << QPoint(20, 196) << -3 << 0 << QPoint(23, 196) << 3 << 0 << 0;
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
        for (QWidget* paddle : {Form1->Paddle1, Form1->Paddle2}) {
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
    for (int i = 0; i < 1000; ++i) {
        Form1->Ball->move(20, 150);
        Horizontal = -3;
        Vertical = std::int8_t(step);
        Form1->Timer1Timer();
        QCOMPARE(Form1->Ball->y() - 150, int(Vertical));
        QCOMPARE(I50, half(step));
        afterPaddle.insert(Vertical);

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
    answerNextModal([&](QWidget* box) {
        timerStoppedBeforeTheMessage = !Form1->Timer1->isActive();
        playEnabledBeforeTheMessage = Form1->BtnStart->isEnabled();
        auto* messageBox = qobject_cast<QMessageBox*>(box);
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
    QVERIFY(Form1->Ball->x() != 100);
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
    QCOMPARE(Form1->Paddle1->y(), 116);
}

void TickTest::theBallIsDrawnRoundOverWhatLiesBeneath_data() {
    QTest::addColumn<QPoint>("from");   // where the ball is first drawn
    QTest::addColumn<QPoint>("ball");   // where it then stands
    QTest::addColumn<int>("paddleTop"); // Paddle1's top, set after the first drawing
    QTest::addColumn<int>("paddleColour");
    QTest::addColumn<int>("ballColour");
    const QPoint centre(343, 180);
    QTest::newRow("in the open") << centre << centre << 136 << int(clLime) << int(clAqua);
    QTest::newRow("over paddle 1") << centre << QPoint(5, 140) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a corner over paddle 1's end")
        << centre << QPoint(8, 127) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("over paddle 2")
        << centre << QPoint(662, 190) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("over the top border")
        << centre << QPoint(300, -3) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("over the bottom border")
        << centre << QPoint(300, 350) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("half out over the left border")
        << centre << QPoint(-9, 60) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("half out over the right border")
        << centre << QPoint(677, 60) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("over a paddle in the corner")
        << centre << QPoint(-3, -4) << 0 << int(clLime) << int(clAqua);
    QTest::newRow("over a paddle of no colour")
        << centre << QPoint(5, 140) << 136 << int(clNone) << int(clAqua);
    QTest::newRow("of no colour over a paddle")
        << centre << QPoint(5, 140) << 136 << int(clLime) << int(clNone);
    QTest::newRow("a step in the open")
        << QPoint(100, 100) << QPoint(120, 95) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a step from the open onto the border")
        << QPoint(300, 10) << QPoint(320, -2) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a step from the border into the open")
        << QPoint(300, -2) << QPoint(320, 10) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a step off a paddle")
        << QPoint(5, 140) << QPoint(25, 150) << 136 << int(clLime) << int(clRed);
    QTest::newRow("a step onto a paddle")
        << QPoint(25, 150) << QPoint(5, 140) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a small step along a paddle")
        << QPoint(6, 140) << QPoint(7, 141) << 136 << int(clLime) << int(clAqua);
    QTest::newRow("a paddle steps away under the ball")
        << QPoint(5, 140) << QPoint(5, 140) << 156 << int(clLime) << int(clAqua);
    QTest::newRow("a paddle steps under the ball")
        << QPoint(5, 120) << QPoint(5, 120) << 116 << int(clLime) << int(clAqua);
}

// The ball paints its own corners; they must show exactly what the round ball always left to be
// seen there, after every step of the ball or of a paddle.
void TickTest::theBallIsDrawnRoundOverWhatLiesBeneath() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, ball);
    QFETCH(int, paddleTop);
    QFETCH(int, paddleColour);
    QFETCH(int, ballColour);
    GameWindows windows;
    Form1->Paddle1->setColor(TColor(paddleColour));
    Form1->Ball->setBrushColor(TColor(ballColour));
    Form1->Ball->move(from);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    onScreen(Form1->PnlPlayingArea);
    Form1->Paddle1->move(0, paddleTop);
    Form1->Ball->move(ball);
    compareWithTheRoundBall(Form1->Ball, Form1->PnlPlayingArea);
    // So that Qt repaints only the ball's old and new place, not the area beneath it.
    QVERIFY(Form1->Ball->testAttribute(Qt::WA_OpaquePaintEvent));
}

// The preview in the Options dialog stands on a tab's page, drawn by the tab widget beneath.
void TickTest::theBallPreviewIsDrawnRoundOverItsPage() {
    GameWindows windows;
    frmops->Notebook1->setCurrentWidget(frmops->Page3);
    frmops->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmops));
    compareWithTheRoundBall(frmops->TestBall, frmops->Page3);
    frmops->TestBall->setBrushColor(clNone);
    compareWithTheRoundBall(frmops->TestBall, frmops->Page3);
}

// A paddle of a solid colour hides what lies beneath and Qt may move its pixels; one of no colour
// must show the playing area through, after every step too.
void TickTest::aPaddleOfNoColourShowsTheAreaBeneathWhereverItSteps() {
    GameWindows windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    onScreen(Form1->PnlPlayingArea);
    Form1->Paddle1->setColor(clNone);
    for (const int top : {136, 156, 116}) {
        Form1->Paddle1->move(0, top);
        const QImage shown = onScreen(Form1->PnlPlayingArea);
        Form1->Paddle1->hide();
        const QImage without = onScreen(Form1->PnlPlayingArea);
        Form1->Paddle1->show();
        QCOMPARE(shown, without);
    }
}

QTEST_MAIN(TickTest)
// The playing area's border and ground, wherever the ball has passed over them or inside them,
// are what a plain panel of the same frame shows: compared pixel by pixel outside the ball and the
// paddles.
void TickTest::theAreaKeepsItsBorderWhereverTheBallPasses() {
    GameWindows windows;
    QFrame* area = Form1->PnlPlayingArea;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QFrame panel;
    panel.setFrameShape(area->frameShape());
    panel.setFrameShadow(area->frameShadow());
    panel.setLineWidth(area->lineWidth());
    panel.setMidLineWidth(area->midLineWidth());
    panel.setPalette(Form1->palette());
    panel.resize(area->size());
    const QImage expected = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Over the top border, the left border above the paddle, the bottom border, then steps in
    // the open area; each time compared where it has just been.
    for (const QPoint place : {QPoint(300, -6), QPoint(300, 100), QPoint(-4, 40), QPoint(40, 40),
                               QPoint(500, 350), QPoint(500, 300), QPoint(520, 280)}) {
        onScreen(area);
        Form1->Ball->move(place);
        const QImage shown = onScreen(area);
        QCOMPARE(shown.size(), expected.size());
        const QString difference = firstDifference(shown, expected, [](QPoint pixel) {
            return Form1->Ball->geometry().contains(pixel) ||
                   Form1->Paddle1->geometry().contains(pixel) ||
                   Form1->Paddle2->geometry().contains(pixel);
        });
        if (!difference.isEmpty())
            QFAIL(qPrintable(QStringLiteral("ball at %1, %2: pixel %3")
                                 .arg(place.x())
                                 .arg(place.y())
                                 .arg(difference)));
    }
}

#include "tick.moc"
