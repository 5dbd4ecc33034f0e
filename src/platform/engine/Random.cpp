#include "platform/engine/Random.h"

#include <random>

namespace engine {

static std::mt19937& Generator() {
    static std::mt19937 generator(Random::kDefaultSeed);
    return generator;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The span may not fit an int (INT_MIN .. INT_MAX), so draw the offset as unsigned.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    std::uniform_int_distribution<uint32_t> pick(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(min) + pick(Generator()));
}

float Random::value() {
    // Every 32-bit draw maps into [0, 1] with both ends reachable.
    return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Random::Range(float min, float maxInclusive) {
    double v = static_cast<double>(Generator()()) / 4294967295.0;
    float r = static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * v);
    // Rounding to float must not step outside the bounds.
    float lo = min < maxInclusive ? min : maxInclusive;
    float hi = min < maxInclusive ? maxInclusive : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

}  // namespace engine
