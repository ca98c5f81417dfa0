// SPDX-License-Identifier: MIT
#pragma once
// The one seeded generator of the process: the same seed gives the same game.
#include <cstdint>

namespace platform {

class Random {
  public:
    static void Seed(uint64_t seed);
    static uint64_t Next();
    // Uniform integer in [min, max], both included; min when max < min.
    static int32_t RangeInclusive(int32_t min, int32_t max);
    // Uniform float in [0, 1).
    static float Value();
};

}  // namespace platform
