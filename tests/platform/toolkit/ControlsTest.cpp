/*
 * Drives the toolkit's interactive controls through simulated clicks, drags, key presses and typed
 * text, and checks both the state they hold and the widgets they change. The tests build a small
 * UI with the fixture's helpers, attach the control to a sprite or label, then send pointer input
 * in virtual coordinates whose origin is the middle of the screen. Callbacks append to vectors or
 * counters in the fixture classes, so a test can check the order and number of reports as well as
 * the final value. Where a control works in its per-frame update, the test runs a frame between
 * the input and the check.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/MethodTable.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Checkbox.h"
#include "platform/toolkit/Grid.h"
#include "platform/toolkit/ImageButton.h"
#include "platform/toolkit/Slider.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TextInput.h"
#include "platform/toolkit/Label.h"

using namespace toolkit;
using engine::Vector2;

namespace {

// ---- checkboxes and radio groups ----

class CheckboxTest : public UiFixture {
protected:
    // The callback writes the name with a plus for ticked and a minus for unticked, so one vector
    // shows the order of reports across several boxes. The vector belongs to the fixture, which
    // the callback reaches through this.
    Checkbox* Box(const std::string& name, float x, engine::SceneObject* parent = nullptr) {
        auto* s = Button<Sprite>(name, {x, 0}, {50, 50}, 0, parent);
        auto* box = s->gameObject()->AddComponent<Checkbox>();
        box->onChanged = [this, name](bool v) { changes.push_back(name + (v ? "+" : "-")); };
        return box;
    }
    std::vector<std::string> changes;
};

TEST_F(CheckboxTest, AClickFlipsAPlainCheckbox) {
    Checkbox* box = Box("box", 0);
    Click({0, 0});
    EXPECT_TRUE(box->value());
    Click({0, 0});
    EXPECT_FALSE(box->value());
    EXPECT_EQ(changes, (std::vector<std::string>{"box+", "box-"}));
}

// Clicking b while a is ticked reports "a-" before "b+": the old choice is cleared before the new
// one is announced. The second click on c adds no entry, so four clicks give six reports, two for
// each real change.
TEST_F(CheckboxTest, ARadioGroupKeepsExactlyOneTicked) {
    auto* group = Object("Choices");
    Checkbox* a = Box("a", -100, group);
    Checkbox* b = Box("b", 0, group);
    Checkbox* c = Box("c", 100, group);
    // The boxes are joined by pointing at the same object, here also their parent.
    for (Checkbox* box : {a, b, c}) box->radioRoot = group;
    a->value(true);
    // Ticking a through value() reports "a+", which must be dropped because the expected list
    // starts with the first click.
    changes.clear();
    struct { float x; const char* ticked; } steps[] = {{0, "b"}, {100, "c"}, {100, "c"}, {-100, "a"}};
    for (auto& s : steps) {
        Click({s.x, 0});
        EXPECT_EQ(a->value(), std::string(s.ticked) == "a");
        EXPECT_EQ(b->value(), std::string(s.ticked) == "b");
        EXPECT_EQ(c->value(), std::string(s.ticked) == "c");
    }
    // Clicking the ticked one of a group changes nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"a-", "b+", "b-", "c+", "c-", "a+"}));
}

// Here the boxes have no common parent and are joined by an equal group number alone. Clicking b
// therefore still unticks a, though nothing else links them.
TEST_F(CheckboxTest, GroupNumbersJoinCheckboxesAnywhereAndMayAllowNone) {
    Checkbox* a = Box("a", -100);
    Checkbox* b = Box("b", 100);
    a->group = b->group = 3;
    // Set on a only, and a is the box later clicked twice: the first click moves the tick from b
    // to a, the second removes it.
    a->optionCanBeNone = true;
    Click({-100, 0});
    Click({100, 0});
    EXPECT_FALSE(a->value());
    EXPECT_TRUE(b->value());
    Click({-100, 0});
    Click({-100, 0});  // may be unticked: the group is left with none
    EXPECT_FALSE(a->value());
    EXPECT_FALSE(b->value());
}

TEST_F(CheckboxTest, SettingWithoutNoticeCallsNobodyAndActivationIsSent) {
    Checkbox* box = Box("box", 0);
    auto* check = Make<Sprite>("tick", {}, {10, 10}, 0, box->gameObject());
    box->checkmark = check;
    // Notify::No holds back the callback but not the display: the tick mark still becomes opaque.
    box->Set(true, Notify::No);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(check->alpha(), 1);
    // A second listener on the same object, reached through the PointerHandler interface instead
    // of onChanged. It is added after the silent Set, so the only activation it can record is the
    // later change to false.
    struct Activation : engine::Component, PointerHandler {
        ENGINE_COMPONENT(Activation)
        std::vector<bool> seen;
        void OnActivate(bool on) override { seen.push_back(on); }
    };
    auto* heard = box->gameObject()->AddComponent<Activation>();
    box->value(false);
    EXPECT_EQ(check->alpha(), 0);
    EXPECT_EQ(heard->seen, (std::vector<bool>{false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"box-"}));
}

// ---- sliders ----

class SliderTest : public UiFixture {
protected:
    // The bar is 400 wide around x 0, so a pointer at x stands for the value (x + 200) / 400. The
    // fill has its pivot on the left at -200, so a change of width moves only its right end. The
    // parts and callbacks are wired before the frame runs, so the slider's first update finds them
    // set.
    void SetUp() override {
        UiFixture::SetUp();
        bar = Button<Sprite>("bar", {0, 0}, {400, 20});  // spans x -200..200
        fill = Make<Sprite>("fill", {-200, 0}, {400, 20}, 1, bar->gameObject());
        fill->pivot(Pivot::Left);
        thumb = Object("thumb", {}, bar->gameObject());
        thumb->AddComponent<Sprite>()->size({40, 40});
        thumb->AddComponent<TapArea>();
        slider = bar->gameObject()->AddComponent<Slider>();
        slider->foreground = fill;
        slider->thumb = thumb;
        slider->onChanged = [this](float v) { values.push_back(v); };
        slider->onReleased = [this] { ++releases; };
        Frames(1);
    }
    Sprite* bar = nullptr;
    Sprite* fill = nullptr;
    engine::SceneObject* thumb = nullptr;
    Slider* slider = nullptr;
    std::vector<float> values;
    int releases = 0;
};

// A press at x -100 gives (-100 + 200) / 400 = 0.25, so the fill becomes 100 wide and the thumb
// stands at -200 + 100 = -100. Both ends of the bar are pressed too, and must give exactly the
// limits 0 and 1 within the tolerance.
TEST_F(SliderTest, PressingTheBarJumpsTheValueThereAndShowsIt) {
    struct { float x; float value; } cases[] = {{-200, 0}, {-100, 0.25f}, {100, 0.75f}, {200, 1}};
    for (auto& c : cases) {
        Click({c.x, 0});
        EXPECT_NEAR(slider->value(), c.value, 1e-4) << c.x;
        EXPECT_NEAR(fill->width(), 400 * c.value, 1e-3);
        EXPECT_NEAR(thumb->transform().localPosition().x, -200 + 400 * c.value, 1e-3);
    }
    // A press on the bar counts as a complete use of the slider, so each of the four clicks
    // reports one release.
    EXPECT_EQ(releases, 4);
}

// The thumb is taken at its centre, so it ends under the pointer: x 120 gives 320 / 400 = 0.8. The
// vertical drift of 5 has no effect on the value.
TEST_F(SliderTest, DraggingTheThumbFollowsThePointerAndReleaseIsReportedOnce) {
    slider->value(0.5f);  // thumb at x 0
    values.clear();
    Move({0, 0});
    Down({0, 0});
    Move({40, 0});
    Move({120, 5});
    EXPECT_NEAR(slider->value(), 0.8f, 1e-4);
    // Value changes are sent during the drag, but the release must wait until the pointer goes up.
    EXPECT_EQ(releases, 0);
    Up({120, 5});
    EXPECT_EQ(releases, 1);
    EXPECT_NEAR(values.back(), 0.8f, 1e-4);
}

// Five steps leave four gaps of 0.25. 0.3 is 1.2 gaps and snaps to 0.25, and 0.26 snaps to the
// same step, so the value is unchanged and no report is sent. 0.9 is 3.6 gaps and snaps to 1.
TEST_F(SliderTest, StepsSnapAndAnUnchangedValueSendsNothing) {
    slider->numberOfSteps = 5;  // 0, .25, .5, .75, 1
    slider->value(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    values.clear();
    slider->value(0.26f);
    EXPECT_TRUE(values.empty());
    // The value does change here, from 0.25 to 1, so the empty list shows that Notify::No
    // suppressed the report and not that nothing happened.
    slider->Set(0.9f, Notify::No);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_TRUE(values.empty());
}

// ---- grids ----

struct GridCase {
    GridArrangement arrangement;
    // With 0 a line never wraps. With 2 the third child starts a new line: a lower row when
    // horizontal, a column to the right when vertical.
    int maxPerLine;
    std::vector<Vector2> positions;  // of children c0, c1, c2, c3 (c2 inactive when hidden)
};

class GridTest : public UiFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, RepositionLaysOutActiveChildrenInCells) {
    auto* grid = Object("grid")->AddComponent<Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->arrangement = GetParam().arrangement;
    grid->maxPerLine = GetParam().maxPerLine;
    // The children are created out of name order, so the expected order can only come from
    // sorting. The start position 999 lies outside the expected cells and shows whether a child
    // was moved.
    for (const char* n : {"c3", "c1", "c0", "c2"}) Object(n, {999, 999}, grid->gameObject());
    grid->gameObject()->FindChild("c2")->SetActive(false);
    grid->sorted = true;
    grid->Reposition();
    // The inactive c2 takes no cell, so c3 moves up into the third position instead of leaving a
    // gap.
    const char* order[] = {"c0", "c1", "c3"};
    for (int i = 0; i < 3; ++i) {
        engine::Vector3 p = grid->gameObject()->FindChild(order[i])->transform().localPosition();
        EXPECT_EQ((Vector2{p.x, p.y}), GetParam().positions[i]) << order[i];
    }
    EXPECT_EQ(grid->gameObject()->FindChild("c2")->transform().localPosition().x, 999);  // skipped
}

// Rows go downwards, which is negative y. In the second case c0 and c1 fill the first row at x 0
// and 100, and the third child wraps to (0, -50). The last case is the same with the roles of x
// and y exchanged.
INSTANTIATE_TEST_SUITE_P(Layouts, GridTest,
                         ::testing::Values(GridCase{GridArrangement::Horizontal, 0, {{0, 0}, {100, 0}, {200, 0}}},
                                           GridCase{GridArrangement::Horizontal, 2, {{0, 0}, {100, 0}, {0, -50}}},
                                           GridCase{GridArrangement::Vertical, 0, {{0, 0}, {0, -50}, {0, -100}}},
                                           GridCase{GridArrangement::Vertical, 2, {{0, 0}, {0, -50}, {100, 0}}}));

// Without sorting, b keeps the first cell because it was created first, and a gets the second at y
// -10. With hideInactive off, a is placed although it is inactive.
TEST_F(UiFixture, GridInTreeOrderKeepsTheChildrenAsTheyCome) {
    auto* grid = Object("grid")->AddComponent<Grid>();
    grid->cellHeight = 10;
    grid->arrangement = GridArrangement::Vertical;
    grid->hideInactive = false;
    Object("b", {}, grid->gameObject());
    Object("a", {}, grid->gameObject())->SetActive(false);
    // This only asks for a layout; the grid carries it out in its update, so a frame must run
    // before the check.
    grid->repositionNow = true;
    Frames(1);
    EXPECT_EQ(grid->gameObject()->FindChild("a")->transform().localPosition().y, -10);
}

// ---- image buttons ----

TEST_F(UiFixture, ImageButtonShowsTheSpriteOfItsState) {
    auto* s = Button<Sprite>("ib", {0, 0}, {100, 100});
    auto* ib = s->gameObject()->AddComponent<ImageButton>();
    ib->normalSprite = "button_taxi";
    ib->hoverSprite = "button_taxi_hover";
    ib->pressedSprite = "button_taxi_pressed";
    ib->disabledSprite = "button_taxi_disabled";
    Frames(1);
    EXPECT_EQ(s->spriteName(), "button_taxi");
    Move({0, 0});
    EXPECT_EQ(s->spriteName(), "button_taxi_hover");
    Down({0, 0});
    EXPECT_EQ(s->spriteName(), "button_taxi_pressed");
    // Released over the button, the pointer is still inside, so the state falls back to hover and
    // not to normal.
    Up({0, 0});
    EXPECT_EQ(s->spriteName(), "button_taxi_hover");
    // The pointer is still over the button, so this also shows that disabled wins over hover. The
    // tap area is switched off with it, which is why the hit test then finds nothing at that
    // point.
    ib->isEnabled(false);
    EXPECT_EQ(s->spriteName(), "button_taxi_disabled");
    EXPECT_FALSE(s->GetComponent<TapArea>()->enabled());
    EXPECT_EQ(EventSystem::HitTest(root->VirtualToScreen({0, 0})), nullptr);
}

// ---- colour buttons ----

TEST_F(UiFixture, ButtonTintsItsWidgetByState) {
    auto* s = Button<Sprite>("b", {0, 0}, {100, 100});
    auto* button = s->gameObject()->AddComponent<toolkit::Button>();
    Frames(1);
    EXPECT_EQ(s->color(), button->normalColor());
    Move({0, 0});
    EXPECT_EQ(s->color(), button->hoverColor);
    Down({0, 0});
    EXPECT_EQ(s->color(), button->pressedColor);
    Up({0, 0});
    EXPECT_EQ(s->color(), button->hoverColor);
    // y 300 is well outside the button, which reaches only to 50, so the button is back in its
    // normal state before its normal colour is replaced.
    Move({0, 300});
    button->normalColor({1, 1, 1, 0.5f});  // shown at once in the normal state
    EXPECT_EQ(s->color(), (engine::Color{1, 1, 1, 0.5f}));
    button->isEnabled(false);
    EXPECT_EQ(s->color(), button->disabledColor);
    EXPECT_FALSE(s->GetComponent<TapArea>()->enabled());
}

// ---- text input ----

class TextInputTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* l = Button<Label>("input", {0, 0}, {200, 40});
        l->lineWidth(200);
        input = l->gameObject()->AddComponent<TextInput>();
        // The limit counts characters, not bytes: "Züric" is five characters but six bytes in
        // UTF-8.
        input->maxLength = 5;
        Frames(1);
    }
    TextInput* input = nullptr;
};

// Text fed before the click is lost and is not kept for whichever input is selected later. The bar
// at the end of the label's text is the caret: it is shown while the input is focused, is not part
// of value(), and goes away with the focus.
TEST_F(TextInputTest, TypingGoesToTheSelectedInputOnly) {
    TextInput::FeedText("lost");
    EXPECT_EQ(input->value(), "");
    Click({0, 0});
    ASSERT_EQ(TextInput::focused(), input);
    TextInput::FeedText("Zü\x01rich");  // a control character is dropped, the rest cut at 5
    EXPECT_EQ(input->value(), "Züric");
    EXPECT_EQ(input->GetComponent<Label>()->text(), "Züric|");
    engine::Input::KeyDown(engine::KeyCode::Backspace);
    // Key presses are read in the input's update, so Backspace takes effect only once a frame has
    // run.
    Frames(1);
    EXPECT_EQ(input->value(), "Züri");
    Click({0, 300});  // pressing elsewhere ends the typing
    EXPECT_EQ(TextInput::focused(), nullptr);
    EXPECT_EQ(input->GetComponent<Label>()->text(), "Züri");
}

// Gives the input something to call by name. The method table links the text "Submitted" to the
// member function, and the input's onSubmit holds the target object and that same text.
class SubmitReceiver : public engine::Component {
    ENGINE_COMPONENT(SubmitReceiver)
public:
    std::vector<std::string> got;
    void Submitted(std::string s) { got.push_back(std::move(s)); }
    const engine::MethodTable* Methods() const override {
        // Built once on the first call and shared by the instances of this class, so the returned
        // pointer stays valid after the function returns.
        static const engine::MethodTable table =
            engine::MethodTable::For<SubmitReceiver>().Add("Submitted", &SubmitReceiver::Submitted);
        return &table;
    }
};

TEST_F(TextInputTest, ReturnSubmitsTheText) {
    auto* receiver = Object("r")->AddComponent<SubmitReceiver>();
    input->onSubmit.target = receiver->gameObject();
    // The name must match the one added to the receiver's method table letter for letter, because
    // the link is made by text at run time and the compiler cannot check it.
    input->onSubmit.method = "Submitted";
    Click({0, 0});
    TextInput::FeedText("42");
    engine::Input::KeyDown(engine::KeyCode::Return);
    Frames(1);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"42"}));
}

}  // namespace
