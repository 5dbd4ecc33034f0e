// The board found and lost: detected, tracked and extended tracked count as found, every other
// status as lost; each change reaches the screen controller and shows or hides the overlays.
#include "ArFixture.h"
#include "ar/BoardTrackableHandler.h"
#include "board/Map.h"

namespace {

using S = tracking::TargetStatus;

class BoardTrackableHandlerTest : public ArFixture {
protected:
    void SetUp() override {
        ArFixture::SetUp();
        augmentation = engine::SceneObject::Create("Augmentation", board);
        handler = board->AddComponent<BoardTrackableHandler>();
        handler->augmentation = augmentation;
    }
    bool Shown() const { return augmentation->activeSelf(); }

    engine::SceneObject* augmentation = nullptr;
    BoardTrackableHandler* handler = nullptr;
};

TEST_F(BoardTrackableHandlerTest, DetectedTrackedAndExtendedTrackedCountAsFound) {
    const struct {
        S status;
        bool found;
    } cases[] = {{S::NoPose, false},
                 {S::Limited, false},
                 {S::Detected, true},
                 {S::Tracked, true},
                 {S::ExtendedTracked, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        EXPECT_EQ(BoardTrackableHandler::IsFound(c.status), c.found);
    }
}

TEST_F(BoardTrackableHandlerTest, EveryChangeReachesTheScreenControllerAndTheOverlays) {
    MakeScreens();
    Frames(1);
    // Each step: the change heard, then whether the overlays show and what the marker says. The
    // marker is reset to white before each step, so a repeated found shows as a new call.
    const struct {
        S previous, current;
        bool shown;
        const char* marker;
    } steps[] = {{S::NoPose, S::Detected, true, "found"},  {S::Detected, S::Tracked, true, "found"},
                 {S::Tracked, S::ExtendedTracked, true, "found"}, {S::ExtendedTracked, S::Limited, false, "lost"},
                 {S::Limited, S::Tracked, true, "found"},   {S::Tracked, S::NoPose, false, "lost"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.previous) * 10 + static_cast<int>(s.current));
        marker->color(engine::Color::white());
        handler->OnStatusChanged(s.previous, s.current);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(Marker(), s.marker);
    }
}

TEST_F(BoardTrackableHandlerTest, RegisteringAtStartReportsTheBoardAsLost) {
    MakeScreens();
    augmentation->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Marker(), "lost");
}

TEST_F(BoardTrackableHandlerTest, TheOverlaysFollowTheSimulatedCamera) {
    MakeScreens();
    Frames(1);
    StartTracking();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Marker(), "found");
    tracking::Tracker::SetForcedLost(true);
    Frames(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Marker(), "lost");
    tracking::Tracker::SetForcedLost(false);
    Frames(2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Marker(), "found");
}

TEST_F(BoardTrackableHandlerTest, EnablingTheHandlerHidesTheOverlays) {
    Frames(1);
    StartTracking();
    ASSERT_TRUE(Shown());
    handler->enabled(false);
    handler->enabled(true);
    EXPECT_FALSE(Shown());
}

TEST_F(BoardTrackableHandlerTest, WithoutAScreenControllerALossOnlyHidesTheOverlays) {
    Frames(1);
    StartTracking();
    ASSERT_TRUE(Shown());
    tracking::Tracker::SetForcedLost(true);
    Frames(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BoardTrackableHandlerTest, AHandlerWithoutAnImageTargetSaysWhereItBelongs) {
    engine::SceneObject* elsewhere = engine::SceneObject::Create("Elsewhere");
    elsewhere->AddComponent<BoardTrackableHandler>()->augmentation = augmentation;
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ImageTarget"));
}

TEST_F(BoardTrackableHandlerTest, WithoutAnAugmentationTheMapsBoardRootFollowsTheBoard) {
    handler->augmentation = nullptr;
    engine::SceneObject* holder = engine::SceneObject::Create("Map");
    holder->SetActive(false);  // only its board root is read
    Map* map = holder->AddComponent<Map>();
    engine::SceneObject* root = engine::SceneObject::Create("SceneGen");
    map->m_goScene = root;
    Frames(1);
    EXPECT_FALSE(root->activeSelf());  // lost at registration
    StartTracking();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(augmentation->activeSelf());  // an object that is not named stays as it is
    tracking::Tracker::SetForcedLost(true);
    Frames(2);
    EXPECT_FALSE(root->activeSelf());
    // A board built anew meanwhile: the root the Map has then follows the next change.
    engine::SceneObject* rebuilt = engine::SceneObject::Create("SceneGen");
    map->m_goScene = rebuilt;
    tracking::Tracker::SetForcedLost(false);
    Frames(2);
    EXPECT_TRUE(rebuilt->activeSelf());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BoardTrackableHandlerTest, FoundAndLostReachItByName) {
    MakeScreens();
    Frames(1);
    handler->SendMessage("OnTrackingFound");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Marker(), "found");
    handler->SendMessage("OnTrackingLost");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Marker(), "lost");
}

}  // namespace
