// The fugitive's code pad: setting, repeating and entering the code, the forgot-code path, and the
// secret kept out of the pad's labels, the log and the state dump.
#include <limits>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "platform/toolkit/Font.h"
#include "platform/toolkit/TextLayout.h"

namespace {

// One run of the pad. The script is a string of presses: a digit is EnterNumber, 'k' Okay,
// 'c' Cancel, 'f' ForgotCode, and '!' moves the clock to hour 5.
struct PadCase {
    // Printed through SCOPED_TRACE, so a failed check names its row instead of just the shared
    // line in the loop.
    const char* name;
    // Replayed one press at a time by Run. "739k739k" sets 739, confirms it, repeats it and
    // confirms again, which ends at the login.
    const char* script;
    bool tutorial;
    GUIfunc::CodeState state;
    const char* headline;
    // Compared with both the button's active state and m_bForgotCode, so the two must agree in
    // every row.
    bool forgotOffered;
    // What the game holds once the script is through, "" while no code has been confirmed twice.
    // Pressing 'f' leaves the old code in place: "739k739k111f" still expects 739, and only a
    // repeated new code such as 222 replaces it.
    const char* storedCode;
    const char* panel;  // the current panel after the script, "" for none
};

// Where '!' stands in a script matters, because the panel is chosen when the code is accepted.
// "!739k739k" is already at hour 5 and ends on Nyxor, while "739k739k!111" was accepted before the
// clock moved and stays on NyxorSecret, as a wrong login changes no panel. The three wrong logins
// in 111222333 need no Okay between them: the third digit is checked at once.
const PadCase kPadCases[] = {
    {"set and repeat", "739k739k", false, GUIfunc::CodeState::Login, "$_Nyxor_Login", false, "739", "NyxorSecret"},
    {"set and repeat in the tutorial", "739k739k", true, GUIfunc::CodeState::Login, "$_Nyxor_Login", false, "739",
     "NyxorSecretReminder"},
    {"set and repeat after hour 2", "!739k739k", false, GUIfunc::CodeState::Login, "$_Nyxor_Login", false, "739", "Nyxor"},
    {"a different repetition starts again and says why", "739k738k", false, GUIfunc::CodeState::Set,
     "$_Nyxor_CodesDiffer", false, "", ""},
    {"okay with two digits asks for every digit", "73k", false, GUIfunc::CodeState::Set, "$_Nyxor_CodeIncomplete",
     false, "", ""},
    {"okay on an empty pad asks for every digit", "k", false, GUIfunc::CodeState::Set, "$_Nyxor_CodeIncomplete", false,
     "", ""},
    {"a fourth digit is ignored", "7391k739k", false, GUIfunc::CodeState::Login, "$_Nyxor_Login", false, "739",
     "NyxorSecret"},
    {"set needs okay", "739", false, GUIfunc::CodeState::Set, "$_Nyxor_SetCode", false, "", ""},
    {"repeat needs okay", "739k739", false, GUIfunc::CodeState::Repeat, "$_Nyxor_RepeatCode", false, "", ""},
    {"the login needs no okay", "739k739k!739", false, GUIfunc::CodeState::Login, "$_Nyxor_Login", false, "739", "Nyxor"},
    {"a wrong login offers the forgot button", "739k739k!111", false, GUIfunc::CodeState::Login, "$_Nyxor_Login", true,
     "739", "NyxorSecret"},
    {"a right login withdraws it", "739k739k111!739", false, GUIfunc::CodeState::Login, "$_Nyxor_Login", false, "739",
     "Nyxor"},
    {"cancel clears the typed digits", "739k73c739k", false, GUIfunc::CodeState::Login, "$_Nyxor_Login", false, "739",
     "NyxorSecret"},
    {"forgot code goes back to setting", "739k739k111f", false, GUIfunc::CodeState::Set, "$_Nyxor_SetCode", false, "739",
     "NyxorSecret"},
    {"a new code replaces the forgotten one", "739k739k111f222k222k", false, GUIfunc::CodeState::Login, "$_Nyxor_Login",
     false, "222", "NyxorSecret"},
    {"three wrong logins make the pad wait", "739k739k!111222333", false, GUIfunc::CodeState::Login,
     "$_Nyxor_CodeWait//0:30;", true, "739", "NyxorSecret"},
    {"no digit is taken while it waits, not even the right code", "739k739k!111222333739", false,
     GUIfunc::CodeState::Login, "$_Nyxor_CodeWait//0:30;", true, "739", "NyxorSecret"},
    {"a reset is taken while it waits", "739k739k!111222333f", false, GUIfunc::CodeState::Set, "$_Nyxor_SetCode", false,
     "739", "NyxorSecret"},
    {"a right login forgets the misses", "739k739k!111222739111222", false, GUIfunc::CodeState::Login, "$_Nyxor_Login",
     true, "739", "Nyxor"},
    {"forgot code is refused before a failed login", "739k739k!f", false, GUIfunc::CodeState::Login, "$_Nyxor_Login",
     false, "739", "NyxorSecret"},
    {"forgot code is refused while setting", "73f", false, GUIfunc::CodeState::Set, "$_Nyxor_SetCode", false, "", ""},
};

// Drives the pad through the same calls its buttons make. Run plays a script and ExpectMarksOnly
// looks at the digit fields after each press, so every test that uses Run also checks that no
// digit is shown. Leaked covers the two other places where a code could turn up, the log and the
// saved state.
class CodePadTest : public ScreensFixture {
protected:
    // InitCode comes last, so that the pad starts with its headline, its three digit fields and
    // the forgot button already in place.
    void SetUp() override {
        ScreensFixture::SetUp();
        gui->m_uiLabel_CodeHeadLine = NewLabel("Headline");
        for (int i = 0; i < 3; ++i) gui->m_uiLabel_NumberField[i] = NewLabel("Digit" + std::to_string(i));
        gui->m_ForgetCodeButton = engine::SceneObject::Create("Forgot");
        gui->InitCode();
    }

