// The board taps follow the history mode: examined from the frame the mode comes on, with the
// last landmark forgotten then, and no longer once it goes off, however it is turned off.
#include "ArFixture.h"
#include "ar/ClickBuilding.h"
#include "ar/HistoryModeTaps.h"

namespace {

const engine::Vector3 kHallAt{2, 1, 0};
const engine::Vector3 kTowerAt{-3, 1, 0};

class HistoryModeTapsTest : public ArFixture {
protected:
    void SetUp() override {
        ArFixture::SetUp();
        MakeLandmark("Landmark_Hall", 3, kHallAt);
        MakeLandmark("Landmark_Tower", 4, kTowerAt);
        MakeScreens();
        engine::SceneObject* o = engine::SceneObject::Create("BoardTaps");
        o->AddComponent<HistoryModeTaps>();
        taps = o->AddComponent<ClickBuilding>();
        Frames(1);
    }
    ClickBuilding* taps = nullptr;
};

TEST_F(HistoryModeTapsTest, TapsCountExactlyWhileTheHistoryModeIsOn) {
    TapWorld(kHallAt);
    EXPECT_FALSE(taps->activated());
    EXPECT_EQ(taps->m_LandClickedMarkId, -1);

    gui->m_bHistoryMode = true;  // as TurnOnHistoryMode leaves it
    TapWorld(kHallAt);           // the first frame after: already examined
    EXPECT_TRUE(taps->activated());
    EXPECT_EQ(taps->m_LandClickedMarkId, 3);

    gui->TurnOffHistroyMode();  // also what each turn's screen does when it is prepared
    TapWorld(kTowerAt);
    EXPECT_FALSE(taps->activated());
    EXPECT_EQ(taps->m_LandClickedMarkId, 3);  // the last landmark stays until the mode comes on again

    gui->m_bHistoryMode = true;
    Frames(1);
    EXPECT_EQ(taps->m_LandClickedMarkId, -1);
    TapWorld(kTowerAt);
    EXPECT_EQ(taps->m_LandClickedMarkId, 4);
}

TEST_F(HistoryModeTapsTest, WithoutAClickBuildingBesideItItSaysWhereItBelongs) {
    engine::SceneObject::Create("Alone")->AddComponent<HistoryModeTaps>();
    gui->m_bHistoryMode = true;
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HistoryModeTaps: put it on the object that has the ClickBuilding"));
}

}  // namespace
