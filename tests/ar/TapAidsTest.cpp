// The debugging and authoring aids: the overlay that names what a tap hits, the pointer's ray of
// the link editor, and the editor camera that removes itself.
#include "ArFixture.h"
#include "ar/DestroyEditorCam.h"
#include "ar/MakeConnection.h"
#include "ar/Test_clickBuilding.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/UiRoot.h"

namespace {

const engine::Vector3 kLandmarkAt{2, 1, 0};

class TapAidsTest : public ArFixture {
protected:
    // Runs frames of 0.1 s for about `s` seconds.
    void Seconds(float s) { Frames(static_cast<int>(s * 10 + 0.5f), 0.1f); }
    // The centre of the screen, where a ray runs straight down the camera's view.
    void PointAtCentre() {
        // `TheLinkEditorsRayReachesTwoThousandUnits` places its boxes along the camera's forward
        // axis, and the ray meets them only if the pointer is exactly in the middle.
        engine::Input::SetPointerPosition({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
    }
};

TEST_F(TapAidsTest, TheOverlayShowsEachHitsNameForTenSeconds) {
    MakeLandmark("Landmark_Hall", 3, kLandmarkAt);
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<toolkit::UiRoot>();
    engine::SceneObject* overlay = engine::SceneObject::Create("HitOverlay", canvas);
    auto* label = overlay->AddComponent<toolkit::Label>();
    auto* aid = overlay->AddComponent<Test_clickBuilding>();

    // The ten seconds are bracketed and not hit exactly: 9.5 s gives 95 frames of 0.1 s, and the
    // next second brings the total to 105 frames, or 10.5 s. A check at exactly 10 s would hang on
    // rounding of the summed frame times.
    Seconds(9.5f);
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text(), "");
    Seconds(1);
    EXPECT_FALSE(label->enabled());

    // The label has just gone dark, so this also shows that a hit switches it back on and starts a
    // new period.
    TapWorld(kLandmarkAt);
    EXPECT_EQ(aid->m_Message, "Landmark_Hall");
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text(), "Landmark_Hall");
    EXPECT_EQ(label->fontSize(), Test_clickBuilding::kFontSize);
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(label->color(), (engine::Color{1, 0, 0, 1}));
    Seconds(9.5f);
    EXPECT_EQ(label->text(), "Landmark_Hall");
    Seconds(1);
    // Expiry clears the stored message as well as disabling the label.
    EXPECT_EQ(aid->m_Message, "");
    EXPECT_FALSE(label->enabled());
}

TEST_F(TapAidsTest, TheOverlayWithoutALabelSaysWhatItNeeds) {
    engine::SceneObject::Create("HitOverlay")->AddComponent<Test_clickBuilding>();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Label"));
}

TEST_F(TapAidsTest, TheLinkEditorsRayReachesTwoThousandUnits) {
    const engine::Vector3 eye = camera->transform().position();
    const engine::Vector3 forward = camera->transform().forward();
    const struct {
        float distance;
        bool hit;
    } cases[] = {{20, true}, {1990, true}, {2010, false}};
    auto* editor = engine::SceneObject::Create("Editor")->AddComponent<MakeConnection>();
    PointAtCentre();
    for (const auto& c : cases) {
        // For a distance of 1990 the centre goes to 1991, and the box, reaching one unit each way,
        // starts at 1990, inside the range of 2000. For 2010 it starts beyond the range and the
        // result must be null.
        SCOPED_TRACE(c.distance);
        // The box's near face lies one unit before its centre.
        engine::SceneObject* box = MakeBox("Target", eye + forward * (c.distance + 1));
        EXPECT_EQ(editor->RayIntoScene(), c.hit ? box : nullptr);
        // Destroyed at once and not at the end of a frame, since none runs in this loop. Otherwise
        // the box at 20 would catch the ray meant for the one at 1990.
        engine::DestroyImmediate(box);
    }
    // Casting rays leaves the editor's settings at their defaults, which the scene-file test below
    // deliberately departs from.
    EXPECT_EQ(editor->m_CurTransport, Transportation::Taxi);
    EXPECT_FALSE(editor->m_bOnlyDislpayCurrent);
}

TEST_F(TapAidsTest, TheLinkEditorsSettingsLoadFromASceneFile) {
    // Both values differ from the defaults `Taxi` and false, so a field the loader skipped would
    // be noticed. The transport is given by its name and not by a number.
    ASSERT_TRUE(engine::SceneLoader::Build(
        R"({"objects": [{"name": "Editor", "components": [
            {"type": "MakeConnection", "m_CurTransport": "Subway", "m_bOnlyDislpayCurrent": true}]}]})",
        "editor.json"));
    auto* editor = engine::Scene::Active().FindObjectOfType<MakeConnection>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->m_CurTransport, Transportation::Subway);
    EXPECT_TRUE(editor->m_bOnlyDislpayCurrent);
}

TEST_F(TapAidsTest, TheEditorCameraRemovesItselfOnTheFirstFrame) {
    engine::SceneObject* editorCam = engine::SceneObject::Create("EditorCam");
    editorCam->AddComponent<engine::Camera>();
    editorCam->AddComponent<DestroyEditorCam>();
    // The reference turns false once its object is destroyed, which a raw pointer could not
    // report. It is checked before the frame too, so the removal is tied to the first frame and
    // not to adding the component.
    engine::Ref<engine::SceneObject> ref = editorCam;
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace
