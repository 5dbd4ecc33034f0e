// The menus: the AR-move option in its three checkboxes, the two pairs of volume sliders, the
// rules tutorial's slides, the credits' scrolling and a new game by difficulty.
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "ar/ArCameraHelper.h"
#include "platform/tracking/ArCamera.h"
#include "platform/tracking/Tracker.h"
#include "platform/engine/Input.h"
#include "platform/toolkit/Checkbox.h"
#include "platform/toolkit/Slider.h"

namespace {

// Gives the screen the three checkboxes for the AR-move option and both pairs of volume sliders.
// The single option must stay equal in all three boxes, and each slider pair must mirror the
// other.
class MenusTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The loop runs over the addresses of the screen's fields, so the new components are
        // stored in the screen itself and not in copies.
        for (auto* box : {&gui->m_UICheckBox_NyxorArMove, &gui->m_UICheckBox_NyxorArMove_INQUESTION,
                          &gui->m_UICheckBox_NyxorArMove_OptionsInGame})
            *box = engine::SceneObject::Create("ArMove")->AddComponent<toolkit::Checkbox>();
        // Each slider raises the same counter when it reports a change, which lets a test prove
        // that an update was made without any notification.
        for (auto* slider : {&gui->m_MusicSlider, &gui->m_SfxSlider, &gui->m_MusicSlider2, &gui->m_SfxSlider2}) {
            *slider = engine::SceneObject::Create("Slider")->AddComponent<toolkit::Slider>();
            (*slider)->onChanged = [this, slider](float) { ++changes; };
        }
    }
    // Gives one digit per checkbox, so "111" or "000" means that the three agree and a mixed
    // string shows which one was left behind.
    std::string Ticks() const {
        std::string out;
        for (auto* box : {&gui->m_UICheckBox_NyxorArMove_INQUESTION, &gui->m_UICheckBox_NyxorArMove,
                          &gui->m_UICheckBox_NyxorArMove_OptionsInGame})
            out += (*box)->value() ? '1' : '0';
        return out;
    }
    int changes = 0;
};

// With nothing stored, the option starts switched on and is written as "true". Each later call
// flips it and writes "False" or "True" with a capital letter, so both spellings occur in a store
// and reading must accept either.
TEST_F(MenusTest, TheFirstStartStoresTheArMoveAndTicksAllThree) {
    gui->InitOptions();
    EXPECT_EQ(engine::Prefs::GetString("NyxorArMove"), "true");
    EXPECT_EQ(Ticks(), "111");
    gui->OnCheckBoxNyxorArMove();
    EXPECT_EQ(Ticks(), "000");
    EXPECT_FALSE(game->m_bNyxorArMove);
    EXPECT_EQ(engine::Prefs::GetString("NyxorArMove"), "False");
    gui->OnCheckBoxNyxorArMove();
    EXPECT_EQ(Ticks(), "111");
    EXPECT_EQ(engine::Prefs::GetString("NyxorArMove"), "True");
}

