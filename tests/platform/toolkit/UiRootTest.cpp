/*
 * Checks how UiRoot maps screen pixels to the virtual layout and back, and how an Anchor keeps an
 * object at a screen edge. The screen size is set after the fixture has built the canvas, so the
 * root must take up a new size without being rebuilt. In both spaces y points up.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/toolkit/Anchor.h"

using namespace toolkit;
using engine::Vector2;

namespace {

struct ScaleCase {
    int width, height;
    ScaleMode mode;
    float scale;
    Vector2 visibleSize;
};

class UiRootTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UiRootTest, ScalesUniformlyAndShowsTheWholeLayoutWhenFittingAll) {
    const ScaleCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    root->scaleMode = c.mode;
    EXPECT_FLOAT_EQ(root->scale(), c.scale);
    engine::Rect v = root->visibleRect();
    EXPECT_NEAR(v.width, c.visibleSize.x, 1e-3);
    EXPECT_NEAR(v.height, c.visibleSize.y, 1e-3);
    EXPECT_NEAR(v.x, -c.visibleSize.x / 2, 1e-3);  // the virtual origin is the screen's centre
}

// FitAll takes the smaller ratio: for 1024 x 768 that is 1024 / 1280 = 0.8, not 768 / 720, and the
// visible height becomes 768 / 0.8 = 960. FitHeight looks at the height alone, so only 960 of the
// layout's 1280 units of width are visible.
INSTANTIATE_TEST_SUITE_P(Screens, UiRootTest,
                         ::testing::Values(ScaleCase{1280, 720, ScaleMode::FitAll, 1, {1280, 720}},
                                           ScaleCase{2560, 1440, ScaleMode::FitAll, 2, {1280, 720}},
                                           ScaleCase{1920, 720, ScaleMode::FitAll, 1, {1920, 720}},      // wide: more sides
                                           ScaleCase{1280, 1024, ScaleMode::FitAll, 1, {1280, 1024}},    // tall: more top
                                           ScaleCase{1024, 768, ScaleMode::FitAll, 0.8f, {1280, 960}},
                                           ScaleCase{1024, 768, ScaleMode::FitHeight, 768.0f / 720, {960, 720}}));

TEST_F(UiFixture, ScreenAndVirtualPixelsConvertBothWays) {
    // The scale is 1.5 here, so (1440, 270) becomes ((1440 - 960) / 1.5, (270 - 540) / 1.5) =
    // (320, -180).
    engine::Screen::SetSize(1920, 1080);
    struct { Vector2 screen, virt; } cases[] = {
        {{960, 540}, {0, 0}},        // centre
        {{0, 0}, {-640, -360}},      // bottom-left corner
        {{1920, 1080}, {640, 360}},  // top-right corner
        {{1440, 270}, {320, -180}},
    };
    for (auto& c : cases) {
        Vector2 v = root->ScreenToVirtual(c.screen);
        EXPECT_NEAR(v.x, c.virt.x, 1e-3);
        EXPECT_NEAR(v.y, c.virt.y, 1e-3);
        Vector2 s = root->VirtualToScreen(c.virt);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    }
}

TEST_F(UiFixture, AnchorFollowsTheScreenEdgeWhenTheWindowResizes) {
    auto* o = Object("Back");
    auto* a = o->AddComponent<Anchor>();
    a->side = Pivot::TopLeft;
    // Offsets are added to the corner, so a negative y moves down: (-640 + 24, 360 - 24) = (-616,
    // 336).
    a->offset = {24, -24};
    Frames(1);
    EXPECT_EQ(o->transform().localPosition(), (engine::Vector3{-616, 336, 0}));
    engine::Screen::SetSize(1920, 720);  // wider: the left edge moves out to -960
    Frames(1);
    EXPECT_EQ(o->transform().localPosition(), (engine::Vector3{-936, 336, 0}));
}

}  // namespace
