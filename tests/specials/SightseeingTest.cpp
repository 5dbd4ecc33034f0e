// The landmark inspection on the ten-location board (landmark 9 stands at locations 4 and 5): its
// answers, its info buttons, and a tap through the camera.
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/Label.h"
#include "rules/RulesFixture.h"

namespace {

using Ids = std::vector<int32_t>;

// Plays the landmark inspection through its two states. StartSighseeing puts info buttons on the
// landmarks near the fugitive's recent locations and waits in SelectLandmark; a landmark chosen by
// Calculate or by a tap then moves it to Displaying, where the answer is shown and the buttons are
// gone. The answer depends on m_NyxorLastPositions, which the tests set directly, oldest location
// first. Tests with taps go through a real camera, pointer input and frames.
class SightseeingTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        BuildBoard(TenLocationBoard());
        map->m_Landmarks.push_back(std::make_shared<Landmark>(13, "Sight 13"));  // no location near it
        MakeGame();
        // The button needs its collider to be hit by a tap, and the answer template needs a child
        // named Text with a Label, because Answer reads the text from there.
        sights->m_InfoButtonPrefab = MakeTemplate(
            "Info", R"({"name": "Info", "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]})");
        sights->m_DisplayPrefab = MakeTemplate(
            "Answer", R"({"name": "Answer", "children": [{"name": "Text", "components": [{"type": "Label"}]}]})");
    }
    // Gives an empty string while no answer is on show.
    std::string Answer() const {
        return sights->m_DisplayInst ? sights->m_DisplayInst->FindChild("Text")->GetComponent<toolkit::Label>()->text()
                                     : std::string();
    }
    Ids Shown() const {
        Ids out;
        for (auto& wp : map->m_Waypoints)
            if (wp->m_Instance->activeSelf()) out.push_back(wp->m_iWaypointID);
        return out;
    }
    // A camera straight above landmark 9, and a press of the pointer at the screen's middle.
    void TapFromAbove(engine::Vector3 target) {
        // The camera is created once per test and not moved afterwards, so a later call in the
        // same test taps whatever the first call aimed at, whatever target it is given.
        if (!engine::Scene::Active().FindWithTag("MainCamera")) {
            engine::SceneObject* cam = engine::SceneObject::Create("Camera");
            cam->tag("MainCamera");
            cam->AddComponent<engine::Camera>();
            cam->transform().position(target + engine::Vector3{0, 50, 0});
            // Turned by 90 degrees about x the camera looks straight down, so the ray through the
            // middle of the screen meets the target 50 units below.
            cam->transform().rotation(engine::Quaternion::Euler(90, 0, 0));
        }
        engine::Input::SetPointerPosition({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
        engine::Input::PointerDown(0);
        // A frame runs between press and release so that the press is seen, and another after the
        // release so that the next tap starts as a new press.
        Frames(1);
        engine::Input::PointerUp(0);
        Frames(1);
    }
};

TEST_F(SightseeingTest, AnswerTellsWhetherHeIsWasOrWasNotNearTheLandmark) {
    struct Case {
        const char* what;
        Ids history;  // the start first, his current location last
        int landmark;
        const char* key;
        Ids shown;
    };
    // Landmark 9 belongs to both 4 and 5, so the newer visit to either decides. In {4, 3, 2, 1, 5,
    // 6, 7} location 5 lies two moves back and 4 lies six back; the answer follows the 5. In the
    // history that starts with 4 and has five moves after it, the visit is too old to count.
    const Case cases[] = {
        {"standing near it", {1, 2, 3, 4}, 9, "$_Nyxor_IsHere", {4, 5}},
        {"three moves ago", {1, 2, 3, 4, 3, 2, 1}, 9, "$_Nyxor_WasHere", {4, 5}},
        {"five moves ago", {4, 3, 2, 1, 2, 1}, 9, "$_Nyxor_NotHere", {}},
        {"two and six moves ago: the newer visit counts", {4, 3, 2, 1, 5, 6, 7}, 9, "$_Nyxor_WasHere", {4, 5}},
        {"a landmark with no location near it", {1, 2, 3, 4}, 13, "$_Nyxor_NotHere", {}},
    };
    for (const Case& c : cases) {
        // Points left on show by the case before would otherwise be counted in Shown.
        map->HideLocationPoints();
        game->m_NyxorLastPositions = c.history;
        sights->StartSighseeing();
        sights->Calculate(c.landmark);
        EXPECT_EQ(sights->m_State, Sightseeing::State::Displaying) << c.what;
        // The text is the localized phrase followed directly by the landmark's name, here "Sight "
        // and its id.
        EXPECT_EQ(Answer(), map->LocaThis(c.key) + "Sight " + std::to_string(c.landmark)) << c.what;
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_TRUE(sights->m_InfoButtonInsts.empty()) << c.what;
    }
}

TEST_F(SightseeingTest, MovesAgoCountBackFromHisCurrentLocation) {
    game->m_NyxorLastPositions = {1, 2, 3, 2, 1};
    struct Case {
        int location, movesAgo;
    };
    // The search takes the latest visit: 1 is both first and last in the history and gives 0, not
    // 4, and 2 gives 1, not 3. A location he never visited gives -1.
    const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {8, -1}};
    for (const Case& c : cases) EXPECT_EQ(sights->CheckMovePos(c.location), c.movesAgo) << c.location;
}