// The value has to be stored before InitOptions, which reads it and sets both the game's flag and
// the ticks.
TEST_F(MenusTest, TheStoredArMoveIsReadInAnyCase) {
    const struct {
        const char* stored;
        bool arMove;
        const char* ticks;
    } cases[] = {{"False", false, "000"}, {"false", false, "000"}, {"TRUE", true, "111"}, {"True", true, "111"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Rebuild();
        engine::Prefs::SetString("NyxorArMove", c.stored);
        gui->InitOptions();
        EXPECT_EQ(game->m_bNyxorArMove, c.arMove);
        EXPECT_EQ(Ticks(), c.ticks);
    }
}

// Here the change arrives through the checkbox's own click. The handler ticks boxes itself,
// including the clicked one; if that set off the handler again, the option would flip twice and
// end at "111" instead of "000".
TEST_F(MenusTest, ClickingACheckboxRunsTheOptionOnce) {
    gui->InitOptions();
    gui->m_UICheckBox_NyxorArMove->onChange.target = gui->gameObject();
    gui->m_UICheckBox_NyxorArMove->onChange.method = "OnCheckBoxNyxorArMove";
    gui->m_UICheckBox_NyxorArMove->OnClick();
    EXPECT_EQ(Ticks(), "000");
    EXPECT_FALSE(game->m_bNyxorArMove);
}

// Until InitSoundSlider has run, slider events must not reach the sound volume: the slider stands
// at 0.2, yet the volume stays 1.0. Initialising then copies the volume to the slider, replacing
// the 0.2.
TEST_F(MenusTest, SlidersFollowEachOtherAndIgnoreEventsBeforeTheVolumesAreOn) {
    SoundPlaya* sound = SoundPlaya::instance();
    // Notify::No moves the slider without calling its callback, so the direct call to
    // OnSliderChange is the one event under test.
    gui->m_MusicSlider->Set(0.2f, toolkit::Notify::No);
    gui->OnSliderChange();
    EXPECT_EQ(sound->m_fMusicVolume(), 1.0f);

    gui->InitSoundSlider();
    EXPECT_EQ(gui->m_MusicSlider->value(), 1.0f);
    gui->m_MusicSlider->Set(0.4f, toolkit::Notify::No);
    gui->m_SfxSlider->Set(0.7f, toolkit::Notify::No);
    // Cleared here so that the count covers OnSliderChange alone. If the second pair were set with
    // notification, the callbacks would raise it above 0.
    changes = 0;
    gui->OnSliderChange();
    EXPECT_FLOAT_EQ(sound->m_fMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(gui->m_MusicSlider2->value(), 0.4f);
    EXPECT_FLOAT_EQ(gui->m_SfxSlider2->value(), 0.7f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("MusicVol"), 0.4f);
    EXPECT_EQ(changes, 0);  // the followers are set quietly

    // The other direction: a change in the second pair goes through OnSliderChange2 and must move
    // the first pair.
    gui->m_SfxSlider2->Set(0.1f, toolkit::Notify::No);
    gui->OnSliderChange2();
    EXPECT_FLOAT_EQ(sound->m_fSfxVolume(), 0.1f);
    EXPECT_FLOAT_EQ(gui->m_SfxSlider->value(), 0.1f);
}

// In the string built here, the first four digits mark the visible slide, then "<" and ">" stand
// for usable buttons and "-" for a disabled one. "1000 ->" is therefore the first slide with Back
// disabled, and "0001 <-" the last with Forward disabled.
TEST_F(MenusTest, RulesSlidesDisableTheirButtonsAtTheEnds) {
    gui->m_LastButton = NewButton("Back");
    gui->m_NextButton = NewButton("Forward");
    for (int i = 0; i < 4; ++i) gui->m_BasicTutorialSlides.push_back(engine::SceneObject::Create("Slide"));
    auto shown = [&] {
        std::string out;
        for (auto& slide : gui->m_BasicTutorialSlides) out += slide->activeSelf() ? '1' : '0';
        return out + (gui->m_LastButton->disabled() ? " -" : " <") + (gui->m_NextButton->disabled() ? "-" : ">");
    };
    gui->StartBasicTutorial();
    EXPECT_EQ(shown(), "1000 ->");
    // Slide numbers count from zero, so "2" shows the third slide.
    gui->JumpToBasicSlide("2");
    EXPECT_EQ(shown(), "0010 <>");
    gui->ShowNextBasicSlide();
    EXPECT_EQ(shown(), "0001 <-");
    gui->ShowLastBasicSlide();
    EXPECT_EQ(shown(), "0010 <>");
    // Text that is no number must leave both the current slide and the buttons unchanged.
    gui->JumpToBasicSlide("two");
    EXPECT_EQ(shown(), "0010 <>");
}

// At speed 50, one second moves the content from -100 to -50. The clip centre moves the opposite
// way, to 50, so the visible window stays in place while the content passes through it.
TEST_F(MenusTest, CreditsScrollUpAndWrapToTheBottom) {
    gui->m_t_Credits_Content = engine::SceneObject::Create("Content");
    gui->m_uiPanel_Credits = engine::SceneObject::Create("Window")->AddComponent<toolkit::ClipPanel>();
    gui->m_v3_Credits_PosDown = {0, -100, 0};
    gui->m_v3_Credits_PosUP = {0, 100, 0};
    gui->m_f_Credits_Speed = 50;
    gui->SetUpCredits();
    EXPECT_EQ(gui->m_t_Credits_Content->transform().localPosition().y, -100);
    Frames(50, 0.02f);  // one second
    EXPECT_NEAR(gui->m_t_Credits_Content->transform().localPosition().y, -50, 0.01f);
    EXPECT_NEAR(gui->m_uiPanel_Credits->clipCentre().y, 50, 0.01f);

    // Holding the pointer for a full second must add nothing. After release a single frame adds 50
    // × 0.02 = 1, giving -49; without the pause the content would be near 1.
    engine::Input::PointerDown();
    Frames(50, 0.02f);  // held: paused
    engine::Input::PointerUp();
    Frames(1, 0.02f);
    EXPECT_NEAR(gui->m_t_Credits_Content->transform().localPosition().y, -49, 0.05f);

    // Four seconds cover 200 units, which from -49 would end at 151. The limit is 100, so staying
    // within the range proves that the content wrapped round to the bottom.
    Frames(200, 0.02f);  // past the top
    const float y = gui->m_t_Credits_Content->transform().localPosition().y;
    EXPECT_LE(y, 100);
    EXPECT_GE(y, -100);
    // The position was read just before this call, and it must be exactly the same ten frames
    // later.
    gui->TurnOffCredits();
    Frames(10, 0.02f);
    EXPECT_EQ(gui->m_t_Credits_Content->transform().localPosition().y, y);
}

// Difficulty names are matched exactly. "Hard" with a capital is refused with an error in the log,
// and no game starts.
TEST_F(MenusTest, ANewGameByDifficulty) {
    gui->SetPlayerCount("hard");
    EXPECT_EQ(game->m_Difficulty, Difficulty::hard);
    EXPECT_TRUE(gui->m_bIngame);
    // Without the rebuild, the `hard` and the started game from the first half would still be set
    // and would hide what the refused name does.
    Rebuild();
    gui->SetPlayerCount("Hard");
    EXPECT_EQ(game->m_Difficulty, Difficulty::easy);
    EXPECT_FALSE(gui->m_bIngame);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is no difficulty"));
}

// Unlike the rules slides, the last app slide keeps Forward usable, because pressing it there
// leaves the slides and starts a medium game with the tutorial switched on.
TEST_F(MenusTest, ForwardFromTheLastAppSlideStartsTheTutorialGame) {
    gui->m_LastButtonAppTutorial = NewButton("Back");
    gui->m_NextButtonAppTutorial = NewButton("Forward");
    for (int i = 0; i < 2; ++i) gui->m_AppTutorialSlides.push_back(engine::SceneObject::Create("Slide"));
    gui->StartAppTutorial();
    EXPECT_TRUE(gui->m_LastButtonAppTutorial->disabled());
    gui->ShowNextAppSlide();
    EXPECT_FALSE(gui->m_LastButtonAppTutorial->disabled());
    EXPECT_TRUE(gui->m_AppTutorialSlides[1]->activeSelf());
    EXPECT_NE(CurrentPanel(), "NyxorCode");
    gui->ShowNextAppSlide();
    EXPECT_FALSE(gui->m_AppTutorialSlides[1]->activeSelf());
    EXPECT_EQ(CurrentPanel(), "NyxorCode");
    EXPECT_EQ(game->m_Difficulty, Difficulty::medium);
    EXPECT_FALSE(dialogs->m_SkipTutorial);
    EXPECT_TRUE(gui->m_bIngame);
    EXPECT_FALSE(gui->m_NextButtonAppTutorial->disabled());
}

// m_bTestcase belongs to the class and not to one screen object, so ExitTest has to clear it or it
// would stay set for screens created later.
TEST_F(MenusTest, TheTestScreenSwitchesTheArViewAndTheHints) {
    gui->InitTest();
    EXPECT_EQ(CurrentPanel(), "TestScreen");
    EXPECT_TRUE(GUIfunc::m_bTestcase);
    EXPECT_TRUE(gui->m_bARState);
    gui->ExitTest();
    EXPECT_EQ(CurrentPanel(), "Main");
    EXPECT_EQ(panels->OverlayForScripts(), "MainOptions");
    EXPECT_FALSE(GUIfunc::m_bTestcase);
    EXPECT_FALSE(gui->m_bARState);
}

// The AR engine should start when a mode needs the camera and not before. Paging through the app
// slides does not need it, but the guided game that follows them does.
TEST_F(MenusTest, AGameTheGuidedGameTheRulesTutorialAndTheTestScreenStartTheArEngine) {
    const struct {
        const char* name;
        // Each action receives the screen as a parameter because the table is built before Rebuild
        // runs; the loop passes the `gui` that is current at the time of the call.
        void (*open)(GUIfunc&);
        bool starts;
    } cases[] = {
        {"a new game", [](GUIfunc& g) { g.SetPlayerCount("easy"); }, true},
        {"the rules tutorial", [](GUIfunc& g) { g.StartBasicTutorial(); }, true},
        {"the test screen", [](GUIfunc& g) { g.InitTest(); }, true},
        {"the app tutorial's slides",
         [](GUIfunc& g) {
             // With two slides, going forward once and back once stays inside the slides. A second
             // step forward would start the guided game and with it the AR engine.
             g.m_AppTutorialSlides = {engine::SceneObject::Create("Slide"), engine::SceneObject::Create("Slide")};
             g.StartAppTutorial();
             g.ShowNextAppSlide();
             g.ShowLastAppSlide();
         },
         false},
        {"the guided game after the last app slide",
         [](GUIfunc& g) {
             // With a single slide the first step forward already passes the end, which is the
             // shortest way into the guided game.
             g.m_AppTutorialSlides = {engine::SceneObject::Create("Slide")};
             g.StartAppTutorial();
             g.ShowNextAppSlide();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // The tracker's state is global, so a start made by one row would still be reported in the
        // next. The slides row, which expects no start, follows three rows that do start it.
        tracking::Tracker::Reset();
        engine::SceneObject* cameraObject = engine::SceneObject::Create("ArCamera");
        auto* camera = cameraObject->AddComponent<tracking::ArCamera>();
        // The camera begins disabled so that its state after the action shows what the action did.
        camera->enabled(false);
        engine::SceneObject::Create("ArHelper")->AddComponent<ArCameraHelper>()->_arCamera = camera;
        c.open(*gui);
        EXPECT_EQ(tracking::Tracker::HasBegunInit(), c.starts);
        EXPECT_EQ(camera->enabled(), c.starts);
    }
    // Resets the global tracker once more, so that tests running after this one do not find it
    // started.
    tracking::Tracker::Reset();
}

}  // namespace
