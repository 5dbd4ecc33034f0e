/*
 * Table-driven checks of rounding to multiples, medians and scaled picture sizes. A parameter
 * struct holds the input beside the expected results and one test body runs for each row, so a new
 * case is simply a new row. The tables lean on ties, negative numbers and zero sizes, where
 * rounding rules part ways. The median's edge cases use the engine fixture, whose log shows
 * whether an error was reported.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "utility/MathHelper.h"
#include "utility/TextureHelper.h"

using BrisvaldDigital::Tessarin::Plimsy::Helpers::MathHelper;
using BrisvaldDigital::Tessarin::Plimsy::Helpers::TextureHelper;

namespace {

struct MultipleCase {
    float value, multiple;
    float floor, ceil, round;
};

class ToMultipleTest : public ::testing::TestWithParam<MultipleCase> {};

TEST_P(ToMultipleTest, FloorCeilAndRound) {
    const MultipleCase& c = GetParam();
    EXPECT_FLOAT_EQ(MathHelper::FloorToMultiple(c.value, c.multiple), c.floor) << c.value << " by " << c.multiple;
    EXPECT_FLOAT_EQ(MathHelper::CeilToMultiple(c.value, c.multiple), c.ceil) << c.value << " by " << c.multiple;
    EXPECT_FLOAT_EQ(MathHelper::RoundToMultiple(c.value, c.multiple), c.round) << c.value << " by " << c.multiple;
}

// Floor goes down and not towards zero: -7 / 5 is -1.4, so the results are -10 down, -5 up and -5
// rounded. A tie is judged on the quotient and not on the value: 5 / 2 = 2.5 goes to 2 and gives
// 4, while 7 / 2 = 3.5 goes to 4 and gives 8.
INSTANTIATE_TEST_SUITE_P(Values, ToMultipleTest,
                         ::testing::Values(MultipleCase{7, 5, 5, 10, 5},
                                           MultipleCase{10, 5, 10, 10, 10},
                                           MultipleCase{-7, 5, -10, -5, -5},
                                           MultipleCase{2.6f, 1, 2, 3, 3},
                                           // exactly halfway: to the even multiple
                                           MultipleCase{2.5f, 1, 2, 3, 2},
                                           MultipleCase{3.5f, 1, 3, 4, 4},
                                           MultipleCase{5, 2, 4, 6, 4},
                                           MultipleCase{7, 2, 6, 8, 8},
                                           MultipleCase{12.5f, 5, 10, 15, 10},
                                           MultipleCase{-2.5f, 1, -3, -2, -2},
                                           MultipleCase{-3.5f, 1, -4, -3, -4},
                                           MultipleCase{0.75f, 0.5f, 0.5f, 1, 1},
                                           MultipleCase{0.25f, 0.5f, 0, 0.5f, 0}));

TEST(MathHelperTest, VectorsRoundPerComponent) {
    EXPECT_EQ(MathHelper::RoundVector3ToMultiple({2.5f, 3.5f, -1.2f}, 1), (engine::Vector3{2, 4, -1}));
    // 7 / 5 = 1.4 rounds to 1 and gives 5; 13 / 5 = 2.6 rounds to 3 and gives 15.
    EXPECT_EQ(MathHelper::RoundVector3ToMultiple({7, 13, 0}, 5), (engine::Vector3{5, 15, 0}));
    // Rounding up brings -1.2 to -1, not to -2, and a whole 3 stays as it is.
    EXPECT_EQ(MathHelper::CeilVectorToInt({1.2f, -1.2f, 3}), (engine::Vector3{2, -1, 3}));
}

struct MedianCase {
    std::vector<float> values;
    float median;
};

class MedianTest : public ::testing::TestWithParam<MedianCase> {};

TEST_P(MedianTest, MiddleOfTheSortedValues) {
    // A named copy, so that it can be compared with the parameter after the call. Sorting it in
    // place would turn {3, 1, 2} into {1, 2, 3} and fail the second check.
    std::vector<float> values = GetParam().values;
    EXPECT_FLOAT_EQ(MathHelper::GetMedian(values), GetParam().median);
    EXPECT_EQ(values, GetParam().values) << "the caller's array is left as it was";
}

// An even count takes the mean of the two middle values: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and
// gives (2 + 3) / 2 = 2.5. In the last row both middle values are 2, and the outlier 9 has no
// effect.
INSTANTIATE_TEST_SUITE_P(Arrays, MedianTest,
                         ::testing::Values(MedianCase{{3, 1, 2}, 2},
                                           MedianCase{{4, 1, 3, 2}, 2.5f},
                                           MedianCase{{5}, 5},
                                           MedianCase{{-1, 10}, 4.5f},
                                           MedianCase{{2, 2, 9, 2}, 2}));

class MedianEdgeTest : public EngineFixture {};

TEST_F(MedianEdgeTest, AnEmptyArrayGivesZeroAndSaysSo) {
    EXPECT_EQ(MathHelper::GetMedian({}), 0);
    // Zero can also be a true median, so the logged error is what marks the empty case.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(MedianEdgeTest, NotANumberSortsLast) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    // A plain < gives no consistent order once NaN is involved, so its place has to be fixed.
    // Sorted last, this list is 1, NaN, NaN and its middle is NaN.
    std::vector<float> values{nan, 1, nan};
    EXPECT_TRUE(std::isnan(MathHelper::GetMedian(values)));
    // Sorted as 1, 2, 3, NaN. The NaN still counts towards the length, so the median is the mean
    // of 2 and 3; with NaN left out it would be 2.
    values = {nan, 3, 1, 2};
    EXPECT_FLOAT_EQ(MathHelper::GetMedian(values), 2.5f);
}

struct ScaleCase {
    int width, height, maxSize;
    TextureHelper::Size expected;
};

class ScaledSizeTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledSizeTest, LongerSideBecomesMaxSize) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(TextureHelper::CalculateScaledSizeWithSameAspectRatio(c.width, c.height, c.maxSize), c.expected)
        << c.width << " x " << c.height << " into " << c.maxSize;
}

// The shorter side keeps its share of the longer one and is rounded: 300 x 200 into 100 gives 100
// * 200 / 300 = 66.7, so 67. A single zero side stays zero, while 0 x 0 comes out like a square,
// 64 x 64.
INSTANTIATE_TEST_SUITE_P(Pictures, ScaledSizeTest,
                         ::testing::Values(ScaleCase{200, 100, 64, {64, 32}},
                                           ScaleCase{100, 200, 64, {32, 64}},
                                           ScaleCase{64, 64, 50, {50, 50}},
                                           ScaleCase{300, 200, 100, {100, 67}},
                                           ScaleCase{200, 300, 100, {67, 100}},
                                           ScaleCase{400, 100, 10, {10, 2}},   // 2.5 to the even 2
                                           ScaleCase{400, 100, 14, {14, 4}},   // 3.5 to the even 4
                                           ScaleCase{10, 0, 64, {64, 0}},
                                           ScaleCase{0, 10, 64, {0, 64}},
                                           ScaleCase{0, 0, 64, {64, 64}}));

// Has no engine base class: width() and height() are all the template asks for. 1080 * 256 / 1920
// is exactly 144, so rounding plays no part here.
struct FakeTexture {
    int width() const { return 1920; }
    int height() const { return 1080; }
};

TEST(TextureHelperTest, TakesAnyTextureWithASize) {
    EXPECT_EQ(TextureHelper::CalculateScaledSizeWithSameAspectRatio(FakeTexture{}, 256), (TextureHelper::Size{256, 144}));
}

}  // namespace
