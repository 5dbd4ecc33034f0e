// The window builds the UI's draw lists again only when something they show changed. A change
// it misses would leave a stale frame on screen: every kind of change must reach the screen, and
// a screen left alone must not count as changed.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "frontend/gl/FrameSignature.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ViewChanges.h"
#include "platform/toolkit/Anchor.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/ClipPanel.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TextureWidget.h"
#include "platform/toolkit/TweenAlpha.h"
#include "platform/toolkit/TweenPosition.h"
#include "platform/toolkit/UiRoot.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// A small screen: a panel holding a label and a sprite, and a clipping panel holding a label.
struct Screen {
    toolkit::Panel* panel = nullptr;
    toolkit::Label* label = nullptr;
    toolkit::Sprite* sprite = nullptr;
    toolkit::ClipPanel* clip = nullptr;
    toolkit::Label* clipped = nullptr;
    engine::Renderer* plane = nullptr;
};

struct ChangeCase {
    const char* name;
    std::function<void(Screen&)> change;
    int frames = 1;  // frames to run after the change (a tween needs a few)
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class WindowChangesTest : public WindowFixture, public ::testing::WithParamInterface<ChangeCase> {
protected:
    Screen Build() {
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<engine::Camera>()->backgroundColor = Hex("#22335A");
        cam->transform().position({0, 10, 0});
        cam->transform().LookAt({0, 0, 0}, Vector3::forward());
        Screen s;
        SceneObject* plane = SceneObject::Create("Plane");
        plane->transform().localScale({4, 1, 4});
        s.plane = plane->AddComponent<engine::Renderer>();
        s.plane->mesh = "Plane";
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<toolkit::UiRoot>();
        SceneObject* panel = SceneObject::Create("Panel", canvas);
        s.panel = panel->AddComponent<toolkit::Panel>();
        s.label = SceneObject::Create("Label", panel)->AddComponent<toolkit::Label>();
        s.label->text("Nyxor");
        s.label->gameObject()->transform().localPosition({0, 200, 0});
        s.sprite = SceneObject::Create("Sprite", panel)->AddComponent<toolkit::Sprite>();
        s.sprite->spriteName("white");
        s.sprite->size({80, 40});
        SceneObject* clip = SceneObject::Create("Clip", canvas);
        s.clip = clip->AddComponent<toolkit::ClipPanel>();
        s.clip->clipSize({400, 100});
        s.clipped = SceneObject::Create("Clipped", clip)->AddComponent<toolkit::Label>();
        s.clipped->text("Inside the clip, and a long way outside it too");
        s.clipped->lineWidth(700);  // wider than its text: its alignment shows
        // Pinned to the corner: it sets its place every frame, to the same place while the
        // window keeps its size.
        auto* anchored = SceneObject::Create("Anchored", canvas)->AddComponent<toolkit::Label>();
        anchored->text("corner");
        anchored->gameObject()->AddComponent<toolkit::Anchor>();
        return s;
    }
    // The UI's lists built afresh now, as a frame without any kept lists would draw them.
    static uint64_t FreshLists() {
        std::vector<toolkit::DrawList> lists;
        for (toolkit::UiRoot* root : toolkit::UiRoot::All()) lists.push_back(root->BuildDrawList());
        return frontend::gl::FrameSignature::OfLists(lists, engine::Screen::width(), engine::Screen::height());
    }
    uint64_t ShownLists() const {
        return frontend::gl::FrameSignature::OfLists(window.lists(), engine::Screen::width(), engine::Screen::height());
    }
};

TEST_P(WindowChangesTest, AChangeReachesTheScreen) {
    Screen s = Build();
    WindowFrames(3);
    ASSERT_EQ(ShownLists(), FreshLists());
    const uint64_t before = ShownLists();
    const int drawn = window.times().framesDrawn;
    GetParam().change(s);
    WindowFrames(GetParam().frames);
    EXPECT_GT(window.times().framesDrawn, drawn) << "the changed frame was not drawn";
    EXPECT_NE(ShownLists(), before) << "the lists on screen are those of before the change";
    EXPECT_EQ(ShownLists(), FreshLists()) << "the lists on screen differ from freshly built ones";
}

using toolkit::Label;
const ChangeCase kChanges[] = {
    {"Text", [](Screen& s) { s.label->text("Nyxor!"); }},
    {"Colour", [](Screen& s) { s.label->color(Color{1, 0, 0, 1}); }},
    {"Alpha", [](Screen& s) { s.label->alpha(0.5f); }},
    {"ParentAlpha", [](Screen& s) { s.panel->alpha(0.25f); }},
    {"Position", [](Screen& s) { s.label->gameObject()->transform().localPosition({30, 200, 0}); }},
    {"ParentPosition", [](Screen& s) { s.panel->gameObject()->transform().localPosition({0, -40, 0}); }},
    {"ParentScale", [](Screen& s) { s.panel->gameObject()->transform().localScale({2, 2, 1}); }},
    {"Size", [](Screen& s) { s.sprite->width(120); }},
    {"Pivot", [](Screen& s) { s.sprite->pivot(toolkit::Pivot::TopLeft); }},
    {"Depth", [](Screen& s) { s.sprite->depth(-3); }},
    {"SpriteName", [](Screen& s) { s.sprite->spriteName("no such sprite"); }},
    {"FontSize", [](Screen& s) { s.label->fontSize(40); }},
    {"Font", [](Screen& s) { s.label->font("DejaVuSans-Bold"); }},
    {"Effect", [](Screen& s) { s.label->effect(toolkit::TextEffect::Outline); }},
    {"EffectColour", [](Screen& s) {
         s.label->effect(toolkit::TextEffect::Shadow);
         s.label->effectColor(Color{0, 1, 0, 1});
     }},
    {"Alignment", [](Screen& s) { s.clipped->alignment(toolkit::TextAlignment::Right); }},
    {"LineWidth", [](Screen& s) { s.clipped->lineWidth(120); }},
    {"Disabled", [](Screen& s) { s.label->enabled(false); }},
    {"Hidden", [](Screen& s) { s.sprite->gameObject()->SetActive(false); }},
    {"ParentHidden", [](Screen& s) { s.panel->gameObject()->SetActive(false); }},
    {"Added", [](Screen& s) { SceneObject::Create("New", s.panel->gameObject())->AddComponent<Label>()->text("new"); }},
    {"Destroyed", [](Screen& s) { engine::Destroy(s.sprite->gameObject()); }},
    {"SiblingOrder", [](Screen& s) { s.sprite->gameObject()->transform().SetAsFirstSibling(); }},
    {"Reparented", [](Screen& s) { s.label->gameObject()->transform().SetParent(&s.clip->gameObject()->transform()); }},
    {"ClipSize", [](Screen& s) { s.clip->clipSize({100, 100}); }},
    {"ClipCentre", [](Screen& s) { s.clip->clipCentre({50, 0}); }},
    {"TweenAlpha", [](Screen& s) {
         auto* t = s.label->gameObject()->AddComponent<toolkit::TweenAlpha>();
         t->from = 1;
         t->to = 0.2f;
         t->duration = 0.05f;
         t->PlayForward();
     }, 6},
    {"TweenPosition", [](Screen& s) {
         auto* t = s.sprite->gameObject()->AddComponent<toolkit::TweenPosition>();
         t->from = {0, 0, 0};
         t->to = {200, 0, 0};
         t->duration = 0.05f;
         t->PlayForward();
     }, 6},
    {"ButtonPressed", [](Screen& s) {
         auto* b = s.sprite->gameObject()->AddComponent<toolkit::Button>();
         b->isEnabled(false);  // tinted with its disabled colour
     }, 2},
};

INSTANTIATE_TEST_SUITE_P(Kinds, WindowChangesTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene left alone notes no change from frame to frame (values set to what they hold, such as
// an anchor's place, are no change), so its lists are not built again.
TEST_F(WindowFixture, AScreenLeftAloneCountsNoChange) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<toolkit::UiRoot>();
    auto* label = SceneObject::Create("Corner", canvas)->AddComponent<toolkit::Label>();
    label->text("corner");
    label->gameObject()->AddComponent<toolkit::Anchor>();
    auto* button = SceneObject::Create("Button", canvas)->AddComponent<toolkit::Sprite>();
    button->gameObject()->AddComponent<toolkit::Button>();
    WindowFrames(3);
    const uint64_t changes = engine::ViewChanges::count();
    WindowFrames(5);
    EXPECT_EQ(engine::ViewChanges::count(), changes);
}

// Set to what it holds, a field notes no change; set to anything else, it does.
TEST(ViewChangesTest, OnlyADifferentValueCounts) {
    float field = 1;
    const uint64_t before = engine::ViewChanges::count();
    engine::ViewChanges::Set(field, 1.0f);
    EXPECT_EQ(engine::ViewChanges::count(), before);
    engine::ViewChanges::Set(field, 2.0f);
    EXPECT_EQ(field, 2.0f);
    EXPECT_EQ(engine::ViewChanges::count(), before + 1);
}

}  // namespace
