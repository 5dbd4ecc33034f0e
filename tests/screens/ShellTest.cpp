// The shell around the turns: the detectives' hand-over with the AR view open, history mode and
// the landmark descriptions, taps on the board, and the detectives' screen for a new hour.
#include <memory>
#include <string>
#include <utility>

#include "ScreensFixture.h"
#include "ar/ClickBuilding.h"
#include "board/Landmark.h"
#include "board/Landmark_mono.h"
#include "board/Waypont_Mono.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "ui/NyxorLocationButton.h"

namespace {

class ShellTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        engine::SceneObject* eye = engine::SceneObject::Create("Camera");
        eye->tag("MainCamera");
        eye->AddComponent<engine::Camera>();
        eye->transform().position({0, 0, -10});  // looking down +z at the origin
        gui->m_Label_NyxorInfoScreen = NewLabel("NyxorInfo");
        gui->m_Label_DetectiveInfo = NewLabel("DetectiveInfo");
        gui->m_ImageButtonEndTurn = NewButton("EndTurn");
        Frames(1);  // the panel manager's start-up
    }
    // A landmark on the board whose model has its collider on a child object.
    void PlaceLandmark(int id, const std::string& name) {
        auto landmark = std::make_shared<Landmark>(id, name);
        engine::SceneObject* model = engine::SceneObject::Create("Model");
        model->AddComponent<Landmark_mono>()->m_Landmark = landmark;
        engine::SceneObject::Create("Roof", model)->AddComponent<engine::BoxCollider>()->size = {4, 4, 4};
        landmark->m_Instance = model;
        map->m_Landmarks.push_back(landmark);
    }
    void TapScreenCentre() {
        engine::Input::SetPointerPosition({640, 360});
        engine::Input::PointerDown();
        Frames(1);
        engine::Input::PointerUp();
        Frames(1);
    }
};

TEST(BuildingKeyName, DropsBlanksApostrophesAndFullStops) {
    const std::pair<const char*, const char*> cases[] = {
        {"St. Mary's Tower", "StMarysTower"}, {"Old  Mill", "OldMill"}, {"Hôtel-de-Ville", "Hôtel-de-Ville"}, {"", ""}};
    for (auto [name, key] : cases) EXPECT_EQ(GUIfunc::BuildingKeyName(name), key);
}

TEST_F(ShellTest, ATapOnALandmarkInHistoryModeShowsItsDescription) {
    PlaceLandmark(7, "St. Mary's Tower");
    gui->TurnOnHistoryMode();
    panels->SetSubpanelState("Nyxor", "PanelRight", false);
    TapScreenCentre();
    EXPECT_EQ(gui->m_i_History_SelectedLandmark, 7);
    EXPECT_EQ(gui->m_Label_NyxorInfoScreen->text(), "$_Building_Description_StMarysTower");
    EXPECT_TRUE(panels->GetSubpanelToggleState("Nyxor", "PanelRight"));
}

TEST_F(ShellTest, OnTheDetectivesTurnTheDescriptionGoesToTheirInfoPanel) {
    PlaceLandmark(3, "Harbour");
    game->m_iCurrentPlayer = 1;
    gui->TurnOnHistoryMode();
    panels->SetSubpanelState("Detective", "InfoPanel", false);
    TapScreenCentre();
    EXPECT_EQ(gui->m_Label_DetectiveInfo->text(), "$_Building_Description_Harbour");
}

// Outside history mode a landmark tap reads nothing; in it, a landmark beside the open side
// panel may be tapped, so that one description after another is read.
TEST_F(ShellTest, LandmarkTapsCountInHistoryModeAlsoWithTheSidePanelIn) {
    PlaceLandmark(7, "Tower");
    panels->SetSubpanelState("Nyxor", "PanelRight", false);
    TapScreenCentre();
    EXPECT_EQ(gui->m_i_History_SelectedLandmark, 0);
    gui->TurnOnHistoryMode();
    panels->SetSubpanelState("Nyxor", "PanelRight", true);
    TapScreenCentre();
    EXPECT_EQ(gui->m_i_History_SelectedLandmark, 7);
}

