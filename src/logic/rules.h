// The game's rules on plain values, free of any window: levels, paddle steps, the computer
// paddles, the clock and its speed-up, exits, bounces and paddle hits. The main window's tick
// reads its controls, applies these in the order of the tick and writes the results back.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

struct Level {
    int number;
    int interval;              // Timer1's interval in milliseconds
    std::int8_t verticalLevel; // width of the range a rally draws its vertical step from
};

// The three levels by number: 1 Beginner, 2 Intermediant, 3 Expert; none for any other number.
std::optional<Level> levelByNumber(std::int64_t number);

// Halving that truncates toward zero, as every "half" in the game does.
constexpr std::int32_t half(std::int32_t value) {
    return value / 2;
}

// The ball's steps and the tick counter keep the low 8 bits of every result, two's complement.
constexpr std::int8_t wrap8(std::int32_t value) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF));
}

// Scores and reaction lines are 32-bit and wrap rather than overflow.
constexpr std::int32_t wrap32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFF));
}

// The keys each player starts with, as virtual-key codes: Q and A move player 1's paddle up and
// down, the Up and Down arrows player 2's.
constexpr std::uint8_t defaultP1UpKey = 'Q';
constexpr std::uint8_t defaultP1DownKey = 'A';
constexpr std::uint8_t defaultP2UpKey = 38;   // the Up arrow
constexpr std::uint8_t defaultP2DownKey = 40; // the Down arrow

constexpr int paddleStep = 20;

// A paddle's top after one step up: 20 pixels, or to the top edge.
constexpr int stepUp(int top) {
    return top - paddleStep < 0 ? 0 : top - paddleStep;
}

// A paddle's top after one step down: 20 pixels, or until its bottom meets the area's bottom.
constexpr int stepDown(int top, int height, int areaHeight) {
    return top + height + paddleStep > areaHeight ? areaHeight - height : top + paddleStep;
}

// The left computer paddle follows the ball while the ball is left of this line.
constexpr std::int32_t leftReactionLine(std::int32_t skill) {
    return wrap32(skill * 100LL);
}

// The right computer paddle may step down only while the ball is right of this line: half the
// area plus 400, 300, 200 or 100 for skills 1 to 4. Skills a loaded game brings from outside
// that range carry on in steps of 100 (0 gives 500, 5 gives 0), as the left line does.
constexpr std::int32_t rightReactionLine(std::int32_t areaWidth, std::int32_t skill) {
    return wrap32(std::int64_t{half(areaWidth)} + (5LL - skill) * 100LL);
}

// The new step after a bounce, given the random draw from 0 to half the step - 1: a step s
// becomes s + draw - half(half(s)), kept in 8 bits.
constexpr std::int8_t randomisedStep(std::int8_t step, std::int32_t draw) {
    return wrap8(step + draw - half(half(step)));
}

// Every tenth counted second the vertical step grows away from level: +2 downwards, -2 otherwise.
constexpr std::int8_t spedUpVertical(std::int8_t vertical) {
    return wrap8(vertical > 0 ? vertical + 2 : vertical - 2);
}

// A paddle's height in pixels for a paddle size: 12 x size, kept between 0 and the largest height
// a widget can have (16777215), whatever size a loaded game brings.
constexpr int paddleHeight(std::int64_t size) {
    constexpr std::int64_t largestWidgetHeight = (1 << 24) - 1;
    const std::int64_t height = 12 * size;
    return static_cast<int>(height < 0                     ? 0
                            : height > largestWidgetHeight ? largestWidgetHeight
                                                           : height);
}

// The timer's interval after a speed-up: 5 ms shorter while more than 1 ms would remain.
constexpr int spedUpInterval(int interval) {
    return interval - 5 > 1 ? interval - 5 : interval;
}

// Where the ball stands and how big it is, in the playing area's pixels.
struct BallPlace {
    int left;
    int top;
    int width;
    int height;
};

// A paddle's top and height; its left never changes.
struct PaddlePlace {
    int top;
    int height;
};

// The left computer paddle's new top. Only while the ball is left of the reaction line: a step up
// when the ball's top edge is above the paddle's top, then, from where the paddle now is, a step
// down when the ball's top edge is below the paddle's bottom. A paddle shorter than a step can go
// up and back down in one tick.
constexpr int leftComputerPaddleTop(PaddlePlace paddle, int areaHeight, BallPlace ball,
                                    std::int32_t reactionLine) {
    if (ball.left >= reactionLine)
        return paddle.top;
    if (ball.top < paddle.top)
        paddle.top = stepUp(paddle.top);
    if (ball.top > paddle.top + paddle.height)
        paddle.top = stepDown(paddle.top, paddle.height, areaHeight);
    return paddle.top;
}

