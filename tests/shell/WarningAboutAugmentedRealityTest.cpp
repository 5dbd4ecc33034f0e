// The AR warning: its text in the active language, the accept button that opens the main scene,
// and the back key that quits without a question.
#include "ShellFixture.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/ButtonMessage.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/TextureWidget.h"
#include "shell/WarningAboutAugmentedReality.h"

namespace {

using L = Loka::Language;

class WarningTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        UseMarkerScenes();
        engine::SceneObject* canvas = MakeCanvas();
        view = engine::SceneObject::Create("WarningView", canvas);
        text = engine::SceneObject::Create("WarningText", view)->AddComponent<toolkit::Label>();
        engine::SceneObject* accept = engine::SceneObject::Create("AcceptButton", view);
        // The button gets a real size and a tap area so that Click can find a point on it and tap
        // it.
        accept->AddComponent<toolkit::SlicedSprite>()->size({240, 64});
        accept->AddComponent<toolkit::TapArea>();
        button = accept->AddComponent<toolkit::Button>();
        // Hangs on the canvas and not on the view, so that it can show while the warning is
        // hidden. The triangle logo is part of the view and disappears with it.
        product = engine::SceneObject::Create("ProductLogo", canvas);
        product->AddComponent<toolkit::TextureWidget>()->picture("pictures/product_logo");
        triangle = engine::SceneObject::Create("MakerLogo", view)->AddComponent<toolkit::TextureWidget>();
    }
    // The references are set after AddComponent, on an object that is already active, so the
    // warning may use them only from its start in the next frame. Tests of the start behaviour
    // therefore run one frame first. Without wiring all five stay null.
    WarningAboutAugmentedReality* MakeWarning(bool wired = true) {
        auto* warning = engine::SceneObject::Create("Warning")->AddComponent<WarningAboutAugmentedReality>();
        if (wired) {
            warning->_warningText = text;
            warning->_buttonAccept = button;
            warning->_warningView = view;
            warning->_productLogo = product;
            warning->_brisvaldTriangleLogo = triangle;
        }
        return warning;
    }

    engine::SceneObject* view = nullptr;
    toolkit::Label* text = nullptr;
    toolkit::Button* button = nullptr;
    engine::SceneObject* product = nullptr;
    toolkit::TextureWidget* triangle = nullptr;
};

TEST_F(WarningTest, TheWarningIsShownInTheActiveLanguage) {
    // A stored language goes before the device's. A stored name that is unknown gives English and
    // does not fall back to the device: "Klingon" on a German device is English. With nothing
    // stored, a device language outside the five gives English too.
    const struct {
        const char* stored;  // nullptr: nothing stored, the device's language counts
        const char* device;
        L language;
    } cases[] = {{"German", "English", L::German},   {"English", "German", L::English},
                 {"French", "English", L::French},   {"Dutch", "English", L::Dutch},
                 {"Italian", "English", L::Italian}, {"Klingon", "German", L::English},
                 {nullptr, "Dutch", L::Dutch},       {nullptr, "Spanish", L::English}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "-") + "/" + c.device);
        // Clears the language of the row before; otherwise the rows with nothing stored would
        // still find one.
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetString("activeLanguage", c.stored);
        engine::Application::SetSystemLanguage(c.device);
        WarningAboutAugmentedReality* warning = MakeWarning();
        // Called directly, so the text is checked without waiting for the start in the next frame.
        warning->LocalizeWarning();
        EXPECT_EQ(text->text(), WarningAboutAugmentedReality::WarningText(c.language));
        // Removed at once so that the next row's warning is the only one that can write to the
        // shared label.
        engine::DestroyImmediate(warning->gameObject());
    }
}

TEST_F(WarningTest, TheFiveTextsAreTheirLanguagesAndAnyOtherValueIsEnglish) {
    // The last two rows cast numbers that belong to none of the five languages, and expect the
    // English text instead of a failure.
    const struct {
        L language;
        const char* opening;
    } cases[] = {{L::German, "Diese App nutzt erweiterte Realität"},
                 {L::English, "This app uses augmented reality as game play element."},
                 {L::French, "Cette application utilise la réalité augmentée"},
                 {L::Dutch, "Deze app gebruikt aangevulde realiteit"},
                 {L::Italian, "Questa app utilizza la realtà aumentata"},
                 {static_cast<L>(5), "This app uses augmented reality"},
                 {static_cast<L>(-1), "This app uses augmented reality"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // rfind with position 0 can only match at the very beginning, so this tests that the text
        // starts with the opening.
        EXPECT_EQ(std::string(WarningAboutAugmentedReality::WarningText(c.language)).rfind(c.opening, 0), 0u);
    }
}

TEST_F(WarningTest, AtStartTheProductLogoHidesTheTextShowsAndTheTriangleIsScaled) {
    // Screen and language are set before the warning exists, since its start reads both. 1024 x
    // 768 gives the triangle the same 0.75 as on the splash scene.
    engine::Screen::SetSize(1024, 768);
    engine::Prefs::SetString("activeLanguage", "French");
    MakeWarning();
    Frames(1);
    EXPECT_FALSE(product->activeSelf());
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(text->text(), WarningAboutAugmentedReality::WarningText(L::French));
    EXPECT_NEAR(triangle->transform().localScale().x, 0.75f, 1e-5f);
}

TEST_F(WarningTest, AcceptingHidesTheWarningShowsTheProductLogoAndOpensTheMainScene) {
    WarningAboutAugmentedReality* warning = MakeWarning();
    Frames(1);
    warning->LoadMainMenu();
    // Checked before the next frame: the swap happens within the call, while the main scene opens
    // only in the frame after and replaces these objects.
    EXPECT_FALSE(view->activeSelf());
    EXPECT_TRUE(product->activeSelf());
    Frames(1);
    EXPECT_TRUE(InMarkerScene("main"));
}

TEST_F(WarningTest, TheAcceptButtonsActionIsReplacedByTheWarnings) {
    // The button already carries an action of its own. The warning must rewrite this component:
    // with a second one beside it, a tap would also send the old message.
    auto* old = button->gameObject()->AddComponent<toolkit::ButtonMessage>();
    old->functionName = "SomethingElse";
    MakeWarning();
    // The action is rewritten at the warning's start, so a frame has to pass before the name is
    // read.
    Frames(1);
    EXPECT_EQ(old->functionName, "LoadMainMenu");
    // A real tap through the event system, so the message's target has to be right as well as its
    // name.
    Click("AcceptButton");
    EXPECT_TRUE(InMarkerScene("main"));
    // A message sent under the old name would have shown up in the log as an error.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "SomethingElse"));
}

TEST_F(WarningTest, TheBackKeyQuitsWithoutAQuestion) {
    MakeWarning();
    Frames(1);
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(engine::FrameLoop::QuitRequested());
    // The quit request alone would not rule out a question, so the absence of an alert is checked
    // too. In the main scene the same key asks first.
    EXPECT_FALSE(dialog::Alert::IsShowing());
}

TEST_F(WarningTest, AnUnwiredWarningLogsWhatIsMissingAndStillQuitsOnTheBackKey) {
    // All references are null here. The start has to log them and carry on, because the back key
    // must work without the button or the text; otherwise there would be no way out of this scene.
    MakeWarning(false);
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_buttonAccept"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_warningText"));
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(engine::FrameLoop::QuitRequested());
}

}  // namespace
