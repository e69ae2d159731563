// The tick's rule tables, shared by the rules' own test (on plain values) and the tick's test
// (through the windows), so that both hold the game to the same rows.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QTest>

// A computer paddle on the laid-out area (686 by 360, the ball 18 by 17): the side, its skill,
// its top and height, where the ball stands, and the paddle's top after the tick.
inline void computerPaddleRows() {
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("skill");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");
    QTest::addColumn<QPoint>("ball");
    QTest::addColumn<int>("topAfter");
    QTest::newRow("left, skill 2, follows at 199")
        << false << 2 << 136 << 60 << QPoint(199, 50) << 116;
    QTest::newRow("left, skill 2, ignores at 200")
        << false << 2 << 136 << 60 << QPoint(200, 50) << 136;
    QTest::newRow("left steps down") << false << 2 << 136 << 60 << QPoint(100, 250) << 156;
    QTest::newRow("left: top edge at the paddle's top stays")
        << false << 2 << 136 << 60 << QPoint(100, 136) << 136;
    QTest::newRow("left: top edge at the paddle's bottom stays")
        << false << 2 << 136 << 60 << QPoint(100, 196) << 136;
    QTest::newRow("left: one below the bottom steps down")
        << false << 2 << 136 << 60 << QPoint(100, 197) << 156;
    QTest::newRow("left, short paddle, 7 above: up and back")
        << false << 2 << 136 << 12 << QPoint(100, 129) << 136;
    QTest::newRow("left, short paddle, 8 above: up")
        << false << 2 << 136 << 12 << QPoint(100, 128) << 116;
    QTest::newRow("left clamped at the top") << false << 2 << 7 << 60 << QPoint(100, 0) << 0;
    QTest::newRow("left clamped at the bottom")
        << false << 2 << 290 << 60 << QPoint(100, 355) << 300;
    QTest::newRow("left, loaded skill 7: line at 700")
        << false << 7 << 136 << 60 << QPoint(650, 300) << 156;
    QTest::newRow("right, skill 1, never steps down")
        << true << 1 << 136 << 60 << QPoint(685, 300) << 136;
    QTest::newRow("right, skill 1, steps up with the ball far left")
        << true << 1 << 136 << 60 << QPoint(30, 50) << 116;
    QTest::newRow("right, skill 2, steps down beyond 643")
        << true << 2 << 136 << 60 << QPoint(644, 300) << 156;
    QTest::newRow("right, skill 2, waits at 643")
        << true << 2 << 136 << 60 << QPoint(643, 300) << 136;
    QTest::newRow("right, skill 4, steps down beyond 443")
        << true << 4 << 136 << 60 << QPoint(444, 300) << 156;
    QTest::newRow("right, short paddle, 7 below: down and back")
        << true << 2 << 136 << 12 << QPoint(650, 155) << 136;
    QTest::newRow("right, short paddle, 8 below: down")
        << true << 2 << 136 << 12 << QPoint(650, 156) << 156;
    QTest::newRow("right: top edge at the paddle's bottom stays")
        << true << 2 << 136 << 60 << QPoint(650, 196) << 136;
    QTest::newRow("right clamped at the bottom")
        << true << 2 << 290 << 60 << QPoint(650, 355) << 300;
    QTest::newRow("right clamped at the top") << true << 2 << 7 << 60 << QPoint(650, 0) << 0;
    QTest::newRow("right, loaded skill 5: line at 343")
        << true << 5 << 136 << 60 << QPoint(344, 300) << 156;
    QTest::newRow("right, loaded skill 0: line beyond the area")
        << true << 0 << 136 << 60 << QPoint(685, 300) << 136;
}

// A speed-up: the vertical step and the timer's interval before and after.
inline void speedUpRows() {
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("verticalAfter");
    QTest::addColumn<int>("intervalAfter");
    QTest::newRow("127 wraps to -127") << 127 << 10 << -127 << 5;
    QTest::newRow("0 becomes -2") << 0 << 100 << -2 << 95;
    QTest::newRow("1 becomes 3") << 1 << 75 << 3 << 70;
    QTest::newRow("5 ms stays") << 3 << 5 << 5 << 5;
    QTest::newRow("6 ms stays") << -3 << 6 << -5 << 6;
    QTest::newRow("7 ms becomes 2") << -128 << 7 << 126 << 2;
}

// The range a bounce draws a positive step from, lowest and highest before wrapping to 8 bits.
inline void bounceRangeRows() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("1") << 1 << 1 << 1;
    QTest::newRow("2") << 2 << 2 << 2;
    QTest::newRow("3") << 3 << 3 << 3;
    QTest::newRow("4") << 4 << 3 << 4;
    QTest::newRow("6") << 6 << 5 << 7;
    QTest::newRow("10") << 10 << 8 << 12;
    QTest::newRow("20") << 20 << 15 << 24;
    QTest::newRow("126") << 126 << 95 << 157; // above 127 wraps below zero
    QTest::newRow("127") << 127 << 96 << 158;
}
