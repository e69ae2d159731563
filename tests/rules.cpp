// Tests of the game's rules on plain values, without a window: the computer paddles, the clock and
// its speed-up, exits, edges, paddle hits and bounces, paddle steps and levels.
// SPDX-License-Identifier: MIT
#include "logic/rules.h"
#include "ticktables.h"

#include <QSet>
#include <QtTest>

// Checks the rule functions on plain numbers, one table row at a time: Qt Test calls a slot's
// _data twin to build the rows, then runs the slot once for each row, and QFETCH reads the columns
// by name. A column's name and type must therefore agree between the two. Three of the tables come
// from helper functions called here; the others are written out in place. The tests share nothing
// but the constants and small helpers below, so a row depends on no other row. BallExit is
// registered as a metatype so that it can be a column.
Q_DECLARE_METATYPE(BallExit)

namespace {

// The playing area as laid out, and the ball's size.
constexpr int areaWidth = 686;
// With the ball's height this gives the bottom line: 360 - 17 = 343 is the first top at which the
// ball meets the bottom edge.
constexpr int areaHeight = 360;
constexpr int ballWidth = 18;
constexpr int ballHeight = 17;

// Fills the place in the order left, top, width, height, so that a test gives just the two numbers
// it varies.
BallPlace ballAt(int left, int top) {
    return {left, top, ballWidth, ballHeight};
}

// A draw for the bounce that always gives the lowest or the highest number, and remembers what it
// was asked.
struct RecordingDraw {
    bool highest = false;
    QList<int> asked;

    // For n = 10 this gives 0 or 9, the ends of the range. For n = 0 it gives 0 even when the
    // highest is wanted, since n - 1 would be -1.
    std::int32_t operator()(std::int32_t n) {
        asked.append(n);
        return highest && n > 0 ? n - 1 : 0;
    }
};

} // namespace

// Qt Test finds the private slots through the meta-object and pairs each test with its rows by the
// _data ending, so renaming one of a pair means renaming the other.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void computerPaddlesFollowTheBallByTheirReactionLines_data();
    void computerPaddlesFollowTheBallByTheirReactionLines();
    void reactionLinesByTheSkill_data();
    void reactionLinesByTheSkill();
    void theClockCountsASecondEveryTwentyTicks_data();
    void theClockCountsASecondEveryTwentyTicks();
    void aSpeedUpGrowsTheVerticalStepAndShortensTheInterval_data();
    void aSpeedUpGrowsTheVerticalStepAndShortensTheInterval();
    void theBallExitsPastItsLines_data();
    void theBallExitsPastItsLines();
    void theBallMeetsTheTopAndBottomEdges_data();
    void theBallMeetsTheTopAndBottomEdges();
    void theHitZonesEndAtTheirLines_data();
    void theHitZonesEndAtTheirLines();
    void bouncesReverseOneStepAndRandomiseTheOtherWhenAboveZero_data();
    void bouncesReverseOneStepAndRandomiseTheOtherWhenAboveZero();
    void aBouncedStepCoversItsWholeRange_data();
    void aBouncedStepCoversItsWholeRange();
    void paddleStepsStopAtTheEdges_data();
    void paddleStepsStopAtTheEdges();
    void levelsByNumber_data();
    void levelsByNumber();
};

void RulesTest::computerPaddlesFollowTheBallByTheirReactionLines_data() {
    // These rows must supply the columns right, skill, top, height, ball and topAfter in the types
    // fetched below.
    computerPaddleRows();
}

void RulesTest::computerPaddlesFollowTheBallByTheirReactionLines() {
    QFETCH(bool, right);
    QFETCH(int, skill);
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(QPoint, ball);
    QFETCH(int, topAfter);
    const PaddlePlace paddle{top, height};
    const BallPlace place = ballAt(ball.x(), ball.y());
    // The right paddle's line depends on the area's width as well as the skill, the left one's on
    // the skill alone.
    const int after =
        right
            ? rightComputerPaddleTop(paddle, areaHeight, place, rightReactionLine(areaWidth, skill))
            : leftComputerPaddleTop(paddle, areaHeight, place, leftReactionLine(skill));
    QCOMPARE(after, topAfter);
}

