// The engine's one random generator (Mersenne Twister), seedable for reproducible runs; ranges are
// drawn by the engine's own arithmetic, so a seed gives the same draws on every platform. It starts
// from a fixed seed, so runs without InitState repeat too. Main thread only: it is not guarded.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    // The seed used until InitState is called.
    static constexpr uint32_t kDefaultSeed = 5489u;

    // Restarts the sequence from `seed`.
    static void InitState(uint32_t seed);
    // An integer in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive]; min when both are equal. Reversed bounds give a value
    // between them as well.
    static float Range(float min, float maxInclusive);
    // An integer in [0, n), uniform, from the engine's generator; the whole 32-bit draw when n
    // is 0. The same seed gives the same values with every compiler and standard library.
    static uint32_t Below(uint32_t n);
    // A float in [0, 1], both ends included.
    static float value();
    // Back to the default seed.
    static void ResetState() { InitState(kDefaultSeed); }
};

}  // namespace engine
