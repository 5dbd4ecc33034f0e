// The back and menu keys in the main scene: which question each asks, and what each answer does.
#include "ShellFixture.h"
#include "platform/dialog/AlertView.h"
#include "shell/AndroidButtonHandler.h"

namespace {

class AndroidButtonHandlerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Build is a step of its own so that a test can store a language between the shell's
        // set-up and the board's waking, which picks the language of the texts.
        Build();
    }
    // The main scene's part that the keys need: the board's texts, the panels and the handler.
    void Build() {
        UseMarkerScenes();
        MakeCanvas();
        MakeMap();
        MakePanels();
        handler = engine::SceneObject::Create("AndroidButtonHandler")->AddComponent<AndroidButtonHandler>();
        Frames(1);  // the panel manager shows "Main"
    }
    void GoToGame() {
        panels->ShowPanel("Game", false, true);
        // Half a second for the panel change; Click also waits while taps are still ignored after
        // it.
        Frames(30);
    }
    // Gives an empty text when no alert is up, so a missing question shows as a failed comparison
    // and not as a null pointer.
    std::string Question() const {
        dialog::AlertView* view = dialog::Alert::current();
        return view ? view->message() : "";
    }
    // Answers the question on screen: "yes", "no" or "cancel" (the back key).
    void Answer(const std::string& answer) {
        // Buttons are found by object name, not by caption, so this works in every language.
        // Anything other than "cancel" and "yes" presses the second button.
        if (answer == "cancel") PressKey(engine::KeyCode::Escape);
        else Click(answer == "yes" ? "AlertButton1" : "AlertButton2");
    }

    AndroidButtonHandler* handler = nullptr;
};

TEST_F(AndroidButtonHandlerTest, TheBackKeyAsksToQuitOnTheMainMenuAndToReturnElsewhere) {
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(Question(), "Quit?");
    // The first question has to be gone before the next back key, which would otherwise only
    // cancel it.
    Answer("no");
    GoToGame();
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(Question(), "Main menu?");
    dialog::AlertView* view = dialog::Alert::current();
    ASSERT_NE(view, nullptr);
    // The question is the alert's message; its title stays empty.
    EXPECT_EQ(view->title(), "");
    EXPECT_EQ(view->button1(), "Yes");
    EXPECT_EQ(view->button2(), "No");
}

// The panel makes no difference to this key, unlike the back key, which asks "Main menu?" in the
// game.
TEST_F(AndroidButtonHandlerTest, TheMenuKeyAlwaysAsksToQuit) {
    PressKey(engine::KeyCode::Menu);
    EXPECT_EQ(Question(), "Quit?");
    Answer("no");
    GoToGame();
    PressKey(engine::KeyCode::Menu);
    EXPECT_EQ(Question(), "Quit?");
}

TEST_F(AndroidButtonHandlerTest, OnlyYesActsAndEveryAnswerRemovesTheHandlers) {
    // Both panels with all three answers. Only "yes" has an effect, and the panel decides which:
    // quitting from the main menu, the main scene from the game.
    const struct {
        bool inGame;
        const char* answer;
        bool quits;
        bool backToMain;
    } cases[] = {{false, "yes", true, false},   {false, "no", false, false}, {false, "cancel", false, false},
                 {true, "yes", false, true},    {true, "no", false, false},  {true, "cancel", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inGame ? "game/" : "main/") + c.answer);
        // Every row needs a fresh world: the first row requests a quit, and the second expects
        // that there is none. The framework's own SetUp and TearDown still enclose the loop, so
        // the calls stay paired.
        TearDown();
        SetUp();
        if (c.inGame) GoToGame();
        PressKey(engine::KeyCode::Escape);
        ASSERT_TRUE(dialog::Alert::IsShowing());
        Answer(c.answer);
        EXPECT_FALSE(dialog::Alert::IsShowing());
        EXPECT_EQ(engine::FrameLoop::QuitRequested(), c.quits);
        EXPECT_EQ(InMarkerScene("main"), c.backToMain);
        // After a quit or a change to the main scene there is no unchanged panel to check and no
        // quiet state in which to ask another question.
        if (c.quits || c.backToMain) continue;
        EXPECT_EQ(CurrentPanel(), c.inGame ? "Game" : "Main");
        // Someone else's yes later must not reach the handler again.
        ASSERT_TRUE(dialog::Alert::Show("", "Other question", "Yes", "No"));
        Answer("yes");
        EXPECT_FALSE(engine::FrameLoop::QuitRequested());
        EXPECT_FALSE(InMarkerScene("main"));
    }
}