TEST_F(SightseeingTest, InfoButtonsStandOnTheLandmarksOfHisRecentLocations) {
    struct Case {
        Ids history;
        std::vector<int> landmarks;
    };
    // In the last row only 3, 4, 5, 6 and 7 count. The older 8 and 1 would have added landmarks 11
    // and 5, and 4 and 5 share landmark 9, which gets one button.
    const Case cases[] = {
        {{1}, {5}},                         // at the start: one location, at most one button
        {{2}, {}},                          // a location near no landmark adds none
        {{1, 3, 4, 5, 6}, {5, 7, 9}},       // oldest first, each landmark once
        {{8, 1, 3, 4, 5, 6, 7}, {7, 9}},    // only the current location and the four before it
    };
    for (const Case& c : cases) {
        game->m_NyxorLastPositions = c.history;
        // Called again without clearing, so a new start must drop the old buttons: the second row
        // expects none after the first row left one.
        sights->StartSighseeing();
        EXPECT_EQ(sights->m_State, Sightseeing::State::SelectLandmark);
        // Stops the test on a wrong count, because the loop below indexes the buttons by the
        // expected landmarks.
        ASSERT_EQ(sights->m_InfoButtonInsts.size(), c.landmarks.size());
        for (size_t i = 0; i < c.landmarks.size(); ++i)
            EXPECT_EQ(sights->m_InfoButtonInsts[i]->parent(), map->GetLandMarkByID(c.landmarks[i])->m_Instance.get());
    }
    game->ClearEveryThing();  // the fugitive's next turn removes them
    EXPECT_TRUE(sights->m_InfoButtonInsts.empty());
}

TEST_F(SightseeingTest, TappingAnInfoButtonAnswersForItsLandmarkOnceAndMovesTheTutorialOn) {
    dialogs->m_SkipTutorial = false;
    dialogs->m_CurrentStory.m_StoryID = 3;
    // Two takes, so that there is a next one to move to; the first waits for the landmark by its
    // name, not by its id.
    dialogs->m_CurrentStory.m_Takes.resize(2);
    dialogs->m_CurrentStory.m_Takes[0].m_NextTakeOnLandMark = "Sight 9";
    dialogs->m_CurrentTake = 0;
    game->m_NyxorLastPositions = {1, 2, 3, 4};
    sights->StartSighseeing();
    const engine::Vector3 landmark9 = map->GetLandMarkByID(9)->m_Instance->transform().position();

    TapFromAbove(landmark9);

    EXPECT_EQ(sights->m_SelectedLandMarkId, 9);
    EXPECT_EQ(sights->m_State, Sightseeing::State::Displaying);
    EXPECT_EQ(Answer(), map->LocaThis("$_Nyxor_IsHere") + "Sight 9");
    EXPECT_EQ(sights->m_DisplayInst->transform().localPosition(),
              map->GetLandMarkByID(9)->m_Instance->transform().localPosition());
    EXPECT_EQ(dialogs->m_CurrentTake, 1);

    // From 8 a fresh answer for landmark 9 would be the not-here text, so an unchanged text proves
    // that the second tap was ignored.
    game->m_NyxorLastPositions = {8};
    TapFromAbove(landmark9);  // on show: taps are ignored
    EXPECT_EQ(Answer(), map->LocaThis("$_Nyxor_IsHere") + "Sight 9");
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
}

TEST_F(SightseeingTest, ALandmarkWithoutAnInfoButtonCanBeTappedToo) {
    // Info buttons stand on 5, 7 and 9; landmark 11 (at location 8) has none, and its model's
    // only collider is on its own object.
    game->m_NyxorLastPositions = {1, 2, 3, 4};
    sights->StartSighseeing();
    // Confirms the starting point of the test: with buttons on 5, 7 and 9 only, the tap on 11 can
    // hit nothing but the landmark itself.
    ASSERT_EQ(sights->m_InfoButtonInsts.size(), 3u);
    TapFromAbove(map->GetLandMarkByID(11)->m_Instance->transform().position());
    EXPECT_EQ(sights->m_SelectedLandMarkId, 11);
    EXPECT_EQ(sights->m_State, Sightseeing::State::Displaying);
    EXPECT_EQ(Answer(), map->LocaThis("$_Nyxor_NotHere") + "Sight 11");

    // A later inspection (the next turn, near 8 now) can still select it.
    game->m_NyxorLastPositions = {4, 5, 6, 7, 8};
    // Starting again leaves Displaying for SelectLandmark, and taps count once more.
    sights->StartSighseeing();
    TapFromAbove(map->GetLandMarkByID(11)->m_Instance->transform().position());
    EXPECT_EQ(Answer(), map->LocaThis("$_Nyxor_IsHere") + "Sight 11");
}

TEST_F(SightseeingTest, TapOnNothingKeepsWaiting) {
    game->m_NyxorLastPositions = {1, 2, 3, 4};
    sights->StartSighseeing();
    // A point far from the board, so the ray from the screen's middle meets no landmark.
    TapFromAbove({500, 0, 500});
    EXPECT_EQ(sights->m_State, Sightseeing::State::SelectLandmark);
    EXPECT_FALSE(sights->m_DisplayInst);
}

}  // namespace