TEST_F(ShellTest, HistoryModePutsOneIconOnEveryLandmarkAndTakesThemAway) {
    gui->m_go_History_ARButtonIcon_Prefab =
        engine::Template{"Icon", std::make_shared<const engine::Json>(engine::Json{{"name", "Icon"}})};
    PlaceLandmark(1, "A");
    PlaceLandmark(2, "B");
    gui->ToggleHistory("true");
    EXPECT_TRUE(gui->m_bHistoryMode);
    ASSERT_EQ(gui->m_go_History_ARButtonIcon_List.size(), 2u);
    EXPECT_EQ(gui->m_go_History_ARButtonIcon_List[1]->parent(), map->m_Landmarks[1]->m_Instance.get());
    EXPECT_TRUE(gui->m_bARState);
    gui->ToggleHistory("false");
    EXPECT_FALSE(gui->m_bHistoryMode);
    EXPECT_TRUE(gui->m_go_History_ARButtonIcon_List.empty());
    EXPECT_FALSE(gui->m_bARState);
}

// The board taps (ClickBuilding, which records the landmark tapped) follow the history mode:
// examined from the moment it comes on, with the last landmark forgotten then, and no longer
// once it goes off.
TEST_F(ShellTest, HistoryModeSwitchesTheBoardTapsOnAndOff) {
    auto* taps = engine::SceneObject::Create("BoardTaps")->AddComponent<ClickBuilding>();
    const engine::Vector3 hallAt{3, 0, 0}, towerAt{-3, 0, 0};
    for (auto [id, at] : {std::pair{3, hallAt}, std::pair{4, towerAt}}) {
        auto landmark = std::make_shared<Landmark>(id, "Sight " + std::to_string(id));
        engine::SceneObject* model = engine::SceneObject::Create("Model");
        model->transform().position(at);
        model->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};  // on the model: the taps look there
        model->AddComponent<Landmark_mono>()->m_Landmark = landmark;
        landmark->m_Instance = model;
        map->m_Landmarks.push_back(landmark);
    }
    // On the detectives' turn: the description goes to their drawer, which the taps do not mind.
    game->m_iCurrentPlayer = 1;
    panels->SetSubpanelState("Nyxor", "PanelRight", false);
    auto tap = [this](engine::Vector3 world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        engine::Input::SetPointerPosition({p.x, p.y});
        engine::Input::PointerDown();
        Frames(1);
        engine::Input::PointerUp();
        Frames(1);
    };

    tap(hallAt);
    EXPECT_FALSE(taps->activated());
    EXPECT_EQ(taps->m_LandClickedMarkId, -1);

    gui->TurnOnHistoryMode();
    EXPECT_TRUE(taps->activated());
    tap(hallAt);
    EXPECT_EQ(taps->m_LandClickedMarkId, 3);

    gui->TurnOffHistroyMode();  // also what each turn's screen does when it is prepared
    EXPECT_FALSE(taps->activated());
    tap(towerAt);
    EXPECT_EQ(taps->m_LandClickedMarkId, 3);  // the last landmark stays until the mode comes on again

    gui->ToggleHistory("true");  // the history button
    EXPECT_TRUE(taps->activated());
    EXPECT_EQ(taps->m_LandClickedMarkId, -1);
    tap(towerAt);
    EXPECT_EQ(taps->m_LandClickedMarkId, 4);
    gui->ToggleHistory("false");
    EXPECT_FALSE(taps->activated());
    EXPECT_EQ(taps->m_LandClickedMarkId, 4);
}

TEST_F(ShellTest, WithoutBoardTapsTheHistoryModeStillComesOnAndSaysWhatIsMissing) {
    gui->TurnOnHistoryMode();
    EXPECT_TRUE(gui->m_bHistoryMode);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the scene has no ClickBuilding"));
    gui->TurnOffHistroyMode();
    EXPECT_FALSE(gui->m_bHistoryMode);
}

TEST_F(ShellTest, LeavingHistoryModeWhenNotInItAsksInstead) {
    gui->ToggleHistory("false");
    EXPECT_EQ(panels->OverlayForScripts(), "InfoScreenQuestion");
}

