// Highlight placement: beside the left or right edge of a control's tap area or on it, on the
// control's parent or higher up, and for the controls of the overlay on show.
#include <cmath>
#include <memory>

#include "TutorialFixture.h"
#include "platform/toolkit/Sprite.h"

namespace {

// A template with a name and no components: its copies have no sprite to resize, which leaves
// position and scale to check.
engine::Template Glow() {
    return {"Glow", std::make_shared<const engine::Json>(engine::Json{{"name", "Glow"}})};
}

// The highlight type keeps its default, which picks the single template that these tests put in
// the list.
HighLight On(const char* control, HighLight::Position where, bool parent = false, bool parent2 = false) {
    HighLight h;
    h.m_GUIElementName = control;
    h.m_Position = where;
    h.m_Parent = parent;
    h.m_Parent2 = parent2;
    return h;
}

void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

// Each level between the sub-panel and the control has its own offset, so a copy hung on the wrong
// parent or placed in the wrong coordinates ends up at other numbers.
class Highlights : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        dialogs->m_HightlightsPrefabs = {Glow()};
        row = engine::SceneObject::Create("Row", Sub("Nyxor", "Top"));
        row->transform().localPosition({0, 100, 0});
        cell = engine::SceneObject::Create("Cell", row);
        cell->transform().localPosition({200, 0, 0});
        // A control at (50, 20), twice as wide, whose tap area is 100 x 40 with its centre 10 to
        // the right: the box runs from x -40 to 60 locally, -80 to 120 on its parent.
        taxi = Control(cell, "Taxi", {100, 40}, {10, 0});
        taxi->transform().localPosition({50, 20, 0});
        taxi->transform().localScale({2, 1, 1});
    }

    // Gives the last copy in the list, or null when the list is empty. With several matching
    // controls that is just one of the copies, so tests that expect more call
    // SetHighLightOfElement themselves and read the list.
    engine::SceneObject* PlaceOne(const HighLight& h) {
        dialogs->SetHighLightOfElement(panels->GetPanelByName("Nyxor"), h);
        return dialogs->m_HighlightInstances.empty() ? nullptr : dialogs->m_HighlightInstances.back().get();
    }

    engine::SceneObject* row = nullptr;
    engine::SceneObject* cell = nullptr;
    toolkit::TapArea* taxi = nullptr;
};

TEST_F(Highlights, SitsAtTheEdgeOfTheTapAreaOrOnTheControl) {
    struct Row {
        HighLight::Position where;
        float x;
        float scaleX;
    };
    // The expected x is in the cell's coordinates. The control sits at 50 and doubles widths, so
    // its box edges at -40 and 60 become -80 and 120, and its centre at 10 becomes 20. That gives
    // -30, 70 and 170.
    const Row rows[] = {
        {HighLight::Position::left, 50 - 80, -1},   // at the box's left edge, mirrored to face it
        {HighLight::Position::center, 50 + 10 * 2, 1},  // on the tap area's middle
        {HighLight::Position::right, 50 + 120, 1},  // at the box's right edge
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.where));
        engine::SceneObject* copy = PlaceOne(On("Taxi", r.where));
        ASSERT_NE(copy, nullptr);
        // The copy hangs beside the control, not under it, so the control's double width does not
        // stretch it and the scale stays 1 or -1.
        EXPECT_EQ(copy->parent(), cell);
        ExpectNear(copy->transform().localPosition(), {r.x, 20, 0});
        ExpectNear(copy->transform().localScale(), {r.scaleX, 1, 1});
        EXPECT_EQ(copy->transform().localRotation(), engine::Quaternion::identity());
    }
}

TEST_F(Highlights, AFrameOnTheControlTakesItsTapAreasSizeWithAMargin) {
    // A frame drawn 150 x 100 in its template, on a tap area of 100 x 40 on an object twice as wide.
    dialogs->m_HightlightsPrefabs = {engine::Template{
        "Frame", std::make_shared<const engine::Json>(engine::Json::parse(
                     R"({"name": "Frame", "components": [{"type": "SlicedSprite", "width": 150, "height": 100}]})"))}};
    engine::SceneObject* copy = PlaceOne(On("Taxi", HighLight::Position::center));
    ASSERT_NE(copy, nullptr);
    auto* frame = copy->GetComponent<toolkit::Sprite>();
    ASSERT_NE(frame, nullptr);
    // Read from the class, so the test follows a change of the margin.
    const float m = DialogSystem::kFrameMargin;
    // The template's own 150 x 100 is replaced. The width is 100 times the control's scale of 2,
    // the height 40 times 1, and the margin is added on both sides of each.
    EXPECT_FLOAT_EQ(frame->width(), 200 + 2 * m);
    EXPECT_FLOAT_EQ(frame->height(), 40 + 2 * m);
    ExpectNear(copy->transform().localPosition(), {70, 20, 0});
}

// Changing the parent must not move the copy on the screen; only the object it hangs on differs
// from row to row.
TEST_F(Highlights, MovesUpOneOrTwoLevelsKeepingItsPlace) {
    struct Row {
        bool parent, parent2;
        const char* expectedParent;
    };
    // The last row shows that m_Parent2 counts only together with m_Parent: alone it leaves the
    // copy on the cell.
    const Row rows[] = {{false, false, "Cell"}, {true, false, "Row"}, {true, true, "Nyxor_Top"}, {false, true, "Cell"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expectedParent);
        engine::SceneObject* copy = PlaceOne(On("Taxi", HighLight::Position::right, r.parent, r.parent2));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->parent()->name(), r.expectedParent);
        // Compared in world space, since the local position changes with the parent: 170, 20 in
        // the cell is 370, 20 in the row and 370, 120 in the sub-panel.
        ExpectNear(copy->transform().position(), cell->transform().TransformPoint({170, 20, 0}));
    }
}

