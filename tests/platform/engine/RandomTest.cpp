#include <climits>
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
    std::vector<int> fresh = Draw(20);
    Random::InitState(Random::kDefaultSeed);
    EXPECT_EQ(Draw(20), fresh);
    Random::InitState(99);
    FrameLoop::Reset();
    EXPECT_EQ(Draw(20), fresh) << "a reset goes back to the default seed";
}

TEST_F(RandomTest, IntegerRangesLeaveOutTheUpperBound) {
    struct Case {
        int min, max;
        int lowest, highest;  // what many draws must reach
    };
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
    EXPECT_NEAR(sum / 4000, 0.5f, 0.03f) << "values spread over the whole range";
}

}  // namespace
