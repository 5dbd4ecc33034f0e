/*
 * Checks the Tracker from init to reset: the result code, the running camera, pause, focus, the
 * rendering surface and the callbacks. Init settles the state at once but hands its code to the
 * callbacks at the end of the frame. The camera runs once init has succeeded and the AR camera is
 * enabled, in whichever order the two happen. This state is shared by the whole process, so the
 * fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackingFixture.h"

using namespace tracking;

namespace {

class TrackerTest : public TrackingFixture {
protected:
    std::vector<int> results;
    int started = 0;
    std::vector<bool> pauses;

    // The callbacks hold a pointer to this test object, so they must not outlive it; the Reset in
    // the fixture's TearDown drops them.
    void Listen() {
        Tracker::AddInitCallback([this](int code) { results.push_back(code); });
        Tracker::AddStartedCallback([this] { ++started; });
        Tracker::AddPausedCallback([this](bool paused) { pauses.push_back(paused); });
    }
};

struct InitCase {
    int simulated;
    InitState expectedState;
};

class InitResultTest : public TrackerTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitResultTest, TheResultCodeArrivesAtTheEndOfTheFrameOfInit) {
    Listen();
    // Has to come before Init, which already decides between Ready and Failed during the call.
    Tracker::SimulateInitError(GetParam().simulated);
    EXPECT_FALSE(Tracker::HasBegunInit());
    Tracker::Init();
    EXPECT_TRUE(Tracker::HasBegunInit());
    EXPECT_EQ(Tracker::initState(), GetParam().expectedState);
    // The state is known but the code is not yet handed out, so callers of Init can rely on no
    // callback running inside it.
    EXPECT_TRUE(results.empty());
    Frames(1);
    EXPECT_EQ(results, std::vector<int>{GetParam().simulated});
    EXPECT_EQ(Tracker::initResult(), GetParam().simulated);
    // More frames must not deliver the code again.
    Frames(3);
    EXPECT_EQ(results.size(), 1u);
}

// Zero gives Ready. The other codes, positive or negative, give Failed and reach the callback
// unchanged.
INSTANTIATE_TEST_SUITE_P(Codes, InitResultTest,
                         ::testing::Values(InitCase{0, InitState::Ready}, InitCase{2, InitState::Failed},
                                           InitCase{-1, InitState::Failed}, InitCase{7, InitState::Failed}));

TEST_F(TrackerTest, ASecondInitWarnsAndDeliversNothingMore) {
    Listen();
    Tracker::Init();
    Frames(1);
    Tracker::Init();
    Frames(1);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Init was called again"));
}

TEST_F(TrackerTest, AFailedStartNeverRunsTheCameraOrSeesTheBoard) {
    Listen();
    Tracker::SimulateInitError(2);
    // This enables the AR camera too, so the failed init is all that keeps it from running.
    StartTracking();
    Frames(3);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(Tracker::IsRunning());
    EXPECT_EQ(target->status(), TargetStatus::NoPose);
}

TEST_F(TrackerTest, TheArCameraStartsDisabledAndNothingRunsUntilEnabled) {
    EXPECT_FALSE(arCamera->enabled());
    Listen();
    Tracker::Init();
    Frames(3);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(target->status(), TargetStatus::NoPose);
    // Init succeeded frames ago; enabling the camera is the last condition, and no second Init is
    // needed.
    arCamera->enabled(true);
    Frames(2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(target->status(), TargetStatus::Tracked);
}

TEST_F(TrackerTest, EnablingTheCameraBeforeInitStartsItOnceInitSucceeds) {
    Listen();
    // The reverse order: the request to run waits until init has succeeded.
    arCamera->enabled(true);
    Frames(2);
    EXPECT_EQ(started, 0);
    Tracker::Init();
    Frames(1);
    EXPECT_EQ(started, 1);
}

TEST_F(TrackerTest, ACameraRestartCallsStartedAgain) {
    Listen();
    StartTracking();
    arCamera->enabled(false);
    Frames(1);
    EXPECT_EQ(target->status(), TargetStatus::NoPose);
    arCamera->enabled(true);
    Frames(2);
    // One start from StartTracking and one from enabling again; init is not repeated.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(target->status(), TargetStatus::Tracked);
}

TEST_F(TrackerTest, PauseCallbacksHearChangesWhileTheCameraRuns) {
    Listen();
    Tracker::SetPaused(true);  // before the camera runs: not heard
    Tracker::SetPaused(false);
    StartTracking();
    Tracker::SetPaused(true);
    // Setting the same value again is no change and is not passed on, so `pauses` ends with two
    // entries, not three.
    Tracker::SetPaused(true);
    Frames(1);
    EXPECT_EQ(target->status(), TargetStatus::NoPose);
    Tracker::SetPaused(false);
    Frames(1);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(target->status(), TargetStatus::Tracked);
}

struct FocusCase {
    const char* name;
    bool running;
    bool refused;
    FocusMode mode;
    bool accepted;
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class FocusModeTest : public TrackerTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusModeTest, TheDeviceAnswersAFocusRequest) {
    const FocusCase& c = GetParam();
    Tracker::SimulateFocusRefused(c.refused);
    if (c.running) StartTracking();
    EXPECT_EQ(Tracker::SetFocusMode(c.mode), c.accepted);
    // A request that is turned down leaves the mode at Normal.
    EXPECT_EQ(Tracker::focusMode(), c.accepted ? c.mode : FocusMode::Normal);
    // The warning belongs to the missing camera alone; a device that refuses while the camera runs
    // does not cause it.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "needs a running camera"), !c.running);
}

// Normal is accepted even from a device that refuses, as the fourth case shows.
INSTANTIATE_TEST_SUITE_P(
    Requests, FocusModeTest,
    ::testing::Values(FocusCase{"ContinuousWhileRunning", true, false, FocusMode::ContinuousAuto, true},
                      FocusCase{"MacroWhileRunning", true, false, FocusMode::Macro, true},
                      FocusCase{"ContinuousRefused", true, true, FocusMode::ContinuousAuto, false},
                      FocusCase{"NormalDespiteRefusal", true, true, FocusMode::Normal, true},
                      FocusCase{"BeforeTheCameraRuns", false, false, FocusMode::ContinuousAuto, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackerTest, CallbacksOfADestroyedOwnerAreDropped) {
    auto* owner = engine::SceneObject::Create("Owner");
    int calls = 0;
    // The owner passed here ties the callback to that object: once it is destroyed, the code is
    // not delivered to it.
    Tracker::AddInitCallback([&](int) { ++calls; }, owner);
    engine::DestroyImmediate(owner);
    Tracker::Init();
    Frames(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(TrackerTest, ACallbackMayRemoveItselfAndOthersWhileBeingCalled) {
    int first = 0, second = 0;
    int secondId = 0;
    int firstId = 0;
    // The ids are captured by reference because they are assigned only when AddInitCallback
    // returns; the lambda reads them later, during Frames.
    firstId = Tracker::AddInitCallback([&](int) {
        ++first;
        // The lambda still reads its capture of secondId after removing itself, so the tracker
        // must keep it alive until it returns.
        Tracker::RemoveCallback(firstId);
        Tracker::RemoveCallback(secondId);
    });
    secondId = Tracker::AddInitCallback([&](int) { ++second; });
    Tracker::Init();
    Frames(1);
    EXPECT_EQ(first, 1);
    // Removed before its turn, the second callback is skipped even in the round already under way.
    EXPECT_EQ(second, 0);
}

struct SurfaceCase {
    int width, height;
    bool taken;
};

class SurfaceTest : public TrackerTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(SurfaceTest, TheSurfaceTakesOnlyRealSizes) {
    // Debug logging is on for this one call, since a Debug message is looked for below.
    engine::Log::SetDebug(true);
    Tracker::OnSurfaceChanged(GetParam().width, GetParam().height);
    engine::Log::SetDebug(false);
    EXPECT_EQ(Tracker::surfaceWidth(), GetParam().taken ? GetParam().width : 0);
    EXPECT_EQ(Tracker::surfaceHeight(), GetParam().taken ? GetParam().height : 0);
    EXPECT_EQ(log.Contains(engine::LogLevel::Debug, "rendering surface is"), GetParam().taken);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "ignored a rendering surface"), !GetParam().taken);
}

// Both sides must be above zero. One bad side rejects the pair, so 0 x 720 leaves the height at 0
// as well.
INSTANTIATE_TEST_SUITE_P(Sizes, SurfaceTest,
                         ::testing::Values(SurfaceCase{1280, 720, true}, SurfaceCase{720, 1280, true},
                                           SurfaceCase{0, 720, false}, SurfaceCase{1280, -5, false}));

TEST_F(TrackerTest, ResetForgetsTheStartAndTheSimulatedFailure) {
    Listen();
    Tracker::SimulateInitError(3);
    Tracker::SetForcedLost(true);
    Tracker::Init();
    // Reset comes before the frame ends, while code 3 is still waiting to be delivered; it must
    // drop the code along with the callbacks.
    Tracker::Reset();
    EXPECT_EQ(Tracker::initState(), InitState::NotStarted);
    EXPECT_FALSE(Tracker::forcedLost());
    Tracker::Init();
    Frames(1);
    EXPECT_EQ(Tracker::initState(), InitState::Ready);
    EXPECT_TRUE(results.empty());  // the callbacks went with the reset
}

}  // namespace
