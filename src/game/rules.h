// The game's rules on plain values: levels, paddle steps, bounces, the clock's speed-up.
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
