// The one pseudo-random generator of the game: the same sequence in every run.
// SPDX-License-Identifier: MIT
#include "logic/random.h"

#include <random>

namespace {
// The Mersenne Twister's output is fixed by the C++ standard, so every build draws the same
// numbers.
std::mt19937& generator() {
    static std::mt19937 instance(std::mt19937::default_seed);
    return instance;
}
} // namespace

std::int32_t Random(std::int32_t n) {
    if (n <= 0)
        return 0;
    // Scales a 32-bit draw into 0..n-1 by multiplication, as a fraction of 2^32.
    return static_cast<std::int32_t>((std::uint64_t{generator()()} * std::uint64_t(n)) >> 32);
}

void resetRandom() {
    generator().seed(std::mt19937::default_seed);
}
