#include "platform/engine/Random.h"

#include <random>

namespace engine {

static std::mt19937& Generator() {
    static std::mt19937 generator(Random::kDefaultSeed);
    return generator;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

// One 32-bit draw of the generator. The Mersenne Twister's output is fixed by the standard, but
// the standard libraries' distributions are not: each library maps draws to a range its own way,
// so a seed gave other games on other platforms. The range arithmetic below is ours and maps
// draws as GCC's library does (a multiply-and-shift with rejection of the short remainder), so
// the seeds and kept games of existing desktop runs keep their draws.
static uint32_t Draw32() { return static_cast<uint32_t>(Generator()()); }

uint32_t Random::Below(uint32_t n) {
    if (n == 0) return Draw32();
    uint64_t product = static_cast<uint64_t>(Draw32()) * n;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < n) {
        const uint32_t threshold = static_cast<uint32_t>(-n) % n;  // 2^32 mod n
        while (low < threshold) {
            product = static_cast<uint64_t>(Draw32()) * n;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The span may not fit an int (INT_MIN .. INT_MAX), so draw the offset as unsigned.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float Random::value() {
    // Every 32-bit draw maps into [0, 1] with both ends reachable.
    return static_cast<float>(static_cast<double>(Draw32()) / 4294967295.0);
}

float Random::Range(float min, float maxInclusive) {
    double v = static_cast<double>(Draw32()) / 4294967295.0;
    float r = static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * v);
    // Rounding to float must not step outside the bounds.
    float lo = min < maxInclusive ? min : maxInclusive;
    float hi = min < maxInclusive ? maxInclusive : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

}  // namespace engine