// Left lines lie at 100 times the skill, right lines at 843 less that: skill 3 gives 300 and 543.
// The loaded rows use skills outside 1 to 4, which follow the same sums with no clamping.
void RulesTest::reactionLinesByTheSkill_data() {
    QTest::addColumn<int>("skill");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("1") << 1 << 100 << 743;
    QTest::newRow("2") << 2 << 200 << 643;
    QTest::newRow("3") << 3 << 300 << 543;
    QTest::newRow("4") << 4 << 400 << 443;
    QTest::newRow("loaded 0") << 0 << 0 << 843;
    QTest::newRow("loaded 5") << 5 << 500 << 343;
    QTest::newRow("loaded -1") << -1 << -100 << 943;
    // The LL products are worked out in 64 bits and then wrapped: 2147483647 * 100 comes to -100
    // modulo 2^32, and the right line to 943, the same pair as for skill -1.
    QTest::newRow("loaded largest wraps")
        << 2147483647 << int(wrap32(2147483647LL * 100)) << int(wrap32(343 - 2147483642LL * 100));
}

void RulesTest::reactionLinesByTheSkill() {
    QFETCH(int, skill);
    QFETCH(int, left);
    QFETCH(int, right);
    QCOMPARE(leftReactionLine(skill), left);
    QCOMPARE(rightReactionLine(areaWidth, skill), right);
}

// The fraction runs from 0 to 19. The tick that would make it 20 sets it back to 0 and counts a
// second, and a count divisible by ten also speeds the game up.
void RulesTest::theClockCountsASecondEveryTwentyTicks_data() {
    QTest::addColumn<int>("fraction");
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<int>("fractionAfter");
    QTest::addColumn<uint>("secondsAfter");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<bool>("speedUp");
    QTest::newRow("first tick") << 0 << 0u << 1 << 0u << false << false;
    QTest::newRow("nineteenth tick") << 18 << 5u << 19 << 5u << false << false;
    QTest::newRow("twentieth tick counts a second") << 19 << 5u << 0 << 6u << true << false;
    QTest::newRow("tenth second speeds up") << 19 << 9u << 0 << 10u << true << true;
    QTest::newRow("twentieth second speeds up") << 19 << 19u << 0 << 20u << true << true;
    QTest::newRow("eleventh second does not") << 19 << 10u << 0 << 11u << true << false;
    // 4294967295 is the largest 32-bit unsigned number, so one more second gives 0, which divides
    // by ten and so speeds up.
    QTest::newRow("seconds wrap to 0, a tenth second")
        << 19 << 4294967295u << 0 << 0u << true << true;
    // The fraction has eight bits: 127 + 1 becomes -128. No second is counted, although the
    // fraction was already beyond 20.
    QTest::newRow("loaded 127 wraps past 20") << 127 << 3u << -128 << 3u << false << false;
    QTest::newRow("loaded -1") << -1 << 3u << 0 << 3u << false << false;
}

void RulesTest::theClockCountsASecondEveryTwentyTicks() {
    QFETCH(int, fraction);
    QFETCH(uint, seconds);
    QFETCH(int, fractionAfter);
    QFETCH(uint, secondsAfter);
    QFETCH(bool, counted);
    QFETCH(bool, speedUp);
    // The fraction is narrowed to eight bits on the way in and widened to int for the comparison,
    // so a failure prints a number and not a character.
    const ClockTick tick = tickClock({std::int8_t(fraction), seconds});
    QCOMPARE(int(tick.clock.fractionSec), fractionAfter);
    QCOMPARE(tick.clock.secsPlayed, secondsAfter);
    QCOMPARE(tick.secondCounted, counted);
    QCOMPARE(tick.speedUp, speedUp);
}

