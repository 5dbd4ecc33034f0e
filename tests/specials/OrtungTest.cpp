// The location fix's beacons and the checkpoint-distance hint on the ten-location board, whose
// printed checkpoints are 4, 5, 6 and 9 (9 reached by bus only).
#include <vector>

#include "platform/engine/Renderer.h"
#include "rules/WayCalc.h"
#include "rules/RulesFixture.h"

namespace {

// Checks two hints that both rest on the taxi distance between the fugitive and the printed
// checkpoints. Ortung turns each distance into a beacon colour and keeps its beacons in a static
// list, in the order 4, 5, 6, 9; OldHarrowmere returns just the smallest distance. Both can be
// given a location, or take the game's current one when called without an argument.
class OrtungTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        BuildBoard(TenLocationBoard());
        MakeGame();
    }
    // The object must carry a Renderer, since the result of GetComponent is used unchecked.
    static engine::Color ColorOf(engine::SceneObject& o) { return o.GetComponent<engine::Renderer>()->material().color; }
};

TEST_F(OrtungTest, BeaconColourFollowsTheTaxiDistance) {
    struct Case {
        int distance;
        engine::Color color;
    };
    // The colour changes between 3 and 4 and again between 4 and 5. An unreached checkpoint gets
    // the same red as a distant one.
    const Case cases[] = {{0, Ortung::kGreen}, {3, Ortung::kGreen}, {4, Ortung::kYellow}, {5, Ortung::kRed},
                          {WayCalc::kUnreached, Ortung::kRed}};
    for (const Case& c : cases) EXPECT_EQ(Ortung::BeaconColor(c.distance), c.color) << c.distance;
    EXPECT_EQ(Ortung::kYellow, (engine::Color{1, 0.9215686f, 0.0156863f, 0.5f}));
}

TEST_F(OrtungTest, OneBeaconPerPrintedCheckpointColouredByTheFugitivesDistance) {
    struct Case {
        int fugitive;
        std::vector<engine::Color> colors;  // for 4, 5, 6 and 9
    };
    const Case cases[] = {
        {1, {Ortung::kGreen, Ortung::kYellow, Ortung::kRed, Ortung::kRed}},  // 3, 4, 5 links; 9 by bus only
        {4, {Ortung::kGreen, Ortung::kGreen, Ortung::kGreen, Ortung::kRed}},
        {10, {Ortung::kRed, Ortung::kRed, Ortung::kRed, Ortung::kRed}},  // no taxi link leaves 10
    };
    const int checkpoints[] = {4, 5, 6, 9};
    for (const Case& c : cases) {
        // The list is static and shared by all cases, so it is emptied first and the count of 4
        // belongs to this case alone.
        Ortung::ClearBeacons();
        ortung->Calculate(c.fugitive);
        ASSERT_EQ(Ortung::m_Beacons.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            engine::SceneObject& beacon = *Ortung::m_Beacons[i];
            EXPECT_EQ(ColorOf(beacon), c.colors[i]) << "from " << c.fugitive << " to " << checkpoints[i];
            EXPECT_EQ(ColorOf(*beacon.FindChild("Glow")), c.colors[i]);
            EXPECT_EQ(ColorOf(*beacon.FindChild("Off")), engine::Color::white());  // inactive children keep theirs
            EXPECT_EQ(beacon.parent(), map->m_goScene.get());
            EXPECT_EQ(beacon.transform().localPosition(),
                      map->GetWaypoint(checkpoints[i])->m_Instance->transform().localPosition());
        }
    }
}

TEST_F(OrtungTest, BeaconsKeepUnitSizeOnAScaledBoardAndFollowTheFugitive) {
    map->m_goScene->transform().localScale({2, 4, 0.5f});
    game->m_iCurrentNyxorPos(4);
    ortung->Calculate();
    ASSERT_EQ(Ortung::m_Beacons.size(), 4u);
    // The beacon hangs under the scaled scene and carries the inverse scale to cancel it: 1/2, 1/4
    // and 1/0.5 = 2.
    EXPECT_EQ(Ortung::m_Beacons[0]->transform().localScale(), (engine::Vector3{0.5f, 0.25f, 2}));
    EXPECT_EQ(ColorOf(*Ortung::m_Beacons[2]), Ortung::kGreen);  // 6 is 2 links from 4
}

TEST_F(OrtungTest, ClearingRemovesEveryBeaconAndANewTurnClearsThem) {
    Ortung::ClearBeacons();  // none yet: nothing happens
    EXPECT_TRUE(Ortung::m_Beacons.empty());
    ortung->Calculate(1);
    // These copied refs outlast the emptied list. After a frame each must test false, which shows
    // that the objects themselves are gone and not just their entries.
    std::vector<engine::Ref<engine::SceneObject>> shown = Ortung::m_Beacons;
    game->ClearEveryThing();
    EXPECT_TRUE(Ortung::m_Beacons.empty());
    Frames(1);
    for (auto& beacon : shown) EXPECT_FALSE(beacon);
}

TEST_F(OrtungTest, CheckpointDistanceIsTheNearestPrintedCheckpointByTaxi) {
    struct Case {
        int fugitive, distance;
    };
    // Location 8 is two taxi links from 6, by way of 7. Location 10 has no taxi link at all and so
    // yields the marker kNoCheckpoint instead of a distance.
    const Case cases[] = {
        {1, 3},   // 4; the checkpoint 9 one bus ride away does not count
        {5, 0},   // standing on one
        {8, 2},   // 6
        {9, 0},   // 9 itself, though no taxi leaves it
        {10, OldHarrowmere::kNoCheckpoint},
    };
    for (const Case& c : cases) EXPECT_EQ(OldHarrowmere::instance()->Calculate(c.fugitive), c.distance) << c.fugitive;
    game->m_iCurrentNyxorPos(7);
    EXPECT_EQ(OldHarrowmere::instance()->Calculate(), 1);
}

}  // namespace
