/*
 * Tests small static helpers for colours, lists, random choice and text. The random tests run on
 * the engine fixture, the others need no engine. A random result cannot be compared with one fixed
 * value, so those tests check what must hold for whichever draw comes up, or count the outcomes of
 * many runs.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "utility/ColorHelper.h"
#include "utility/ListHelper.h"
#include "utility/RandomHelper.h"
#include "utility/StringHelper.h"

using namespace BrisvaldDigital::Tessarin::Plimsy::Helpers;

namespace {

// ---- colours ----

TEST(ColorHelperTest, BytesBecomeFractions) {
    // The three colour bytes are divided by 255, so 51 becomes 0.2. Alpha is a fraction already
    // and passes through unchanged.
    EXPECT_EQ(ColorHelper::CreateColor(255, 0, 51, 0.5f), (engine::Color{1, 0, 0.2f, 0.5f}));
    EXPECT_EQ(ColorHelper::CreateGray(51, 1), (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(ColorHelper::CreateWhite(0.25f), (engine::Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(ColorHelper::ChangeAlpha({0.1f, 0.2f, 0.3f, 1}, 0), (engine::Color{0.1f, 0.2f, 0.3f, 0}));
}

// ---- lists ----

TEST(ListHelperTest, FirstAndLastItemOrNone) {
    std::vector<int> list{4, 5, 6};
    std::vector<int> empty;
    EXPECT_EQ(ListHelper::GetFirstItem(list), 4);
    EXPECT_EQ(ListHelper::GetLastItem(list), 6);
    EXPECT_EQ(ListHelper::GetFirstItem(empty), std::nullopt);
    EXPECT_EQ(ListHelper::GetLastItem(empty), std::nullopt);
    // The cast tells the template the item type, which a bare nullptr could not do.
    EXPECT_EQ(ListHelper::GetFirstItem(static_cast<const std::vector<int>*>(nullptr)), std::nullopt);
    EXPECT_EQ(ListHelper::GetLastItem(static_cast<const std::vector<int>*>(nullptr)), std::nullopt);
}

struct LimitCase {
    std::size_t limit;
    std::vector<int> expected;
};

class LimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, KeepsTheFirstItems) {
    std::vector<int> list{1, 2, 3, 4, 5};
    ListHelper::Limit(list, GetParam().limit);
    EXPECT_EQ(list, GetParam().expected);
}

// Items are cut from the end, and a limit beyond the size changes nothing: 9 on five items neither
// pads nor fails.
INSTANTIATE_TEST_SUITE_P(Limits, LimitTest,
                         ::testing::Values(LimitCase{2, {1, 2}}, LimitCase{0, {}}, LimitCase{5, {1, 2, 3, 4, 5}},
                                           LimitCase{9, {1, 2, 3, 4, 5}}));

// ---- random ----

class RandomHelperTest : public EngineFixture {};

TEST_F(RandomHelperTest, ShuffleKeepsTheItems) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    RandomHelper::Shuffle(list);
    // Sorting a copy takes the order out of the comparison, so a lost or doubled item would show
    // whatever the shuffle did.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    std::vector<int> none, one{9};
    RandomHelper::Shuffle(none);
    RandomHelper::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST_F(RandomHelperTest, ShuffleReachesEveryOrderAboutEquallyOften) {
    // Keyed by the resulting order, so the number of keys is the number of different orders seen.
    std::map<std::vector<int>, int> counts;
    constexpr int kRuns = 6000;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> list{0, 1, 2};
        RandomHelper::Shuffle(list);
        ++counts[list];
    }
    ASSERT_EQ(counts.size(), 6u) << "every order of three items, the unchanged one too";
    // Three items have 6 orders, so about 1000 runs are expected for each. The standard deviation
    // is sqrt(6000 * 1/6 * 5/6), about 29; a margin of 150 is some five times that, so chance
    // alone hardly ever fails the test.
    for (auto& [order, count] : counts) EXPECT_NEAR(count, kRuns / 6, 150);
}

TEST_F(RandomHelperTest, GetRandomElementsShufflesAndTakesTheFront) {
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::vector<int> picked = RandomHelper::GetRandomElements(list, 3);
    // The caller's own list is shuffled, so the picks equal its front as it stands after the call.
    EXPECT_EQ(picked, std::vector<int>(list.begin(), list.begin() + 3));

    std::vector<int> shortList{1, 2};
    // Asking for 5 of 2 items gives both, in the order the list has now.
    std::vector<int> all = RandomHelper::GetRandomElements(shortList, 5);
    EXPECT_EQ(all, shortList);
    EXPECT_TRUE(RandomHelper::GetRandomElements(shortList, 0).empty());
}

TEST_F(RandomHelperTest, GetRandomElementDrawsEveryItem) {
    std::vector<std::string> list{"taxi", "bus", "boat"};
    std::map<std::string, int> counts;
    // The result is an optional, and it may be dereferenced here because the list is not empty.
    // With 300 draws from three items, missing one by chance is practically impossible.
    for (int i = 0; i < 300; ++i) ++counts[*RandomHelper::GetRandomElement(list)];
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_EQ(RandomHelper::GetRandomElement(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(RandomHelper::GetRandomElement({7}), 7);
}

// ---- strings ----

TEST(StringHelperTest, ContainsTheTextFormOfAnyValue) {
    EXPECT_TRUE(StringHelper::Contains("Level 12 done", 12));
    // One match among the candidates is enough: "x" is absent, but "b" is found.
    EXPECT_TRUE(StringHelper::Contains("abc", "x", "b"));
    EXPECT_TRUE(StringHelper::Contains("abc", std::string("zz"), 'c'));
    EXPECT_TRUE(StringHelper::Contains("scale 1.5", 1.5f));
    // Widened to double, 0.1f is no longer 0.1 but 0.10000000149..., so the text has to be formed
    // at float precision to match.
    EXPECT_TRUE(StringHelper::Contains("scale 0.1", 0.1f));
    EXPECT_TRUE(StringHelper::Contains("was True", true));
    EXPECT_TRUE(StringHelper::Contains("-3 degrees", -3L));
    EXPECT_FALSE(StringHelper::Contains("abc", "d", 5, false));
    EXPECT_FALSE(StringHelper::Contains("scale 0.1", 0.2));
    // The text form of true is "True" with a capital, and the comparison respects case.
    EXPECT_FALSE(StringHelper::Contains("true", true));
    EXPECT_FALSE(StringHelper::Contains("abc", static_cast<const char*>(nullptr)));
    // With no candidates there is nothing to find, so the answer is false.
    EXPECT_FALSE(StringHelper::Contains("abc"));
}

}  // namespace