void RulesTest::aSpeedUpGrowsTheVerticalStepAndShortensTheInterval_data() {
    // These rows must supply vertical, interval, verticalAfter and intervalAfter, all of type int.
    speedUpRows();
}

void RulesTest::aSpeedUpGrowsTheVerticalStepAndShortensTheInterval() {
    QFETCH(int, vertical);
    QFETCH(int, interval);
    QFETCH(int, verticalAfter);
    QFETCH(int, intervalAfter);
    QCOMPARE(int(spedUpVertical(std::int8_t(vertical))), verticalAfter);
    QCOMPARE(spedUpInterval(interval), intervalAfter);
}

// The ball is 18 wide, so at -17 one pixel column of it still lies inside the area and it counts
// as out. At the right it is out when its left edge reaches the width, 686.
void RulesTest::theBallExitsPastItsLines_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<BallExit>("exit");
    QTest::newRow("-16 is still in") << -16 << BallExit::None;
    QTest::newRow("-17 is out at the left") << -17 << BallExit::Left;
    QTest::newRow("far left") << -1000 << BallExit::Left;
    QTest::newRow("0 is in") << 0 << BallExit::None;
    QTest::newRow("685 is still in") << 685 << BallExit::None;
    QTest::newRow("686 is out at the right") << 686 << BallExit::Right;
    QTest::newRow("far right") << 5000 << BallExit::Right;
}

void RulesTest::theBallExitsPastItsLines() {
    QFETCH(int, left);
    QFETCH(BallExit, exit);
    QCOMPARE(ballExit(left, areaWidth), exit);
}

// A ball at 342 ends at 342 + 17 = 359, short of the area's 360; at 343 it ends on 360 and meets
// the edge. At the top, 0 is enough.
void RulesTest::theBallMeetsTheTopAndBottomEdges_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("atEdge");
    QTest::newRow("top 0") << 0 << true;
    QTest::newRow("above the top") << -5 << true;
    QTest::newRow("top 1") << 1 << false;
    QTest::newRow("top 342") << 342 << false;
    QTest::newRow("top 343: bottom edge on the area's") << 343 << true;
    QTest::newRow("below the bottom") << 345 << true;
}

void RulesTest::theBallMeetsTheTopAndBottomEdges() {
    QFETCH(int, top);
    QFETCH(bool, atEdge);
    // The left of 300 keeps the ball in mid-area, so the sides play no part.
    QCOMPARE(atTopOrBottomEdge(ballAt(300, top), areaHeight), atEdge);
}

// A hit needs the ball's left edge at 26 or less, or at 644 or more, and its top edge from 136 to
// 136 + 60 = 196, both ends included.
void RulesTest::theHitZonesEndAtTheirLines_data() {
    QTest::addColumn<QPoint>("ball");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    // Both paddles stand at Top 136 and are 60 high.
    QTest::newRow("left at 26") << QPoint(26, 150) << true << false;
    QTest::newRow("left at 27") << QPoint(27, 150) << false << false;
    QTest::newRow("behind the left face") << QPoint(5, 150) << true << false;
    QTest::newRow("at the left exit line") << QPoint(-16, 150) << true << false;
    QTest::newRow("left, top edge at the paddle's top") << QPoint(20, 136) << true << false;
    // What counts is the ball's top edge, not its body: at 135 the ball reaches down to 152 and
    // overlaps the paddle, yet this is no hit.
    QTest::newRow("left, top edge above the paddle") << QPoint(20, 135) << false << false;
    QTest::newRow("left, top edge at the paddle's bottom") << QPoint(20, 196) << true << false;
    QTest::newRow("left, top edge below the paddle") << QPoint(20, 197) << false << false;
    QTest::newRow("right at 644") << QPoint(644, 150) << false << true;
    QTest::newRow("right at 643") << QPoint(643, 150) << false << false;
    QTest::newRow("behind the right face") << QPoint(680, 150) << false << true;
    QTest::newRow("right, top edge above the paddle") << QPoint(650, 135) << false << false;
    QTest::newRow("right, top edge at the paddle's bottom") << QPoint(650, 196) << false << true;
    QTest::newRow("right, top edge below the paddle") << QPoint(650, 197) << false << false;
    QTest::newRow("middle") << QPoint(300, 150) << false << false;
}

