// The game's rules on plain values: levels, paddle steps, bounces, exits and hits.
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
