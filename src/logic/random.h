// The one pseudo-random generator of the game: the same sequence in every run.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// A whole number from 0 to n - 1; 0 when n is 0 or less.
std::int32_t Random(std::int32_t n);

// Puts the generator back to the state every run starts from.
void resetRandom();