    // Runs the script and checks after every press that the pad shows marks, never digits.
    void Run(const std::string& script) {
        // A character outside the script's alphabet presses nothing and only repeats the check of
        // the marks, so a typing mistake in a script shows up merely as a wrong end state.
        for (char press : script) {
            if (press >= '0' && press <= '9') gui->EnterNumber(std::string(1, press));
            else if (press == 'k') gui->Okay();
            else if (press == 'c') gui->Cancel();
            else if (press == 'f') gui->ForgotCode();
            else if (press == '!') game->m_fCurrClock = 5;
            ExpectMarksOnly();
        }
    }

    // Each field must hold one of the two marks, and the hidden ones must be as many as
    // m_iCurNumber counts. After "73" that means two hidden marks, one empty mark and a counter of
    // 2.
    void ExpectMarksOnly() {
        int dots = 0;
        for (auto& field : gui->m_uiLabel_NumberField) {
            const std::string& shown = field->text();
            EXPECT_TRUE(shown == GUIfunc::kEmptyDigit || shown == GUIfunc::kHiddenDigit) << "the pad shows " << shown;
            // The comparison yields a bool, which adds 1 for a hidden digit and 0 for an empty
            // one.
            dots += shown == GUIfunc::kHiddenDigit;
        }
        EXPECT_EQ(dots, gui->m_iCurNumber);
    }

