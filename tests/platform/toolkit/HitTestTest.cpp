/*
 * Checks which object a point on the screen reaches when tap areas overlap, are clipped, faded,
 * disabled or moved. The tests build buttons at known virtual positions, turn a point into screen
 * pixels through the root, and compare the object found with the one expected. Panel depth, widget
 * depth and tree order decide between overlapping areas. One test makes a hit test before and
 * after a change to the same UI, so that a result kept from the first would show.
 */
#include <functional>
#include <vector>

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
    // EventSystem works in screen pixels and the tests in virtual units around the centre, so the
    // point is converted first.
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

// low covers x -100 to 100 and high covers -50 to 150, so x 60 lies inside both. Each case changes
// only what ranks or removes one of them.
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

// Equal depths are settled by the tree: high is made second, is drawn on top and takes the tap.
INSTANTIATE_TEST_SUITE_P(Cases, OverlapTest,
                         ::testing::Values(OverlapCase{"higher depth on top", 1, 5, true, true, "high"},
                                           OverlapCase{"lower depth below", 5, 1, true, true, "low"},
                                           OverlapCase{"same depth: later in the tree", 3, 3, true, true, "high"},
                                           OverlapCase{"disabled tap area lets it through", 1, 5, false, true, "low"},
                                           OverlapCase{"inactive object lets it through", 1, 5, true, false, "low"}));

// The same UI tested again after a change finds what a first test of the changed UI finds:
// nothing of a test before the change stays (tap areas, panels, clips and roots come and go).
TEST_F(HitTestTest, EachTestSeesTheChangesMadeSinceTheLast) {
    struct Change {
        const char* what;
        // Gets both buttons by reference and may destroy one of them, so the loop below uses
        // neither after calling it.
        std::function<void(Sprite& low, Sprite& high)> change;
        const char* hit;  // nullptr: nothing
    };
    const std::vector<Change> changes = {
        {"nothing", [](Sprite&, Sprite&) {}, "high"},
        {"the top tap area switched off", [](Sprite&, Sprite& h) { h.GetComponent<TapArea>()->enabled(false); }, "low"},
        {"the top button hidden", [](Sprite&, Sprite& h) { h.gameObject()->SetActive(false); }, "low"},
        {"the top button destroyed", [](Sprite&, Sprite& h) { engine::DestroyImmediate(h.gameObject()); }, "low"},
        {"the top button sunk below", [](Sprite&, Sprite& h) { h.depth(-1); }, "low"},
        {"the panel above the top button faded out",
         [this](Sprite&, Sprite& h) {
             auto* panel = Object("Fading");
             panel->AddComponent<Panel>();
             h.transform().SetParent(&panel->transform());
             // A frame passes with the button under a panel that is still visible, so the fade
             // that follows is a change of its own.
             Frames(1);
             panel->GetComponent<Panel>()->alpha(0);
         },
         "low"},
        {"the top button moved aside", [](Sprite&, Sprite& h) { h.transform().localPosition({400, 0, 0}); }, "low"},
        {"a tap area added on top",
         [this](Sprite&, Sprite&) { Make<Sprite>("new", {60, 0}, {50, 50}, 9)->gameObject()->AddComponent<TapArea>(); },
         "new"},
        {"the low button moved into a higher panel",
         [this](Sprite& l, Sprite&) {
             auto* front = Object("Front");
             // low has depth 1 and high has 5, but high is in no panel, so the panel's depth puts
             // low on top.
             front->AddComponent<Panel>()->depth(3);
             l.transform().SetParent(&front->transform());
         },
         "low"},
        {"both in a window scrolled away",
         [this](Sprite& l, Sprite& h) {
             auto* window = Object("Window");
             window->AddComponent<ClipPanel>()->clipSize({20, 20});
             // The window now shows only x 490 to 510, so the tested point at 60 is cut off for
             // both buttons, although they have not moved.
             window->GetComponent<ClipPanel>()->clipCentre({500, 0});
             l.transform().SetParent(&window->transform());
             h.transform().SetParent(&window->transform());
         },
         nullptr},
        {"the UI's root switched off", [this](Sprite&, Sprite&) { root->enabled(false); }, nullptr},
    };
    for (const Change& c : changes) {
        // Each change needs a UI of its own, so the fixture is set up and torn down inside the
        // loop. GoogleTest also calls SetUp before the body and TearDown after it, so both must
        // bear being called repeatedly.
        SetUp();
        auto* low = Button<Sprite>("low", {0, 0}, {200, 100}, 1);
        auto* high = Button<Sprite>("high", {50, 0}, {200, 100}, 5);
        // This first test has to come before the change: it gives the hit test a chance to keep
        // something that would be out of date afterwards.
        ASSERT_NE(HitAt({60, 0}), nullptr) << c.what;
        EXPECT_EQ(HitAt({60, 0})->name(), "high") << c.what;
        c.change(*low, *high);
        engine::SceneObject* hit = HitAt({60, 0});
        // A missing hit is compared as the word "nothing", so a null pointer is not dereferenced
        // and a failure prints something readable.
        EXPECT_EQ(hit ? hit->name() : "nothing", c.hit ? c.hit : "nothing") << c.what;
        TearDown();
    }
}

// The button covers -50 to 50 both ways: x 51 is just outside, while (49, 49) is just inside its
// corner.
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
    // "outside" spans x 160 to 240, beyond the window's edge at 100, so the tap passes it and
    // reaches the button below, in spite of its lower depth.
    EXPECT_EQ(HitAt({200, 0}), under->gameObject());
    // The window now shows x 100 to 300, which uncovers the button without moving it, and its
    // higher position takes the tap again.
    clip->clipCentre({200, 0});  // scroll the window over it
    EXPECT_EQ(HitAt({200, 0})->name(), "outside");
}

// Depth 100 in the panel at 1 loses to depth 0 in the panel at 2, so hit testing follows the same
// order as drawing.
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
    // At alpha 0 the panel's button is passed over although its object and tap area stay enabled.
    p->alpha(0);
    EXPECT_EQ(HitAt({0, 0})->name(), "below");
}

// The answer is the centre of the tap area, not of the widget: x 100 + 10 = 110 and y -50. At
// scale 2 that is pixel (1280 + 220, 720 - 100) = (1500, 620), and a hit test there must find the
// same button.
TEST_F(HitTestTest, ScreenPointOfGivesTheTapAreaCentreInScreenPixels) {
    engine::Screen::SetSize(2560, 1440);
    auto* b = Button<Sprite>("b", {100, -50}, {40, 40});
    b->GetComponent<TapArea>()->centre({10, 0});
    auto p = EventSystem::ScreenPointOf(*b->gameObject());
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 1280 + 110 * 2, 1e-3);
    EXPECT_NEAR(p->y, 720 - 50 * 2, 1e-3);
    EXPECT_EQ(EventSystem::HitTest(*p), b->gameObject());
    // An object without a tap area has no point to tap, so the optional comes back empty.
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
