/*
 * Checks that the random generator repeats its sequence from a seed and keeps to its ranges. Fixed
 * tables pin exact draws, a comparison with std::mt19937 and the standard distribution covers more
 * widths where that library is in use, and bulk draws test the bounds. The generator is shared
 * static state, so tests that need a known sequence seed it or count on the default seed.
 */
#include <climits>
#include <random>
#include <set>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Random.h"

using namespace engine;

namespace {

class RandomTest : public EngineFixture {};

std::vector<int> Draw(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000000));
    return out;
}

TEST_F(RandomTest, ASeedRepeatsItsSequence) {
    Random::InitState(1234);
    std::vector<int> first = Draw(20);
    Random::InitState(1234);
    EXPECT_EQ(Draw(20), first);
    Random::InitState(4321);
    EXPECT_NE(Draw(20), first);
}

TEST_F(RandomTest, RunsWithoutASeedRepeatToo) {
    // Drawn with no InitState before it, although other tests reseed the shared generator, so this
    // relies on the default seed being back in place when a test starts.
    std::vector<int> fresh = Draw(20);
    Random::InitState(Random::kDefaultSeed);
    EXPECT_EQ(Draw(20), fresh);
    Random::InitState(99);
    FrameLoop::Reset();
    EXPECT_EQ(Draw(20), fresh) << "a reset goes back to the default seed";
}

// Seeds and kept games rely on these draws: they are what the desktop build has always drawn, and
// every platform must draw them too. The last row rejects about three draws in ten.
TEST_F(RandomTest, ASeedDrawsTheSameRangesOnEveryPlatform) {
    struct Case {
        uint32_t seed;
        int min, max;
        std::vector<int> draws;
    };
    // The first two rows share a seed and a width of 199, and their draws differ by 1: the width
    // decides the draw and min is added afterwards. From INT_MIN to INT_MAX the width is
    // 4294967295, too large for int, so it needs unsigned arithmetic.
    const Case cases[] = {
        {1, 0, 199, {82, 198, 143, 185, 0, 25}},
        {1, 1, 200, {83, 199, 144, 186, 1, 26}},
        {5489, 0, 1000000, {814723, 135477, 905791, 835008, 126986, 968867}},
        {7, -5, 5, {-5, -3, 2, -2, -1, 4}},
        {42, INT_MIN, INT_MAX, {-538846107, 1273642418, 1935803227, -1359637235, 996406377, 1201263686}},
        {3, 0, INT_MAX, {1182829492, 151880523, 1520735867, 1803776832, 624713179, 260551139}},
        {9, -1500000000, 1500000000, {-1468877526, -406616922, -12680106, -1098511402, -551327065, -1073666724}},
    };
    for (const Case& c : cases) {
        Random::InitState(c.seed);
        std::vector<int> got;
        for (size_t i = 0; i < c.draws.size(); ++i) got.push_back(Random::Range(c.min, c.max));
        EXPECT_EQ(got, c.draws) << "seed " << c.seed << ", " << c.min << ".." << c.max;
    }
}

#if defined(__GLIBCXX__)
// Where the desktop's library is at hand, many more ranges are compared with it draw by draw.
TEST_F(RandomTest, RangesMatchTheDesktopLibrarysDraws) {
    const uint32_t spans[] = {1, 2, 3, 7, 199, 1000, 65537, 1u << 31, (1u << 31) + 1, 3000000000u, 4294967295u};
    for (uint32_t span : spans) {
        Random::InitState(span);
        std::mt19937 reference(span);
        for (int i = 0; i < 500; ++i) {
            // The distribution includes its upper bound and Below leaves it out, hence span - 1.
            // Both generators start from the same seed, so one extra or missing rejection would
            // put them out of step.
            std::uniform_int_distribution<uint32_t> pick(0, span - 1);
            ASSERT_EQ(Random::Below(span), pick(reference)) << "span " << span << ", draw " << i;
        }
    }
}
#endif

TEST_F(RandomTest, IntegerRangesLeaveOutTheUpperBound) {
    struct Case {
        int min, max;
        int lowest, highest;  // what many draws must reach
    };
    // Equal or reversed bounds give min: 7..3 yields 7. With ten values at most, 2000 draws
    // practically cannot miss one.
    const Case cases[] = {
        {0, 10, 0, 9}, {-5, 5, -5, 4}, {3, 4, 3, 3}, {5, 5, 5, 5}, {7, 3, 7, 7}, {-2, -1, -2, -2},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(*seen.rbegin(), c.highest) << c.min << ".." << c.max;
    }
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, FloatRangesStayWithinBothBounds) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0, 1}, {-3.5f, 2}, {2, 2}, {5, 1}, {1e-7f, 2e-7f}};
    for (const Case& c : cases) {
        // Unlike integer ranges, a reversed float range still spans both bounds: 5..1 draws
        // between 1 and 5.
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
        }
    }
    float sum = 0;
    for (int i = 0; i < 4000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 4000 uniform values typically strays by about 0.005, so 0.03 leaves ample room.
    EXPECT_NEAR(sum / 4000, 0.5f, 0.03f) << "values spread over the whole range";
}

}  // namespace