// Both flags are set, as in the case that climbs two levels from the cell, but this control hangs
// directly on its sub-panel. The copy is then expected on the control's own parent, not even one
// level up.
TEST_F(Highlights, WithoutAGrandparentItStaysOnTheParent) {
    toolkit::TapArea* top = Control(Sub("Nyxor", "Top"), "Menu");
    engine::SceneObject* copy = PlaceOne(On("Menu", HighLight::Position::center, true, true));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), top->transform().parent()->gameObject());
}

// The two are the control from SetUp and the one in BackGround, so the search covers more than the
// first sub-panel; "Bus" gets none.
TEST_F(Highlights, EveryControlOfThatNameGetsOne) {
    Control(Sub("Nyxor", "BackGround"), "Taxi");
    Control(Sub("Nyxor", "BackGround"), "Bus");
    dialogs->SetHighLightOfElement(panels->GetPanelByName("Nyxor"), On("Taxi", HighLight::Position::center));
    EXPECT_EQ(dialogs->m_HighlightInstances.size(), 2u);
}

TEST_F(Highlights, AControlInADrawerInsideItsScreenGetsOne) {
    // The main scene's drawers are sub-panels lying inside the screen's first sub-panel.
    GUI_MainPanel* nyxor = panels->GetPanelByName("Nyxor");
    engine::SceneObject* drawer = Sub("Nyxor", "PanelRight");
    // From here the drawer can be reached as a sub-panel and also through the children of "Top".
    // The exact counts below fail if a control is listed by both ways.
    drawer->transform().SetParent(&Sub("Nyxor", "Top")->transform());
    Control(drawer, "Yes");
    dialogs->SetHighLightOfElement(nyxor, On("Yes", HighLight::Position::center));
    EXPECT_EQ(dialogs->m_HighlightInstances.size(), 1u);
    EXPECT_EQ(DialogSystem::ControlsOf(*nyxor).size(), 2u);  // "Taxi" and "Yes"
}

TEST_F(Highlights, ControlsOfTheOverlayArePlacedTheSameWayAndStayOnTheirParent) {
    engine::SceneObject* holder = engine::SceneObject::Create("Holder", Sub("Overlay", "Box"));
    toolkit::TapArea* tap = Control(holder, "Taxi", {60, 20}, {0, 0});
    tap->transform().localPosition({-10, 0, 0});
    // The overlay has to be on show for its controls to count, although the panel passed below is
    // still "Nyxor".
    panels->ShowPanel("Overlay", true, false);
    dialogs->SetHighLightOfElement(panels->GetPanelByName("Nyxor"), On("Taxi", HighLight::Position::right, true));
    ASSERT_EQ(dialogs->m_HighlightInstances.size(), 2u);
    // Entry 0 belongs to the screen's own "Taxi" and entry 1 to the overlay's. The highlight asks
    // for the parent's parent, yet the overlay's copy stays on the holder. Its x is -10 plus half
    // of the width 60, so 20.
    engine::SceneObject* copy = dialogs->m_HighlightInstances[1].get();
    EXPECT_EQ(copy->parent(), holder);
    ExpectNear(copy->transform().localPosition(), {-10 + 30, 0, 0});
}

TEST_F(Highlights, AnUnknownTemplateOrControlPlacesNothing) {
    HighLight h = On("Taxi", HighLight::Position::center);
    // The list holds one template, so 3 is past its end: that is logged as an error and places
    // nothing.
    h.m_HighlightType = 3;
    EXPECT_EQ(PlaceOne(h), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No highlight template 3"));
    EXPECT_EQ(PlaceOne(On("Nothing", HighLight::Position::center)), nullptr);
    // A null panel is accepted and adds no copy.
    dialogs->SetHighLightOfElement(nullptr, On("Taxi", HighLight::Position::center));
    EXPECT_TRUE(dialogs->m_HighlightInstances.empty());
}

TEST_F(Highlights, ATakeWithHighlightsReplacesThoseBeforeAndOneWithoutKeepsThem) {
    Take first = WaitFor("Taxi");
    first.m_HighLightButton = {On("Taxi", HighLight::Position::left)};
    Take plain;
    // The default name here is "Dialog"; an empty one makes the take wait for no control.
    plain.m_NextTakeOnButton = "";
    Take second = WaitFor("Taxi");
    second.m_HighLightButton = {On("Taxi", HighLight::Position::right)};
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {first, second})};
    Show("Nyxor");
    ASSERT_EQ(dialogs->m_HighlightInstances.size(), 1u);
    // Entering a take without highlights again leaves the copies alone.
    dialogs->m_CurrentStory.m_Takes.insert(dialogs->m_CurrentStory.m_Takes.begin() + 1, plain);
    // The index is set by hand and the take entered directly, because NextTake would first leave
    // the old take and remove its highlights. This way only the entry step can change the list.
    dialogs->m_CurrentTake = 1;
    dialogs->TakeEnterOperation();
    EXPECT_EQ(dialogs->m_HighlightInstances.size(), 1u);
    dialogs->m_CurrentTake = 2;
    dialogs->TakeEnterOperation();
    ASSERT_EQ(dialogs->m_HighlightInstances.size(), 1u);
    // 170 is the right edge; the first take's copy stood at the left edge, at -30. So the one copy
    // left is the second take's.
    EXPECT_NEAR(dialogs->m_HighlightInstances[0]->transform().localPosition().x, 170, 1e-3f);
}