TEST_F(ShellTest, ATapOnALitLocationPointChoosesIt) {
    engine::SceneObject* point = engine::SceneObject::Create("Point");
    point->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    point->AddComponent<Waypont_Mono>()->m_Waypoint = map->m_Waypoints[2];  // location 3
    game->m_iCurrentNyxorPos(2);
    gui->DisplayWayoptions("Taxi");
    TapScreenCentre();
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 3);
    gui->m_bCheckClickedToWaypoints = false;
    TapScreenCentre();
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 3);
}

TEST_F(ShellTest, ALitLocationPointBehindALandmarkModelIsChosenByATap) {
    PlaceLandmark(4, "Clock Tower");  // its roof's collider stands between the camera and the point
    map->m_Landmarks.back()->m_Instance->transform().position({0, 0, -4});
    engine::SceneObject* point = engine::SceneObject::Create("Point");
    point->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    point->AddComponent<Waypont_Mono>()->m_Waypoint = map->m_Waypoints[0];  // location 1
    game->m_iCurrentNyxorPos(2);
    gui->DisplayWayoptions("Taxi");
    TapScreenCentre();
    EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 1);
}

// "End turn" with the board view open closes the view and ends the turn in one press.
TEST_F(ShellTest, TheDetectivesHandOverWithTheArViewOpenClosesItAndEndsTheTurn) {
    game->m_iCurrentPlayer = 1;
    game->m_fCurrClock = 4;
    panels->SetSubpanelState("Detective", "BackGround", false);
    gui->SetARCamera(true);
    gui->NextPlayer();
    EXPECT_TRUE(panels->GetSubpanelToggleState("Detective", "BackGround"));
    EXPECT_TRUE(panels->GetSubpanelToggleState("Detective", "Specials"));
    EXPECT_FALSE(gui->m_bARState);
    EXPECT_EQ(game->m_iCurrentPlayer, 0);
    EXPECT_EQ(game->m_fCurrClock, 5);
}

TEST_F(ShellTest, TheDetectivesScreenForANewHour) {
    gui->m_LastKnownLocation = engine::SceneObject::Create("LastKnown")->AddComponent<NyxorLocationButton>();
    gui->m_goNyxorCatchInputGrid = engine::SceneObject::Create("Keypad");
    gui->m_IB_GotHim = NewButton("GotHim");
    gui->m_IB_GotHim->disabled(true);
    const struct {
        float clock;
        int lastKnown;
        int shown;
        engine::Vector3 at;
    } cases[] = {{1, 1, 0, {-322.6f, -102.5f, -1}}, {2, 1, 0, {-256, -102.5f, -1}}, {3, 5, 5, {-256, -102.5f, -1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        game->m_iCurrentPlayer = 1;
        game->m_fCurrClock = c.clock;
        game->m_iLastKnownNyxorPos = c.lastKnown;
        gui->m_LastKnownLocation->m_iWayPoint = 0;  // "??" leaves the stored location as it is
        gui->m_ChoosenSpecial = GUIfunc::ChoosenSpecial::analyse;
        gui->m_bSpecialUsed = true;
        gui->UpdateDetectiveDisplay();
        EXPECT_EQ(gui->m_LastKnownLocation->m_iWayPoint, c.shown);
        EXPECT_EQ(gui->m_LastKnownLocation->transform().localPosition(), c.at);
        EXPECT_EQ(gui->m_ChoosenSpecial, GUIfunc::ChoosenSpecial::none);
        EXPECT_FALSE(gui->m_bSpecialUsed);
        EXPECT_FALSE(gui->m_goNyxorCatchInputGrid->activeSelf());
        EXPECT_FALSE(gui->m_IB_GotHim->disabled());
        EXPECT_EQ(gui->m_Label_DetectiveInfo->text(), "$_Detectiv_Greeting_InfoBox");
    }
}

TEST_F(ShellTest, AHelicopterMoveIsAnnouncedToTheDetectives) {
    game->m_iCurrentPlayer = 1;
    game->m_fCurrClock = 4;
    game->m_NyxorNextChoosenTransportation = Transportation::Heli;
    gui->UpdateDetectiveDisplay();
    EXPECT_EQ(panels->OverlayForScripts(), "NyxorUsedHelicopter");
}

}  // namespace