void RulesTest::theHitZonesEndAtTheirLines() {
    QFETCH(QPoint, ball);
    QFETCH(bool, left);
    QFETCH(bool, right);
    const PaddlePlace paddle{136, 60};
    QCOMPARE(hitsLeftPaddle(ballAt(ball.x(), ball.y()), paddle), left);
    QCOMPARE(hitsRightPaddle(ballAt(ball.x(), ball.y()), paddle), right);
}

// An edge reverses the vertical step and a paddle the horizontal one. The other step is drawn anew
// when it is above zero; at zero or below it stays and no draw is asked for, hence the empty
// lists.
void RulesTest::bouncesReverseOneStepAndRandomiseTheOtherWhenAboveZero_data() {
    QTest::addColumn<bool>("atPaddle");
    QTest::addColumn<bool>("highest");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontalAfter");
    QTest::addColumn<int>("verticalAfter");
    QTest::addColumn<QList<int>>("asked"); // what the draw was asked for: half the step
    QTest::newRow("edge keeps a leftward -20")
        << false << true << -20 << -3 << -20 << 3 << QList<int>{};
    QTest::newRow("edge keeps a level 0") << false << true << 0 << 5 << 0 << -5 << QList<int>{};
    // Half of 20 is 10, so the draw gives 0 to 9 and the step becomes 15 to 24; this row and the
    // next pin both ends.
    QTest::newRow("edge randomises 20, lowest")
        << false << false << 20 << 3 << 15 << -3 << QList<int>{10};
    QTest::newRow("edge randomises 20, highest")
        << false << true << 20 << 3 << 24 << -3 << QList<int>{10};
    // Half of 1 is 0: the draw is still asked, for 0, and the step stays 1.
    QTest::newRow("edge randomises 1 by a draw from nothing")
        << false << true << 1 << 3 << 1 << -3 << QList<int>{0};
    // 128 does not fit in eight signed bits, so -128 reversed wraps to itself.
    QTest::newRow("edge: -128 reversed stays -128")
        << false << false << -2 << -128 << -2 << -128 << QList<int>{};
    QTest::newRow("paddle keeps an upward -20")
        << true << true << -3 << -20 << 3 << -20 << QList<int>{};
    QTest::newRow("paddle keeps a level 0") << true << true << -3 << 0 << 3 << 0 << QList<int>{};
    QTest::newRow("paddle randomises 20, lowest")
        << true << false << -5 << 20 << 5 << 15 << QList<int>{10};
    QTest::newRow("paddle randomises 20, highest")
        << true << true << 5 << 20 << -5 << 24 << QList<int>{10};
    // Half of 127 is 63, and the highest draw, 62, brings the step to 158, which in eight bits is
    // 158 - 256 = -98.
    QTest::newRow("paddle: 127 at the highest wraps")
        << true << true << 5 << 127 << -5 << -98 << QList<int>{63};
    QTest::newRow("paddle: -128 reversed stays -128")
        << true << false << -128 << 2 << -128 << 2 << QList<int>{1};
}

void RulesTest::bouncesReverseOneStepAndRandomiseTheOtherWhenAboveZero() {
    QFETCH(bool, atPaddle);
    QFETCH(bool, highest);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(int, horizontalAfter);
    QFETCH(int, verticalAfter);
    QFETCH(QList<int>, asked);
    // The bounce has to call this very object and not a copy, since its list of asked numbers is
    // read afterwards.
    RecordingDraw draw{highest, {}};
    const BallSteps steps{std::int8_t(horizontal), std::int8_t(vertical)};
    const BallSteps after = atPaddle ? bouncedOffPaddle(steps, draw) : bouncedOffEdge(steps, draw);
    QCOMPARE(int(after.horizontal), horizontalAfter);
    QCOMPARE(int(after.vertical), verticalAfter);
    QCOMPARE(draw.asked, asked);
}

