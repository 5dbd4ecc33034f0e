#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/toolkit/ClipPanel.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/Sprite.h"

using namespace toolkit;
using engine::Vector2;

namespace {

class HitTestTest : public UiFixture {
protected:
    engine::SceneObject* HitAt(Vector2 virtualPoint) { return EventSystem::HitTest(root->VirtualToScreen(virtualPoint)); }
};

// Two overlapping buttons, "low" and "high"; which one a tap in the overlap reaches.
struct OverlapCase {
    const char* what;
    int lowDepth, highDepth;
    bool highTapEnabled, highActive;
    const char* expected;
};

class OverlapTest : public HitTestTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, TheTopmostEnabledTapAreaTakesTheTap) {
    const OverlapCase& c = GetParam();
    Button<Sprite>("low", {0, 0}, {200, 100}, c.lowDepth);
    auto* high = Button<Sprite>("high", {50, 0}, {200, 100}, c.highDepth);
    high->GetComponent<TapArea>()->enabled(c.highTapEnabled);
    high->gameObject()->SetActive(c.highActive);
    engine::SceneObject* hit = HitAt({60, 0});
    ASSERT_NE(hit, nullptr) << c.what;
    EXPECT_EQ(hit->name(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlapTest,
                         ::testing::Values(OverlapCase{"higher depth on top", 1, 5, true, true, "high"},
                                           OverlapCase{"lower depth below", 5, 1, true, true, "low"},
                                           OverlapCase{"same depth: later in the tree", 3, 3, true, true, "high"},
                                           OverlapCase{"disabled tap area lets it through", 1, 5, false, true, "low"},
                                           OverlapCase{"inactive object lets it through", 1, 5, true, false, "low"}));

TEST_F(HitTestTest, OutsideEveryTapAreaNothingIsHit) {
    Button<Sprite>("b", {0, 0}, {100, 100});
    EXPECT_EQ(HitAt({51, 0}), nullptr);
    EXPECT_NE(HitAt({49, 49}), nullptr);
}

TEST_F(HitTestTest, AClippedAwayTapAreaIsNotHitAndAVisibleOneIs) {
    auto* window = Object("Window");
    auto* clip = window->AddComponent<ClipPanel>();
    clip->clipSize({200, 200});  // shows -100..100
    Button<Sprite>("inside", {0, 0}, {80, 80}, 0, window);
    Button<Sprite>("outside", {200, 0}, {80, 80}, 0, window);
    auto* under = Button<Sprite>("under", {200, 0}, {80, 80}, -5);  // not in the window, lower depth
    EXPECT_EQ(HitAt({0, 0})->name(), "inside");
    EXPECT_EQ(HitAt({200, 0}), under->gameObject());
    clip->clipCentre({200, 0});  // scroll the window over it
    EXPECT_EQ(HitAt({200, 0})->name(), "outside");
}

TEST_F(HitTestTest, APanelWithHigherDepthCoversEveryWidgetOfALowerPanel) {
    auto* back = Object("Back");
    back->AddComponent<Panel>()->depth(1);
    auto* front = Object("Front");
    front->AddComponent<Panel>()->depth(2);
    Button<Sprite>("deepInBack", {0, 0}, {100, 100}, 100, back);
    Button<Sprite>("shallowInFront", {0, 0}, {100, 100}, 0, front);
    EXPECT_EQ(HitAt({0, 0})->name(), "shallowInFront");
}

TEST_F(HitTestTest, AFadedOutPanelTakesNoTaps) {
    auto* panel = Object("Panel");
    auto* p = panel->AddComponent<Panel>();
    Button<Sprite>("below", {0, 0}, {100, 100}, 0);
    Button<Sprite>("faded", {0, 0}, {100, 100}, 9, panel);
    EXPECT_EQ(HitAt({0, 0})->name(), "faded");
    p->alpha(0);
    EXPECT_EQ(HitAt({0, 0})->name(), "below");
}

TEST_F(HitTestTest, ScreenPointOfGivesTheTapAreaCentreInScreenPixels) {
    engine::Screen::SetSize(2560, 1440);
    auto* b = Button<Sprite>("b", {100, -50}, {40, 40});
    b->GetComponent<TapArea>()->centre({10, 0});
    auto p = EventSystem::ScreenPointOf(*b->gameObject());
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 1280 + 110 * 2, 1e-3);
    EXPECT_NEAR(p->y, 720 - 50 * 2, 1e-3);
    EXPECT_EQ(EventSystem::HitTest(*p), b->gameObject());
    EXPECT_FALSE(EventSystem::ScreenPointOf(*Object("plain")));
}

TEST_F(HitTestTest, PointerOverUiIsTrueOnlyOverATapArea) {
    Button<Sprite>("b", {0, 0}, {100, 100});
    PointTo({0, 0});
    EXPECT_TRUE(EventSystem::IsPointerOverUi());
    PointTo({300, 0});
    EXPECT_FALSE(EventSystem::IsPointerOverUi());
}

}  // namespace
