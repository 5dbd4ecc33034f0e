/*
 * Checks the list of items the UI hands to the drawing front end: its order, alpha, clipping and
 * mapping to the screen. The first tests build widgets, call BuildDrawList on the root and compare
 * names, colours and rectangles. The drag panel tests send pointer and wheel input and follow the
 * content's top edge while the clip window has to stay where it is. The last tests cover a pointer
 * that no tap area takes, which goes on to a 3D collider, and the placing of the tooltip.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/toolkit/ClipPanel.h"
#include "platform/toolkit/DragPanel.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/Tooltip.h"

using namespace toolkit;
using engine::Vector2;

namespace {

// Reduces each item to the last part of its object path, so tests can compare plain names. For a
// path without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole path.
std::vector<std::string> Order(const DrawList& list) {
    std::vector<std::string> out;
    for (auto& item : list.items) out.push_back(item.objectPath.substr(item.objectPath.rfind('/') + 1));
    return out;
}

// Returns the sprite it was given, so making and naming fit in one expression.
Sprite* Named(Sprite* s, const char* sprite) {
    s->spriteName(sprite);
    return s;
}

// The sprites are made in an order unlike the expected one, so depth must do the sorting. The two
// at depth 0 tie, and the earlier in the tree is drawn first, which puts it further back.
TEST_F(UiFixture, TheDrawListRunsBackToFrontByDepthThenTreeOrder) {
    Named(Make<Sprite>("top", {}, {10, 10}, 5), "white");
    Named(Make<Sprite>("bottom", {}, {10, 10}, -3), "white");
    Named(Make<Sprite>("middleFirst", {}, {10, 10}, 0), "white");
    Named(Make<Sprite>("middleSecond", {}, {10, 10}, 0), "white");
    EXPECT_EQ(Order(root->BuildDrawList()),
              (std::vector<std::string>{"bottom", "middleFirst", "middleSecond", "top"}));
}

// The panel's depth is compared before the widget's: depth 50 in the panel at 1 is still drawn
// below depth -50 in the panel at 10. Widget depths only order widgets within the same panel.
TEST_F(UiFixture, PanelsAreLayersWhoseDepthOrdersAllTheirWidgets) {
    auto* over = Object("Over");
    over->AddComponent<Panel>()->depth(10);
    auto* under = Object("Under");
    under->AddComponent<Panel>()->depth(1);
    Named(Make<Sprite>("overLow", {}, {10, 10}, -50, over), "white");
    Named(Make<Sprite>("underHigh", {}, {10, 10}, 50, under), "white");
    Named(Make<Sprite>("loose", {}, {10, 10}, 99), "white");  // in no panel: below every panel
    EXPECT_EQ(Order(root->BuildDrawList()), (std::vector<std::string>{"loose", "underHigh", "overLow"}));
}

struct AlphaCase {
    std::vector<float> chain;  // alphas from the outermost parent down to the widget itself
    float expected;
};

class AlphaTest : public UiFixture, public ::testing::WithParamInterface<AlphaCase> {};

// Each sprite becomes the parent of the next, so the alphas multiply down the chain: 0.5 * 0.5 *
// 0.8 = 0.2.
TEST_P(AlphaTest, AWidgetsFinalAlphaIsItsOwnTimesItsParents) {
    engine::SceneObject* parent = canvas;
    Widget* last = nullptr;
    for (float a : GetParam().chain) {
        auto* p = Make<Sprite>("w", {}, {10, 10}, 0, parent);
        p->spriteName("white");
        p->alpha(a);
        parent = p->gameObject();
        last = p;
    }
    EXPECT_NEAR(last->finalAlpha(), GetParam().expected, 1e-5);
    DrawList list = root->BuildDrawList();
    // The outermost sprite has an alpha above 0 in each chain, so at least that one is drawn, even
    // when the innermost is not.
    ASSERT_FALSE(list.items.empty());
    // At equal depth the deepest child comes last in the list, so back() is the widget under test.
    // When its alpha is 0 it is left out and back() would be one of its parents, hence the
    // condition.
    if (GetParam().expected > 0) EXPECT_NEAR(list.items.back().color.a, GetParam().expected, 1e-5);
    EXPECT_EQ(Widget::IsVisible(*last->gameObject()), GetParam().expected > 0);
}

INSTANTIATE_TEST_SUITE_P(Chains, AlphaTest,
                         ::testing::Values(AlphaCase{{1}, 1}, AlphaCase{{0.5f, 1}, 0.5f}, AlphaCase{{0.5f, 0.5f, 0.8f}, 0.2f},
                                           AlphaCase{{1, 0, 1}, 0}, AlphaCase{{0.25f, 1, 1, 1}, 0.25f}));

TEST_F(UiFixture, AFadedOutWidgetAndEverythingBelowItIsNotDrawn) {
    auto* panel = Object("P");
    auto* p = panel->AddComponent<Panel>();
    Named(Make<Sprite>("child", {}, {10, 10}, 0, panel), "white");
    p->SetAnimatedAlpha(0);  // as an engine animation fades it
    EXPECT_TRUE(root->BuildDrawList().items.empty());
    // Fading in again must bring the child back, so being left out of one list has no lasting
    // effect.
    p->SetAnimatedAlpha(0.5f);
    EXPECT_NEAR(root->BuildDrawList().items[0].color.a, 0.5f, 1e-6);
}

// The window stands at x 100 and is 200 by 100, so it shows x 0 to 200 and y -50 to 50, the
// rectangle expected below. "across" spans x 190 to 210 and stays in the list, with the rectangle
// for the front end to cut it by. "outside" lies wholly beyond the window and is dropped.
TEST_F(UiFixture, AClippingPanelCutsOffItsChildrenAndHandsTheFrontEndItsRect) {
    auto* window = Object("Window", {100, 0});
    auto* clip = window->AddComponent<ClipPanel>();
    clip->clipSize({200, 100});
    Named(Make<Sprite>("inside", {0, 0}, {20, 20}, 0, window), "white");
    Named(Make<Sprite>("across", {100, 0}, {20, 20}, 0, window), "white");
    Named(Make<Sprite>("outside", {0, 300}, {20, 20}, 0, window), "white");
    Make<Label>("text", {}, {0, 0}, 0, window)->text("Hello");
    DrawList list = root->BuildDrawList();
    EXPECT_EQ(Order(list), (std::vector<std::string>{"inside", "across", "text"}));
    for (auto& item : list.items) {
        // Must stop the test when the clip is missing, because the next line dereferences it.
        ASSERT_TRUE(item.clip);
        EXPECT_EQ(*item.clip, (engine::Rect{0, -50, 200, 100}));
    }
}

// A screen of 2560 by 1440 is twice the virtual 1280 by 720, so the scale is 2. The sprite's lower
// left corner is (100 - 10, 50 - 5) = (90, 45), which becomes 180 and 90 pixels from the screen's
// centre at (1280, 720).
TEST_F(UiFixture, TheDrawListCarriesTheScreenMapping) {
    engine::Screen::SetSize(2560, 1440);
    Named(Make<Sprite>("s", {100, 50}, {20, 10}), "white");
    DrawList list = root->BuildDrawList();
    EXPECT_EQ(list.scale, 2);
    EXPECT_EQ(list.ToScreen(list.items[0].rect), (engine::Rect{1280 + 180, 720 + 90, 40, 20}));
}

// ---- drag panels ----

class DragPanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        panel = Object("Scroll");
        clip = panel->AddComponent<ClipPanel>();
        clip->clipSize({200, 200});  // window -100..100
        drag = panel->AddComponent<DragPanel>();
        // Without momentum the content stops where the pointer leaves it, so the tests can expect
        // exact positions. The glide test turns it on again.
        drag->momentum = false;
        // Content from y 100 down to -500, 600 high.
        auto* content = Make<Sprite>("content", {0, 100}, {200, 600}, 0, panel);
        content->pivot(Pivot::Top);
        content->gameObject()->AddComponent<TapArea>();
    }
    // The y of the bounds is their lower edge, so the top is y plus height: -500 + 600 = 100 at
    // the start.
    float ContentTop() { return drag->contentBounds().y + drag->contentBounds().height; }
    engine::SceneObject* panel = nullptr;
    ClipPanel* clip = nullptr;
    DragPanel* drag = nullptr;
};

// The full 150 from press to release counts, so the top goes from 100 to 250. Scrolling moves the
// panel itself, so the clip centre has to move by the same amount the other way, to -150, for the
// window to stay still.
TEST_F(DragPanelTest, DraggingScrollsTheContentBehindAStillWindow) {
    Move({0, 0});
    Down({0, 0});
    Move({0, 50});
    Move({0, 150});
    Up({0, 150});
    EXPECT_NEAR(ContentTop(), 250, 1e-3);
    EXPECT_EQ(drag->window(), (engine::Rect{-100, -100, 200, 200}));
    EXPECT_EQ(clip->clipCentre(), (Vector2{0, -150}));
}

// Content 600 high in a window of 200 leaves 400 to scroll, so the top can only lie between 100
// and 500.
TEST_F(DragPanelTest, TheContentCannotBeDraggedPastTheWindowsEdges) {
    struct { Vector2 delta; float top; } cases[] = {
        {{0, -50}, 100},    // pulling the top edge down into the window is refused
        {{0, 1000}, 500},   // up at most until the bottom edge meets the window's
        {{80, 0}, 100},     // no sideways movement for a vertical panel
    };
    for (auto& c : cases) {
        // Puts the content back to its start, so no case builds on the movement of the one before.
        drag->ResetPosition();
        drag->MoveBy(c.delta);
        EXPECT_NEAR(ContentTop(), c.top, 1e-3) << c.delta.x << "," << c.delta.y;
    }
}

TEST_F(DragPanelTest, ResetPositionAndTheWheel) {
    drag->MoveBy({0, 120});
    drag->ResetPosition();
    EXPECT_NEAR(ContentTop(), 100, 1e-3);
    EXPECT_EQ(clip->clipCentre(), (Vector2{0, 0}));
    PointTo({0, 0});
    engine::Input::AddScroll({0, -2});  // wheel down: the content moves up
    Frames(1);
    EXPECT_NEAR(ContentTop(), 100 + 2 * drag->scrollStep, 1e-3);
}

// The button lies above the content and receives the press, but a movement of 40 turns the press
// into a drag. The panel scrolls by those 40, from 100 to 140, and no click is sent.
TEST_F(DragPanelTest, DraggingAButtonInTheContentScrollsInsteadOfClicking) {
    auto* button = Button<Sprite>("button", {0, 0}, {100, 60}, 5, panel);
    button->spriteName("white");
    Move({0, 0});
    Down({0, 0});
    Move({0, 40});
    Up({0, 40});
    EXPECT_EQ(std::count(events.begin(), events.end(), "button.Click"), 0);
    EXPECT_NEAR(ContentTop(), 140, 1e-3);
}

TEST_F(DragPanelTest, LetGoWithSpeedItGlidesOnAndStops) {
    drag->momentum = true;
    Move({0, -50});
    Down({0, -50});
    // Five moves of 20 each give the drag a steady speed, which the glide then carries on after
    // the release.
    for (int y = -30; y <= 50; y += 20) Move({0, static_cast<float>(y)});
    Up({0, 50});
    float atRelease = ContentTop();
    Frames(30);
    float later = ContentTop();
    EXPECT_GT(later, atRelease);
    Frames(120);
    // The glide may already have ended after the first 30 frames, so standing still is allowed
    // here and only moving back is refused.
    EXPECT_GE(ContentTop(), later);
    EXPECT_LE(ContentTop(), 500 + 1e-3);  // the glide too stops at the bounds
    float settled = ContentTop();
    // Ten more frames must change nothing, which tells a glide that has stopped from one that is
    // merely slow.
    Frames(10);
    EXPECT_NEAR(ContentTop(), settled, 1e-3);
}

// ---- the pointer below the UI, and the tooltip ----

TEST_F(UiFixture, WithNoTapAreaHitThePointerFallsThroughToA3dCollider) {
    auto* camera = engine::SceneObject::Create("Camera");
    camera->tag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto* board = engine::SceneObject::Create("Landmark");
    // The box is centred on the z axis, in line with the middle of the screen, where the click at
    // virtual (0, 0) lands.
    board->transform().localPosition({0, 0, 10});
    board->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    board->AddComponent<Recorder>();
    Click({0, 0});
    EXPECT_EQ(std::count(events.begin(), events.end(), "Landmark.Click"), 1);
    // A hit on a 3D object does not count as being over the UI, even though that object receives
    // the click.
    EXPECT_FALSE(EventSystem::IsPointerOverUi());

    Button<Sprite>("ui", {0, 0}, {50, 50});  // now the UI covers it
    // The first click on the landmark is still in the list and would spoil the count of 0 below.
    events.clear();
    Click({0, 0});
    EXPECT_EQ(std::count(events.begin(), events.end(), "Landmark.Click"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ui.Click"), 1);
}

TEST_F(UiFixture, TheTooltipShowsNearThePointerAndHidesForTheEmptyText) {
    auto* tipObject = Object("Tooltip");
    auto* tip = tipObject->AddComponent<Tooltip>();
    auto* text = Make<Label>("text", {}, {0, 0}, 0, tipObject);
    text->pivot(Pivot::TopLeft);
    tip->label = text;
    PointTo({100, 100});
    Tooltip::Show("Taxi");
    EXPECT_TRUE(tipObject->activeSelf());
    EXPECT_EQ(text->text(), "Taxi");
    // The tooltip stands 16 to the right of the pointer and 16 below it: 100 + 16 = 116 and 100 -
    // 16 = 84.
    EXPECT_EQ(tipObject->transform().localPosition(), (engine::Vector3{116, 84, 0}));
    PointTo({630, -350});  // near the bottom-right corner it stays on screen
    // The pointer moved without a new Show, so the tooltip has to follow it in its own update.
    Frames(1);
    engine::Vector3 p = tipObject->transform().localPosition();
    // The virtual screen reaches to x 640 and y -360. With the usual offset the text would start
    // at (646, -366), already outside, so it has to be pushed back by its printed size. The pivot
    // is at the top left, so the width is added and the height subtracted.
    EXPECT_LE(p.x + text->printedSize().x, 640);
    EXPECT_GE(p.y - text->printedSize().y, -360);
    Tooltip::Show("");
    EXPECT_FALSE(tipObject->activeSelf());
}

}  // namespace