void RulesTest::aBouncedStepCoversItsWholeRange_data() {
    bounceRangeRows();
}

void RulesTest::aBouncedStepCoversItsWholeRange() {
    QFETCH(int, step);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    // Every draw the generator can give, from 0 to half the step - 1, and nothing else.
    QSet<int> seen;
    QSet<int> expected;
    // The bounds may lie beyond eight bits, so the expected steps are wrapped as the real ones
    // are: 158 is expected as -98.
    for (int value = lowest; value <= highest; ++value)
        expected.insert(wrap8(value));
    // A step of 20 runs the draws 0 to 9. The lower bound of 1 gives a step whose half is 0 its
    // single draw of 0.
    for (int draw = 0; draw < std::max(half(step), 1); ++draw)
        seen.insert(bouncedStep(std::int8_t(step), [draw](std::int32_t) { return draw; }));
    // Comparing sets shows a gap in the range as well as a step outside it; the order of the draws
    // and repeats do not matter.
    QCOMPARE(seen, expected);
}

// A step is 20. Going up stops at 0, going down at the area's height less the paddle's, which is
// 300 for a paddle of 60.
void RulesTest::paddleStepsStopAtTheEdges_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::newRow("middle") << 136 << 60 << 116 << 156;
    QTest::newRow("a full step to either edge") << 20 << 280 << 0 << 40;
    QTest::newRow("short of the top") << 7 << 60 << 0 << 27;
    QTest::newRow("a full step to the bottom") << 280 << 60 << 260 << 300;
    // From 281 a whole step would reach 301, so the paddle stops at 300 after 19.
    QTest::newRow("short of the bottom") << 281 << 60 << 261 << 300;
    // The lowest place is 360 - 400 = -40, so a step down moves a paddle taller than the area
    // upwards.
    QTest::newRow("taller than the area") << 0 << 400 << 0 << -40;
}

void RulesTest::paddleStepsStopAtTheEdges() {
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(int, up);
    QFETCH(int, down);
    QCOMPARE(stepUp(top), up);
    QCOMPARE(stepDown(top, height, areaHeight), down);
}

void RulesTest::levelsByNumber_data() {
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("interval"); // 0: no level
    QTest::addColumn<int>("verticalLevel");
    QTest::newRow("Beginner") << qint64(1) << 100 << 10;
    QTest::newRow("Intermediant") << qint64(2) << 75 << 22;
    QTest::newRow("Expert") << qint64(3) << 50 << 40;
    QTest::newRow("0") << qint64(0) << 0 << 0;
    QTest::newRow("4") << qint64(4) << 0 << 0;
    QTest::newRow("-1") << qint64(-1) << 0 << 0;
    // Cut to 32 bits this number would be 1 and pass for Beginner, so the range must be tested on
    // the full 64 bits.
    QTest::newRow("1 beyond 32 bits") << (qint64(1) << 32) + 1 << 0 << 0;
}

void RulesTest::levelsByNumber() {
    QFETCH(qint64, number);
    QFETCH(int, interval);
    QFETCH(int, verticalLevel);
    const std::optional<Level> level = levelByNumber(number);
    // An interval of 0 in the row stands for no level, which works because no level in the table
    // has it.
    QCOMPARE(level.has_value(), interval != 0);
    if (level) {
        QCOMPARE(level->number, int(number));
        QCOMPARE(level->interval, interval);
        QCOMPARE(int(level->verticalLevel), verticalLevel);
    }
}

// The rules need no windows, so the test runs on a plain core application, without a display.
QTEST_GUILESS_MAIN(RulesTest)
#include "rules.moc"
