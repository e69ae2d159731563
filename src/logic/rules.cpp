// The game's rules on plain values: levels, paddle steps, bounces, exits and hits.
// SPDX-License-Identifier: MIT
#include "logic/rules.h"

std::optional<Level> levelByNumber(std::int64_t number) {
    switch (number) {
    case 1:
        return Level{1, 100, 10};
    case 2:
        return Level{2, 75, 22};
    case 3:
        return Level{3, 50, 40};
    default:
        return std::nullopt;
    }
}
