// Continuous auto-focus: asked for once the camera has started and on every resume, never on a
// pause; a device that refuses it is only logged.
#include "ArFixture.h"
#include "ar/AutoFocus.h"

namespace {

class AutoFocusTest : public ArFixture {
protected:
    void SetUp() override {
        ArFixture::SetUp();
        camera->gameObject()->AddComponent<AutoFocus>();
        Frames(1);
    }
};

TEST_F(AutoFocusTest, TheStartedCameraIsAskedForContinuousFocus) {
    EXPECT_EQ(tracking::Tracker::focusMode(), tracking::FocusMode::Normal);
    StartTracking();
    EXPECT_EQ(tracking::Tracker::focusMode(), tracking::FocusMode::ContinuousAuto);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Requested Focus mode ContinuousAuto successfully."));
}

TEST_F(AutoFocusTest, ARefusingDeviceKeepsItsFocusAndTheLogSaysSo) {
    tracking::Tracker::SimulateFocusRefused(true);
    StartTracking();
    EXPECT_EQ(tracking::Tracker::focusMode(), tracking::FocusMode::Normal);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Requested Focus mode ContinuousAuto.  Not supported on this device."));
    EXPECT_TRUE(tracking::Tracker::IsRunning());
}

TEST_F(AutoFocusTest, ResumingAsksAgainAndPausingDoesNot) {
    StartTracking();
    // Something else set the focus meanwhile; only a request from AutoFocus changes it back.
    ASSERT_TRUE(tracking::Tracker::SetFocusMode(tracking::FocusMode::Normal));
    tracking::Tracker::SetPaused(true);
    Frames(1);
    EXPECT_EQ(tracking::Tracker::focusMode(), tracking::FocusMode::Normal);
    tracking::Tracker::SetPaused(false);
    Frames(1);
    EXPECT_EQ(tracking::Tracker::focusMode(), tracking::FocusMode::ContinuousAuto);
}

}  // namespace