    // True when a captured log line or the state dump of the controller or the game holds `code`.
    bool Leaked(const std::string& code) {
        // A plain substring search: a longer number that happens to contain the code counts as a
        // leak too, so codes used with Leaked should not occur in other logged or saved values.
        for (const auto& line : log.lines())
            if (line.text.find(code) != std::string::npos) return true;
        // Both pointers are cast to the common base because a braced list in a range-for needs a
        // single element type.
        for (engine::Component* c : {static_cast<engine::Component*>(gui), static_cast<engine::Component*>(game)}) {
            // Each component is saved into a fresh dump, so nothing of the controller's state is
            // left when the game's is searched.
            engine::Json dump;
            engine::Reflector saver(engine::Reflector::Mode::Save, dump);
            c->Reflect(saver);
            if (dump.dump().find(code) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(CodePadTest, StatesAndPanels) {
    for (const PadCase& c : kPadCases) {
        SCOPED_TRACE(c.name);
        // The rows must not inherit from each other: those expecting an empty stored code would
        // fail on the 739 left by an earlier row.
        Rebuild();
        // The table says whether the tutorial runs, the flag whether it is skipped, hence the
        // negation.
        dialogs->m_SkipTutorial = !c.tutorial;
        Run(c.script);
        EXPECT_EQ(gui->m_State, c.state);
        EXPECT_EQ(gui->m_uiLabel_CodeHeadLine->text(), c.headline);
        EXPECT_EQ(gui->m_ForgetCodeButton->activeSelf(), c.forgotOffered);
        EXPECT_EQ(gui->m_bForgotCode, c.forgotOffered);
        EXPECT_EQ(game->m_sNyxorCode, c.storedCode);
        EXPECT_EQ(CurrentPanel(), c.panel);
    }
}

TEST_F(CodePadTest, TheTypedDigitsNeverReachTheLogNorTheDump) {
    // The scripts stop at different points: logged in, halfway through the repetition, after a
    // differing repetition, after a wrong login and after a reset. A code kept for comparison in
    // just one of these states would still be found.
    const char* scripts[] = {"739k739k", "739k73", "739k738k", "739k739k!111", "739k739k111f"};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        Rebuild();
        Run(script);
        // All three codes are searched for after every script, even those the script never typed.
        for (const char* code : {"739", "738", "111"}) EXPECT_FALSE(Leaked(code)) << code;
    }
}

// The third digit triggers the login check by itself. The miss has to leave a log line, but one
// without the digits, and the fugitive's screen must stay closed.
TEST_F(CodePadTest, AWrongLoginIsLoggedWithoutTheCode) {
    Run("739k739k!111");
    EXPECT_TRUE(log.Contains("Code Wrong"));
    EXPECT_FALSE(Leaked("111"));
    EXPECT_FALSE(Shown("Nyxor"));
}

TEST_F(CodePadTest, TheCaptureKeypadsCountDoesNotShortenTheCode) {
    Run("7");
    gui->m_iCurNumber = 3;  // the detectives' keypad shares the counter
    // The counter now says 3 while the pad holds one digit. The check after the next press demands
    // that marks and counter agree again, so EnterNumber has to go by the pad's own digits.
    // Trusting the 3 would make it ignore the 3 and the 9 as surplus digits, and 739 would never
    // be stored.
    Run("39k739k");
    EXPECT_EQ(gui->m_State, GUIfunc::CodeState::Login);
    EXPECT_EQ(game->m_sNyxorCode, "739");
}

TEST_F(CodePadTest, TheTutorialExplainsTheFirstCodeOnce) {
    const struct {
        const char* name;
        bool tutorial;
        float clock;
        bool shown;
    } cases[] = {{"tutorial at hour 0", true, 0, true}, {"tutorial later", true, 3, false}, {"no tutorial", false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        dialogs->m_SkipTutorial = !c.tutorial;
        game->m_fCurrClock = c.clock;
        // The tutorial flag and the clock have to be set before this call, since the panel is
        // expected right after it.
        gui->InitCode();
        EXPECT_EQ(Shown("TUTFIRSTPASSW"), c.shown);
        panels->HidePanel("TUTFIRSTPASSW", false);
        // With the panel closed, a reset of the pad must not bring it back, which is the "once" in
        // the test's name.
        gui->Reset();
        EXPECT_FALSE(Shown("TUTFIRSTPASSW"));
    }
}

TEST_F(CodePadTest, TheWaitDoublesWithEachMissAfterTheThirdUpToAnHour) {
    // Seconds to wait after the first, second, third miss and so on. From the third miss, miss n
    // waits 30 * 2^(n-3): the fourth 60, the tenth 30 * 128 = 3840, and later ones stay there.
    const int32_t waits[] = {0, 0, 30, 60, 120, 240, 480, 960, 1920, 3840, 3840, 3840};
    Run("739k739k!");
    for (int32_t wait : waits) {
        // Digits are ignored while a wait runs, so without this the fourth "111" would never count
        // as a miss.
        game->m_iCodeWaitSeconds = 0;  // the wait of the miss before is over
        Run("111");
        EXPECT_EQ(game->m_iCodeWaitSeconds, wait) << "after " << game->m_iWrongCodeCount << " misses";
    }
    // The counter must stop at its largest value: adding one more would overflow a signed integer,
    // and a negative count would fall below the third miss and lift the wait.
    game->m_iWrongCodeCount = std::numeric_limits<int32_t>::max();
    game->RecordWrongCode();
    EXPECT_EQ(game->m_iWrongCodeCount, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(game->m_iCodeWaitSeconds, 3840);
}

TEST_F(CodePadTest, AResetIsKeptWithItsHourForTheDetectives) {
    Run("739k739k!111222333");
    // Stops the test here if no wait is running, because the reset below is meant to happen during
    // one.
    ASSERT_GT(game->m_iCodeWaitSeconds, 0);
    Run("f");
    // The single entry is the hour that '!' set, and the misses and their wait are cleared
    // together with the code.
    EXPECT_EQ(game->m_CodeResetClocks, std::vector<int32_t>{5});
    EXPECT_TRUE(game->m_bCodeResetUntold);
    EXPECT_EQ(game->m_iWrongCodeCount, 0);
    EXPECT_EQ(game->m_iCodeWaitSeconds, 0);
    // A new game forgets all of it.
    game->InitGame(false);
    EXPECT_TRUE(game->m_CodeResetClocks.empty());
    EXPECT_FALSE(game->m_bCodeResetUntold);
}

TEST_F(CodePadTest, ANewGameStartsBySettingACode) {
    Run("739k739k");
    // The old code has to be gone before InitCode runs, otherwise the pad could open at the login
    // for a code of the previous game.
    game->InitGame(false);
    gui->InitCode();
    EXPECT_EQ(gui->m_State, GUIfunc::CodeState::Set);
    EXPECT_EQ(gui->m_uiLabel_CodeHeadLine->text(), "$_Nyxor_SetCode");
}

// The pad's marks are drawn with the shipped fonts, which keep only the letters the app uses: a
// mark outside them shows as a missing-letter box.
TEST_F(CodePadTest, ThePadsMarksAreLettersOfEveryShippedFont) {
    const auto names = toolkit::Font::ShippedNames();
    // With no names the loop below would pass without having checked a single font.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        const toolkit::Font* font = toolkit::Font::Get(name);
        // An assertion rather than an expectation, because the font is dereferenced in the loop
        // that follows.
        ASSERT_NE(font, nullptr) << name;
        for (const char* mark : {GUIfunc::kHiddenDigit, GUIfunc::kEmptyDigit})
            for (uint32_t c : toolkit::TextLayout::Decode(mark))
                EXPECT_TRUE(font->HasGlyph(c)) << name << " lacks U+" << std::hex << c;
    }
}

}  // namespace
