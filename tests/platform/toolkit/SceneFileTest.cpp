/*
 * Builds a small scene from JSON text and checks that toolkit components come out with the values
 * written there. The loader fills the active scene, and the first test then finds objects by path
 * and reads their components back through the ordinary getters and fields. A clean log is part of
 * the proof, because a field name the loader does not know is reported as a warning while the
 * build still succeeds. The second test shows that this warning does appear.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/toolkit/ButtonMessage.h"
#include "platform/toolkit/Checkbox.h"
#include "platform/toolkit/ClipPanel.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Slider.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/TweenAlpha.h"

using namespace toolkit;

namespace {

class SceneFileTest : public EngineFixture {};

// Every widget is laid out from scene files: the fields below are set by name, enums by member
// name and references by path, with no field left unread.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "UiRoot", "scaleMode": "FitHeight"}, {"type": "EventSystem"}],
   "children": [
     {"name": "Window", "position": [0, 100, 0],
      "components": [{"type": "ClipPanel", "depth": 3, "clipCentre": [0, -20], "clipSize": [400, 300]}],
      "children": [
        {"name": "Title", "components": [{"type": "Label", "text": "$_Menu_Yes", "font": "DejaVuSans-Bold",
           "fontSize": 32, "color": "#F2EFE6FF", "effect": "Outline", "effectDistance": [2, 2],
           "effectColor": "#14213DFF", "alignment": "Center", "lineWidth": 300, "maxLines": 2, "pivot": "Top"}]},
        {"name": "Ok", "components": [
           {"type": "SlicedSprite", "spriteName": "button_primary", "width": 160, "height": 64, "depth": 2},
           {"type": "TapArea", "size": [170, 70]},
           {"type": "ButtonMessage", "target": "Canvas/Window/Title", "functionName": "Go", "argument": "1",
            "trigger": "OnRelease"},
           {"type": "TweenAlpha", "enabled": false, "from": 0.2, "to": 0.8, "duration": 1, "style": "PingPong",
            "method": "EaseInOut", "ignoreTimeScale": true}]},
        {"name": "Music", "components": [{"type": "Sprite", "spriteName": "slider_bar"},
           {"type": "Slider", "value": 0.25, "numberOfSteps": 0, "direction": "Horizontal",
            "onChange": {"target": "Canvas", "method": "OnSliderChange", "argument": ""}}]},
        {"name": "ArMove", "components": [{"type": "Checkbox", "value": true, "group": 2}]}
      ]}
   ]}
]})";

TEST_F(SceneFileTest, ToolkitComponentsLoadEveryFieldFromASceneFile) {
    auto built = engine::SceneLoader::Build(kScene, "toolkit.json");
    // A failed build carries its message in error(). The assertion stops the test here, before the
    // lookups below would dereference null pointers.
    ASSERT_TRUE(built) << built.error();
    // Counting warnings covers the fields that are not read back below, such as the tap area's
    // neighbours duration and method: an unknown name among them would raise the count.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    auto& scene = engine::Scene::Active();

    // A path starts with the name of the root object and joins the names of the children with
    // slashes.
    auto* clip = scene.FindByPath("Canvas/Window")->GetComponent<ClipPanel>();
    EXPECT_EQ(clip->clipSize(), (engine::Vector2{400, 300}));
    EXPECT_EQ(clip->depth(), 3);

    auto* title = scene.FindByPath("Canvas/Window/Title")->GetComponent<Label>();
    EXPECT_EQ(title->text(), "$_Menu_Yes");  // stored as written: translating is the app label's job
    EXPECT_EQ(title->fontSize(), 32);
    // Enum values are written in the file as member names, so renaming a member in C++ also breaks
    // the scene files that use it.
    EXPECT_EQ(title->effect(), TextEffect::Outline);
    EXPECT_EQ(title->alignment(), TextAlignment::Center);
    EXPECT_EQ(title->pivot(), Pivot::Top);
    EXPECT_EQ(title->maxLines(), 2);

    engine::SceneObject* ok = scene.FindByPath("Canvas/Window/Ok");
    EXPECT_EQ(ok->GetComponent<SlicedSprite>()->spriteName(), "button_primary");
    EXPECT_EQ(ok->GetComponent<TapArea>()->size(), (engine::Vector2{170, 70}));
    auto* message = ok->GetComponent<ButtonMessage>();
    // The file gives the target as a path, and the loader must turn it into the very object found
    // by that path, hence the comparison of pointers.
    EXPECT_EQ(message->target.get(), title->gameObject());
    EXPECT_EQ(message->trigger, PointerTrigger::OnRelease);
    auto* pulse = ok->GetComponent<TweenAlpha>();
    // The file switches the tween off, so "enabled" is read like any other field and the component
    // is still created and can be fetched.
    EXPECT_FALSE(pulse->enabled());
    EXPECT_EQ(pulse->style, TweenStyle::PingPong);
    EXPECT_TRUE(pulse->ignoreTimeScale);

    auto* slider = scene.FindByPath("Canvas/Window/Music")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // onChange is a nested object in the file, and the path inside it is resolved just as a direct
    // reference is. Here it points back up to the root, an ancestor of the slider.
    EXPECT_EQ(slider->onChange.target.get(), scene.FindByPath("Canvas"));
    EXPECT_EQ(slider->onChange.method, "OnSliderChange");
    EXPECT_TRUE(scene.FindByPath("Canvas/Window/ArMove")->GetComponent<Checkbox>()->value());
}

TEST_F(SceneFileTest, AMisspeltToolkitFieldIsReportedByTheLoader) {
    // "fontSise" stands for a field the label does not have. The label is still built without it,
    // so the mistake shows only in the log, and the warning must contain the misspelt name for it
    // to be found in the file.
    auto built = engine::SceneLoader::Build(
        R"({"objects": [{"name": "L", "components": [{"type": "Label", "fontSise": 20}]}]})", "typo.json");
    ASSERT_TRUE(built) << built.error();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fontSise"));
}

}  // namespace
