// The board found or lost: the time without the board grows every frame while it is lost, the
// hints come up after 10 seconds, and finding the board resets the time and takes them away.
#include "ScreensFixture.h"
#include "platform/tracking/ArCamera.h"
#include "platform/tracking/Tracker.h"

namespace {

// Fifty frames make a second, so the ten seconds until the hints are 500 frames.
constexpr float kFrame = 0.02f;

// The time without the board counts only with the AR view on and its camera running, so SetUp
// provides both. The tests then report the board found or lost and let frames pass.
class FoundMarkerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        gui->m_UISprite_FoundMarker = engine::SceneObject::Create("Marker")->AddComponent<toolkit::Sprite>();
        StartArCamera();
        gui->m_bARState = true;
        Frames(1, kFrame);  // the panel manager's start-up
    }
    void TearDown() override {
        ScreensFixture::TearDown();
        // The tracker's state is static and outlives the fixture, so it is reset for the tests
        // that follow.
        tracking::Tracker::Reset();
    }
    // The AR camera runs, as after the first game started it.
    void StartArCamera() {
        tracking::Tracker::Reset();
        tracking::Tracker::Init();
        auto* cam = engine::SceneObject::Create("ARCamera")->AddComponent<tracking::ArCamera>();
        cam->enabled(true);
    }
    // Adding 0.5 rounds to the nearest frame. A quotient that comes out just below a whole number,
    // as 9.9 / 0.02 may do in float, would otherwise lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f), kFrame); }
};

TEST_F(FoundMarkerTest, LostTimeGrowsByEveryFrameWhileLost) {
    const struct {
        int lostEvents;  // events at the start, one per frame
        int quietFrames;  // frames after them without any event
        // Every frame adds 0.02 s, whether or not it came with an event: 3 events and 97 quiet
        // frames are 100 frames, so 2.0 s. A repeated loss must neither restart the time nor count
        // twice.
        float expected;
    } cases[] = {{1, 0, 0.02f}, {2, 0, 0.04f}, {1, 49, 1.0f}, {3, 97, 2.0f}};
    for (const auto& c : cases) {
        // Packs both numbers into one for the failure message: 3097 means 3 events and 97 quiet
        // frames.
        SCOPED_TRACE(c.lostEvents * 1000 + c.quietFrames);
        Rebuild();
        for (int i = 0; i < c.lostEvents; ++i) {
            gui->FoundMarker(false);
            Frames(1, kFrame);
        }
        Frames(c.quietFrames, kFrame);
        // Adding 0.02 up in float drifts slightly, hence the tolerance.
        EXPECT_NEAR(gui->m_fTimeWithoutMarker, c.expected, 1e-4f);
    }
}

// Each half removes one of the two conditions, first the view and then the running tracker. The
// time must stay at exactly 0, or the hints would appear too early once both are back.
TEST_F(FoundMarkerTest, NoHintsWhileTheArViewIsOffOrItsCameraDoesNotRun) {
    gui->m_bARState = false;
    gui->FoundMarker(false);
    Seconds(12);
    EXPECT_FALSE(Shown("Hinweise"));
    EXPECT_EQ(gui->m_fTimeWithoutMarker, 0);

    gui->m_bARState = true;
    tracking::Tracker::Reset();
    Seconds(12);
    EXPECT_FALSE(Shown("Hinweise"));
    EXPECT_EQ(gui->m_fTimeWithoutMarker, 0);
}

TEST_F(FoundMarkerTest, HintsComeUpAfterTenSecondsWithoutTheBoard) {
    gui->FoundMarker(false);
    // The two checks lie at 9.9 and 10.1 seconds, five frames on either side of the limit.
    Seconds(9.9f);
    EXPECT_FALSE(Shown("Hinweise"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown("Hinweise"));
    EXPECT_EQ(panels->OverlayForScripts(), "Hinweise");
}

TEST_F(FoundMarkerTest, FindingTheBoardResetsTheTimeAndHidesTheHints) {
    gui->FoundMarker(false);
    Seconds(10.5f);
    ASSERT_TRUE(Shown("Hinweise"));
    gui->FoundMarker(true);
    EXPECT_EQ(gui->m_fTimeWithoutMarker, 0);
    EXPECT_FALSE(Shown("Hinweise"));
    // Twice the limit without a new loss: after a find the time must stand still, not just start
    // again from 0.
    Seconds(20);
    EXPECT_EQ(gui->m_fTimeWithoutMarker, 0);
    EXPECT_FALSE(Shown("Hinweise"));
}

// The two losses add up to 16 seconds, enough for the hints if the find between them had not set
// the time back.
TEST_F(FoundMarkerTest, ALossAfterAFindCountsFromZero) {
    gui->FoundMarker(false);
    Seconds(8);
    gui->FoundMarker(true);
    gui->FoundMarker(false);
    Seconds(8);
    EXPECT_FALSE(Shown("Hinweise"));
    EXPECT_NEAR(gui->m_fTimeWithoutMarker, 8, 0.05f);
}

TEST_F(FoundMarkerTest, ClosedHintsComeBackAfterAnotherTenSeconds) {
    gui->FoundMarker(false);
    Seconds(10.5f);
    // The ten seconds start again from the closing, so the hints are still away after 9.8 seconds
    // and back by 10.2.
    gui->HideArClues();
    EXPECT_FALSE(Shown("Hinweise"));
    Seconds(9.8f);
    EXPECT_FALSE(Shown("Hinweise"));
    Seconds(0.4f);
    EXPECT_TRUE(Shown("Hinweise"));
}

TEST_F(FoundMarkerTest, TheTestScreenNeverShowsNorHidesTheHints) {
    GUIfunc::m_bTestcase = true;
    gui->FoundMarker(false);
    Seconds(11);
    EXPECT_FALSE(Shown("Hinweise"));
    // Brought up by hand, because on the test screen a loss doesn't show the hints. Finding the
    // board must then leave them alone as well.
    panels->ShowPanel("Hinweise", true, false);
    gui->FoundMarker(true);
    EXPECT_TRUE(Shown("Hinweise"));
}

TEST_F(FoundMarkerTest, TheIndicatorTurnsGreenAndRed) {
    gui->FoundMarker(true);
    const engine::Color found = gui->m_UISprite_FoundMarker->color();
    gui->FoundMarker(false);
    const engine::Color lost = gui->m_UISprite_FoundMarker->color();
    // Only the stronger channel is compared, so the exact shades can change without breaking the
    // test.
    EXPECT_GT(found.g, found.r);
    EXPECT_GT(lost.r, lost.g);
}

}  // namespace