TEST_F(AndroidButtonHandlerTest, BackAndMenuInOneFrameAskOneQuestion) {
    GoToGame();
    // Both keys go down before the frame runs, so the handler sees them together. PressKey would
    // spread them over separate frames.
    engine::Input::KeyDown(engine::KeyCode::Escape);
    engine::Input::KeyDown(engine::KeyCode::Menu);
    Frames(1);
    // The back key wins: in the game the menu key alone would have asked "Quit?".
    EXPECT_EQ(Question(), "Main menu?");
    // The message alone would not show that a second question was tried and turned down; the log
    // would.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "another alert"));
    // Both keys are let go before the answer, so that neither is still held when the button is
    // tapped.
    engine::Input::KeyUp(engine::KeyCode::Escape);
    engine::Input::KeyUp(engine::KeyCode::Menu);
    Frames(1);
    // Only the question that was shown may act on the yes: the main scene opens and no quit is
    // requested.
    Answer("yes");
    EXPECT_TRUE(InMarkerScene("main"));
    EXPECT_FALSE(engine::FrameLoop::QuitRequested());
}

// One key press must not both close the question and ask it anew, so after the second press no
// alert may be left.
TEST_F(AndroidButtonHandlerTest, WhileTheQuestionIsUpTheBackKeyOnlyCancelsIt) {
    PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(dialog::Alert::IsShowing());
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(dialog::Alert::IsShowing());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "another alert"));
}

TEST_F(AndroidButtonHandlerTest, TheYesTextIsComparedInTheActiveLanguage) {
    TearDown();
    // The base set-up is called by name because this class's own would build the board in English
    // at once. The language has to be stored after it, as it empties the settings, and before
    // Build.
    ShellFixture::SetUp();
    engine::Prefs::SetString("activeLanguage", "German");
    Build();
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(Question(), "Beenden?");
    EXPECT_EQ(dialog::Alert::current()->button1(), "Ja");
    // The button now reads "Ja", so a comparison with a fixed "Yes" would fail to quit here.
    Answer("yes");
    EXPECT_TRUE(engine::FrameLoop::QuitRequested());
}

// The argument is the caption of the pressed button. Even a yes method does nothing unless it
// equals the yes text of the active language, English here, so "No" and "Nein" are both without
// effect.
TEST_F(AndroidButtonHandlerTest, TheAnswersReachItByName) {
    const struct {
        const char* method;
        const char* argument;
        bool quits;
        bool backToMain;
    } cases[] = {{"quitYes", "Yes", true, false},      {"quitYes", "No", false, false},
                 {"mainmenuYes", "Yes", false, true},  {"mainmenuYes", "Nein", false, false},
                 {"quitNo", "", false, false},         {"mainmenuNo", "", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.argument);
        TearDown();
        SetUp();
        handler->SendMessage(c.method, c.argument);
        // A scene change asked for by the message needs a frame before the marker object can be
        // found.
        Frames(1);
        EXPECT_EQ(engine::FrameLoop::QuitRequested(), c.quits);
        EXPECT_EQ(InMarkerScene("main"), c.backToMain);
    }
}

TEST_F(AndroidButtonHandlerTest, WithoutABoardObjectTheQuestionIsNotAskedAndTheGapLogged) {
    // Removed at once, not at the end of a frame, so that the key press already finds no board to
    // take the question's texts from.
    engine::DestroyImmediate(Map::instance()->gameObject());
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(dialog::Alert::IsShowing());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Map"));
}

}  // namespace