// The right computer paddle's new top. Not the mirror of the left: first a step down, only while
// the ball is right of the reaction line and its top edge below the paddle's bottom; then, from
// where the paddle now is and wherever the ball is across the area, a step up when the ball's top
// edge is above the paddle's top.
constexpr int rightComputerPaddleTop(PaddlePlace paddle, int areaHeight, BallPlace ball,
                                     std::int32_t reactionLine) {
    if (ball.left > reactionLine && ball.top > paddle.top + paddle.height)
        paddle.top = stepDown(paddle.top, paddle.height, areaHeight);
    if (ball.top < paddle.top)
        paddle.top = stepUp(paddle.top);
    return paddle.top;
}

// The game clock: ticks since the last counted second, and the counted seconds.
struct GameClock {
    std::int8_t fractionSec;
    std::uint32_t secsPlayed;
};

constexpr int ticksPerSecond = 20;
constexpr std::uint32_t secondsPerSpeedUp = 10;

// What one tick does to the clock.
struct ClockTick {
    GameClock clock;
    bool secondCounted; // the time shown changes
    bool speedUp;       // every tenth counted second the game speeds up
};

// One tick of the clock: every 20th tick counts a second and starts the next one from 0.
constexpr ClockTick tickClock(GameClock clock) {
    clock.fractionSec = wrap8(clock.fractionSec + 1);
    if (clock.fractionSec != ticksPerSecond)
        return {clock, false, false};
    clock.fractionSec = 0;
    ++clock.secsPlayed;
    return {clock, true, clock.secsPlayed % secondsPerSpeedUp == 0};
}

// The line the ball's left edge must pass to leave at the left: at -16 one pixel column of the
// 18-pixel ball is still inside. On the right the ball is out once its left edge reaches the
// area's width.
constexpr int leftExitLine = -16;

enum class BallExit { None, Left, Right };

// The side the ball has left the area by, if any; tested before any bounce.
constexpr BallExit ballExit(int ballLeft, int areaWidth) {
    if (ballLeft < leftExitLine)
        return BallExit::Left;
    if (ballLeft >= areaWidth)
        return BallExit::Right;
    return BallExit::None;
}

// The ball touches or is beyond the top or the bottom edge. It is not moved back inside; a ball
// still there at the next tick has its step reversed again.
constexpr bool atTopOrBottomEdge(BallPlace ball, int areaHeight) {
    return ball.top <= 0 || ball.top + ball.height >= areaHeight;
}

// The hit lines are fixed, not taken from the paddles: the ball's left edge at 26 or less is 12
// pixels in front of the left paddle's face (its right edge, at 14); the ball's right edge at 662
// or more is 10 pixels in front of the right paddle's face (its left edge, at 672). Neither zone
// has an outer bound.
constexpr int leftHitLine = 26;
constexpr int rightHitLine = 662;

// The ball's top edge lies within the paddle's span, both ends included; its lower part counts
// for nothing.
constexpr bool besidePaddle(BallPlace ball, PaddlePlace paddle) {
    return paddle.top <= ball.top && ball.top <= paddle.top + paddle.height;
}

constexpr bool hitsLeftPaddle(BallPlace ball, PaddlePlace paddle) {
    return ball.left <= leftHitLine && besidePaddle(ball, paddle);
}

constexpr bool hitsRightPaddle(BallPlace ball, PaddlePlace paddle) {
    return ball.left + ball.width >= rightHitLine && besidePaddle(ball, paddle);
}

// The ball's steps per tick: positive moves right and down.
struct BallSteps {
    std::int8_t horizontal;
    std::int8_t vertical;
};

// A bounced step: only a step above 0 is randomised, with draw(half the step) giving a whole
// number from 0 to half the step - 1.
template <typename Draw> constexpr std::int8_t bouncedStep(std::int8_t step, Draw&& draw) {
    if (step <= 0)
        return step;
    return randomisedStep(step, draw(half(step)));
}

// At the top or bottom edge the vertical step reverses; a rightward horizontal step is
// randomised, a leftward one kept.
template <typename Draw> constexpr BallSteps bouncedOffEdge(BallSteps steps, Draw&& draw) {
    steps.vertical = wrap8(-steps.vertical);
    steps.horizontal = bouncedStep(steps.horizontal, draw);
    return steps;
}

// At a paddle the horizontal step reverses; a downward vertical step is randomised, an upward or
// level one kept.
template <typename Draw> constexpr BallSteps bouncedOffPaddle(BallSteps steps, Draw&& draw) {
    steps.horizontal = wrap8(-steps.horizontal);
    steps.vertical = bouncedStep(steps.vertical, draw);
    return steps;
}
