// Taps on landmark models: examined only while activated, with the fugitive's right-hand panel
// closed and the pointer off the UI; a miss keeps the last landmark.
#include "ArFixture.h"
#include "ar/ClickBuilding.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/UiRoot.h"

namespace {

// The boxes are 2 units wide and centred at y = 1, so they stand on the board: the landmark spans
// x 1 to 3, the wall x -4 to -2, both z -1 to 1. The empty point at z = 4 lies clear of both.
const engine::Vector3 kLandmarkAt{2, 1, 0};
const engine::Vector3 kWallAt{-3, 1, 0};
const engine::Vector3 kEmptyAt{0, 0, 4};

class ClickBuildingTest : public ArFixture {
protected:
    void SetUp() override {
        ArFixture::SetUp();
        MakeLandmark("Landmark_Hall", 3, kLandmarkAt);
        MakeBox("Wall", kWallAt);
        clicks = engine::SceneObject::Create("ClickBuilding")->AddComponent<ClickBuilding>();
        Frames(1);
    }
    ClickBuilding* clicks = nullptr;
};

TEST_F(ClickBuildingTest, AnActivatedTapOnALandmarkRecordsItsId) {
    clicks->Activate();
    TapWorld(kLandmarkAt);
    EXPECT_EQ(clicks->m_LandClickedMarkId, 3);
}

TEST_F(ClickBuildingTest, MissesAndOtherObjectsKeepTheLastLandmark) {
    clicks->Activate();
    TapWorld(kWallAt);
    // -1 means that no landmark has been tapped since activation. The wall has a collider but no
    // `Landmark_mono`, so hitting it leaves the value alone.
    EXPECT_EQ(clicks->m_LandClickedMarkId, -1);
    TapWorld(kLandmarkAt);
    TapWorld(kWallAt);
    TapWorld(kEmptyAt);
    // Two taps follow the landmark's, one on another object and one on nothing, and neither resets
    // the id to -1.
    EXPECT_EQ(clicks->m_LandClickedMarkId, 3);
}

TEST_F(ClickBuildingTest, TapsCountOnlyBetweenActivateAndDeactivate) {
    TapWorld(kLandmarkAt);
    EXPECT_EQ(clicks->m_LandClickedMarkId, -1);
    clicks->Activate();
    TapWorld(kLandmarkAt);
    clicks->Deactivate();
    EXPECT_EQ(clicks->m_LandClickedMarkId, 3);
    // A landmark with a different id goes up at the empty point, so a tap that still counted would
    // turn the 3 into a 4. Tapping the first one again would prove nothing.
    MakeLandmark("Landmark_Tower", 4, kEmptyAt);
    TapWorld(kEmptyAt);
    EXPECT_EQ(clicks->m_LandClickedMarkId, 3);
    clicks->Activate();
    // Forgetting the landmark belongs to `Activate`. `Deactivate` leaves the id readable, as the
    // check for 3 after it shows.
    EXPECT_EQ(clicks->m_LandClickedMarkId, -1);
}

TEST_F(ClickBuildingTest, TheFugitivesOpenRightHandPanelBlocksTaps) {
    MakePanels();
    Frames(1);
    clicks->Activate();
    // "PanelRight" starts toggled out, so this first toggle opens it and the second one below
    // closes it.
    panels->ToggleSubPanel("Nyxor", "PanelRight");
    ASSERT_TRUE(panels->GetSubpanelToggleState("Nyxor", "PanelRight"));
    TapWorld(kLandmarkAt);
    EXPECT_EQ(clicks->m_LandClickedMarkId, -1);
    panels->ToggleSubPanel("Nyxor", "PanelRight");
    // There is no new `Activate` before this tap: the open panel suppresses taps but does not end
    // the activation.
    TapWorld(kLandmarkAt);
    EXPECT_EQ(clicks->m_LandClickedMarkId, 3);
}

TEST_F(ClickBuildingTest, ATapOnAControlOverTheLandmarkBelongsToTheControl) {
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<toolkit::UiRoot>();
    engine::SceneObject* cover = engine::SceneObject::Create("Cover", canvas);
    // The cover is large enough for the landmark's screen point to fall on it, so the pointer
    // counts as being over the UI.
    cover->AddComponent<toolkit::TapArea>()->size({1280, 720});
    clicks->Activate();
    TapWorld(kLandmarkAt);
    EXPECT_EQ(clicks->m_LandClickedMarkId, -1);
}

TEST_F(ClickBuildingTest, ActivateAndDeactivateReachItByName) {
    clicks->SendMessage("Activate");
    EXPECT_TRUE(clicks->activated());
    clicks->SendMessage("Deactivate");
    EXPECT_FALSE(clicks->activated());
}

}  // namespace
