/*
 * Checks the size, density and sleep setting that Screen reports without a real display, and which
 * new values it takes. The state is shared by the whole program, so FrameLoop::Reset is what
 * brings the defaults back between cases.
 */
#include "EngineFixture.h"
#include "platform/engine/Screen.h"

using namespace engine;

namespace {

class ScreenTest : public EngineFixture {};

TEST_F(ScreenTest, StartsAsTheVirtualLandscapeScreen) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::dpi(), 96.0f);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::SystemSetting);
}

TEST_F(ScreenTest, RefusesSizesAndDensitiesThatCannotBe) {
    struct Case {
        int w, h;
        bool taken;
    };
    const Case sizes[] = {{1920, 1080, true}, {1, 1, true}, {0, 720, false}, {1280, -5, false}};
    for (const Case& c : sizes) {
        // Each round starts again from 1280x720 with an empty log. The size {0, 720} has the
        // default height, so only its width can show that it was refused, which is why both are
        // compared.
        FrameLoop::Reset();
        log.Clear();
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(Screen::width() == c.w && Screen::height() == c.h, c.taken) << c.w << "x" << c.h;
        EXPECT_EQ(log.Count(LogLevel::Error), c.taken ? 0 : 1) << c.w << "x" << c.h;
    }
    Screen::SetDpi(0);
    Screen::SetDpi(-3);
    EXPECT_EQ(Screen::dpi(), 96.0f);
    Screen::SetDpi(220);
    EXPECT_EQ(Screen::dpi(), 220.0f);
}

TEST_F(ScreenTest, ResetBringsBackTheDefaults) {
    Screen::SetSize(800, 600);
    Screen::SetDpi(300);
    Screen::sleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
    FrameLoop::Reset();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::dpi(), 96.0f);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::SystemSetting);
}

}  // namespace
