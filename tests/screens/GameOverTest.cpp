// The end of a game: the capture keypad, the result counters that the newspaper adds to, the
// premature-quit counter, and the statistics that add the counters up.
#include <string>

#include "ScreensFixture.h"
#include "platform/toolkit/Grid.h"
#include "ui/NyxorLocationButton.h"
#include "ui/UIButtonMessage_tolvy.h"

namespace {

// The order of these keys fixes what each position in the strings from Counters() means. "--1--"
// is a stored 1 under the third key, NYXOR_ESCAPED_24, so reordering the array changes the meaning
// of the expectations in the tests below.
const char* const kCounters[] = {"NYXOR_BUSTED", "NYXOR_FORFIT", "NYXOR_ESCAPED_24", "NYXOR_ESCAPED_CHECKPOINT",
                                 "PREMATUREQUIT"};

// Adds two helpers to the shared screen fixture: one prepares the checkpoints that decide which
// kind of escape is counted, the other turns the stored counters into one short string that a
// table row can compare.
class GameOverTest : public ScreensFixture {
protected:
    // Gives the fugitive `reached` reached checkpoints out of two.
    void ReachCheckpoints(int reached) {
        // The assignment replaces the whole list, so flags from an earlier call are gone. The loop
        // below indexes without a check, so `reached` must lie between 0 and 2.
        game->m_NyxorCheckpoints.assign(2, NyxorCheckPoints());
        for (int i = 0; i < reached; ++i) game->m_NyxorCheckpoints[i].m_bReached = true;
    }
    // Every counter's stored value, in kCounters order, "-" where the key is missing.
    std::string Counters() const {
        std::string out;
        // A missing key gives "-" and a stored zero gives "0", so a test can tell "never written"
        // from "written as 0". There is no separator between values, so the positions line up only
        // while each counter has a single digit.
        for (const char* key : kCounters) out += engine::Prefs::HasKey(key) ? std::to_string(engine::Prefs::GetInt(key)) : "-";
        return out;
    }
};

// Each opening of the screen adds one to a single counter, which is why the second call is
// expected to turn "1----" into "2----". For an escape the checkpoints choose the key: one of two
// reached counts under NYXOR_ESCAPED_24, both reached under NYXOR_ESCAPED_CHECKPOINT. The value 7
// is none of the three results and must leave every key unwritten.
TEST_F(GameOverTest, TheNewspaperCountsEachResultOnce) {
    const struct {
        const char* name;
        GUIfunc::GameOverState state;
        int reached;
        const char* counters;  // after the screen opened once, then twice
        const char* twice;
    } cases[] = {
        {"capture", GUIfunc::GameOverState::Busted, 0, "1----", "2----"},
        {"surrender", GUIfunc::GameOverState::Forfit, 0, "-1---", "-2---"},
        {"escaped by the clock", GUIfunc::GameOverState::Escaped, 1, "--1--", "--2--"},
        {"escaped by both checkpoints", GUIfunc::GameOverState::Escaped, 2, "---1-", "---2-"},
        {"no state counts nothing", static_cast<GUIfunc::GameOverState>(7), 2, "-----", "-----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected strings assume an empty store for each row. If the capture row's 2
        // survived, the surrender row would read "21---" and not "-1---".
        Rebuild();
        ReachCheckpoints(c.reached);
        gui->m_GameOverState = c.state;
        gui->GameOverInit();
        EXPECT_EQ(Counters(), c.counters);
        gui->GameOverInit();
        EXPECT_EQ(Counters(), c.twice);
    }
}

// The rows share one set of widgets with no rebuild between them, so each opening must overwrite
// the caption, the picture line and the picture left by the row before. The "$_" strings are
// compared exactly as the labels hold them.
TEST_F(GameOverTest, TheNewspaperShowsTheResultsPageAndPicture) {
    gui->m_Label_GameOver_Underline = NewLabel("Caption");
    gui->m_Label_GameOver_MiddleHead = NewLabel("PictureLine");
    gui->m_Texture_GameOver_Picture = engine::SceneObject::Create("Picture")->AddComponent<toolkit::TextureWidget>();
    gui->m_Pic_Busted = "pictures/busted";
    gui->m_Pic_Escaped = "pictures/escaped";
    gui->m_Pic_Forfit = "pictures/forfit";
    const struct {
        GUIfunc::GameOverState state;
        const char *caption, *line, *picture;
    } cases[] = {
        {GUIfunc::GameOverState::Busted, "$_GameOver_UnderLine_Busted", "$_GameOver_Nyxor_Busted_PictureLine", "pictures/busted"},
        {GUIfunc::GameOverState::Forfit, "$_GameOver_UnderLine_Forfit", "$_GameOver_Nyxor_Forfit_PictureLine", "pictures/forfit"},
        {GUIfunc::GameOverState::Escaped, "$_GameOver_UnderLine_Escaped", "$_GameOver_Nyxor_Escaped_PictureLine",
         "pictures/escaped"},
    };
    for (const auto& c : cases) {
        gui->m_GameOverState = c.state;
        gui->GameOverInit();
        EXPECT_EQ(gui->m_Label_GameOver_Underline->text(), c.caption);
        EXPECT_EQ(gui->m_Label_GameOver_MiddleHead->text(), c.line);
        EXPECT_EQ(gui->m_Texture_GameOver_Picture->picture(), c.picture);
    }
}

// The values are chosen so that the sums can be traced. Completed games are 2 + 1 + 3 + 1 = 7, and
// the 4 broken-off ones bring the games played to 11. The detectives win by capture and surrender,
// 2 + 1 = 3, and the fugitive by both kinds of escape, 3 + 1 = 4.
TEST_F(GameOverTest, StatisticsAddTheCountersUp) {
    engine::Prefs::SetInt("NYXOR_BUSTED", 2);
    engine::Prefs::SetInt("NYXOR_FORFIT", 1);
    engine::Prefs::SetInt("NYXOR_ESCAPED_24", 3);
    engine::Prefs::SetInt("NYXOR_ESCAPED_CHECKPOINT", 1);
    engine::Prefs::SetInt("PREMATUREQUIT", 4);
    // The rows hold the addresses of the screen's label fields, not the labels, so the first loop
    // can fill the fields and the second can read the same fields back after SetupStats.
    const std::pair<engine::Ref<toolkit::Label>*, const char*> rows[] = {
        {&gui->m_UILABEL_STATS_GamePlayes, "11"},     {&gui->m_UILABEL_STATS_PreMatExit, "4"},
        {&gui->m_UILABEL_STATS_GamesCompleted, "7"},  {&gui->m_UILABEL_STATS_DetectiveWon, "3"},
        {&gui->m_UILABEL_STATS_NYXORBusted, "2"},     {&gui->m_UILABEL_STATS_NYXORForFit, "1"},
        {&gui->m_UILABEL_STATS_NYXORWon, "4"},        {&gui->m_UILABEL_STATS_NYXORWon24, "3"},
        {&gui->m_UILABEL_STATS_NYXORWonCheckPoint, "1"}};
    for (auto& [label, value] : rows) *label = NewLabel(value);
    gui->SetupStats();
    for (auto& [label, value] : rows) EXPECT_EQ((*label)->text(), value);
}

// No counter is written here, so the sums must treat missing keys as 0. Just two labels are
// assigned in this test, and SetupStats has to cope with the others being left as they are.
TEST_F(GameOverTest, StatisticsOfAFreshStoreAreZero) {
    gui->m_UILABEL_STATS_GamePlayes = NewLabel("Played");
    gui->m_UILABEL_STATS_NYXORWon = NewLabel("Won");
    gui->SetupStats();
    EXPECT_EQ(gui->m_UILABEL_STATS_GamePlayes->text(), "0");
    EXPECT_EQ(gui->m_UILABEL_STATS_NYXORWon->text(), "0");
}

// Leaving a game that is not over adds one to PREMATUREQUIT, while leaving a finished one writes
// nothing. The `ingame` flag decides where Quit leads: to the Main panel, or to Loading with a
// scene load pending.
TEST_F(GameOverTest, QuittingARunningGameCountsItBrokenOff) {
    const struct {
        const char* name;
        bool over, ingame;
        const char* counters;
        const char* panel;
    } cases[] = {
        {"a running game", false, false, "----1", "Main"},
        {"twice", false, false, "----2", "Main"},
        {"a finished game", true, false, "-----", "Main"},
        {"a game started from the menu reloads", false, true, "----1", "Loading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "twice" row continues from the state of the row above it to see the counter go from
        // 1 to 2. It must therefore stay directly below "a running game", and the comparison
        // depends on the exact row name.
        if (std::string(c.name) != "twice") Rebuild();
        game->m_GameOver = c.over;
        gui->m_bIngame = c.ingame;
        // Set to true first so that the check for false at the end of the loop proves that Quit
        // reset it.
        dialogs->m_bTUTFIRSTPASSW_shown = true;
        gui->Quit();
        // For the finished game the string is "-----", not "----0": the key must not even be
        // created.
        EXPECT_EQ(Counters(), c.counters);
        EXPECT_EQ(CurrentPanel(), c.panel);
        EXPECT_EQ(engine::SceneManager::HasPendingLoad(), c.ingame);
        EXPECT_TRUE(dialogs->m_SkipTutorial);
        EXPECT_FALSE(dialogs->m_bTUTFIRSTPASSW_shown);
    }
}

// Prepares the screen for both ways of naming the fugitive's location: typing it into three digit
// fields, or picking it from a list of candidates. The tests rely on the fugitive standing at
// location 4.
class CaptureKeypadTest : public ScreensFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the lines below already use `gui` and `game`.
        ScreensFixture::SetUp();
        for (int i = 0; i < 3; ++i) gui->m_uiLabel_NumberField_Detective[i] = NewLabel("Field" + std::to_string(i));
        gui->m_Label_DetectiveInfo = NewLabel("Info");
        gui->m_goNyxorCatchInputGrid = engine::SceneObject::Create("Keypad");
        // The keypad starts hidden, so when a test later finds it active, opening the capture has
        // shown it.
        gui->m_goNyxorCatchInputGrid->SetActive(false);
        gui->m_ImageButton_Done = NewButton("Done");
        game->m_iCurrentPlayer = 1;
        game->m_iCurrentNyxorPos(4);
    }
    // Sends one call per character, like single key presses. The constructor std::string(1, d)
    // makes a string of one copy of `d`.
    void Type(const std::string& digits) {
        for (char d : digits) gui->DetectiveNumberButton(std::string(1, d));
    }
    std::string Fields() const {
        std::string out;
        for (auto& f : gui->m_uiLabel_NumberField_Detective) out += f->text();
        return out;
    }
};

// The entry is compared as a number, so "4", "04" and "004" all match location 4, while "40" does
// not. There are three fields, so the fourth digit of "0049" is dropped and 004 still matches. A
// typed "0" is a wrong answer with its own message, unlike an empty entry, which has no effect.
TEST_F(CaptureKeypadTest, TheTypedNumberIsComparedWithTheFugitivesLocation) {
    const struct {
        const char* typed;
        bool busted;
    } cases[] = {{"4", true}, {"004", true}, {"04", true}, {"40", false}, {"0", false}, {"5", false}, {"0049", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every row needs empty fields and a game that is not over. Otherwise the GameOver panel
        // opened by "04" would still be current when "40" is checked.
        Rebuild();
        gui->BustedNyxor();
        Type(c.typed);
        gui->BustedNyxorConfirm();
        EXPECT_EQ(CurrentPanel() == "GameOver", c.busted);
        if (c.busted) EXPECT_EQ(gui->m_GameOverState, GUIfunc::GameOverState::Busted);
        else EXPECT_EQ(gui->m_Label_DetectiveInfo->text(), "$_GameOver_InfoPanel_Busted_NotCorrect");
    }
}

// Cancel has two stages. With digits typed it turns "12*" back into "***", resets m_iCurNumber to
// 0 and leaves the keypad open; with nothing typed it closes the info panel.
TEST_F(CaptureKeypadTest, CancelClearsTheFieldsAndClosesAnEmptyKeypad) {
    gui->BustedNyxor();
    Type("12");
    EXPECT_EQ(Fields(), "12*");
    gui->CancelDetective();
    EXPECT_EQ(Fields(), "***");
    EXPECT_EQ(gui->m_iCurNumber, 0);
    EXPECT_TRUE(gui->m_goNyxorCatchInputGrid->activeSelf());
    gui->CancelDetective();
    EXPECT_FALSE(panels->GetSubpanelToggleState("Detective", "InfoPanel"));
}

// With no digit typed, confirming must neither count as an answer nor close the keypad, so the
// players can go on typing.
TEST_F(CaptureKeypadTest, ConfirmingNothingDoesNothing) {
    gui->BustedNyxor();
    gui->BustedNyxorConfirm();
    EXPECT_TRUE(gui->m_goNyxorCatchInputGrid->activeSelf());
    EXPECT_NE(CurrentPanel(), "GameOver");
}

// The list holds ten locations between 1 and 200. The fugitive's location 4 must appear exactly
// once, at an index from 0 to 8, so the last candidate is never the right one.
TEST_F(CaptureKeypadTest, TheListCaptureOffersTenCandidatesWithTheTruthNotLast) {
    // The template gives every candidate the component that holds its location, the one that sends
    // the tap on, and a checkbox. The test reads the location from the first of these.
    gui->m_goPositionButtonPrefab = engine::Template{
        "Candidate", std::make_shared<const engine::Json>(engine::Json::parse(
                         R"({"name": "Candidate", "components": [{"type": "NyxorLocationButton"},
                             {"type": "UIButtonMessage_tolvy"}, {"type": "Checkbox"}]})"))};
    gui->m_Grid_DetectiveInfoScreen = engine::SceneObject::Create("List")->AddComponent<toolkit::Grid>();
    gui->m_IB_GotHim = NewButton("GotHim");
    // Ten fixed seeds try different random draws and still give the same lists on every run, so a
    // failure can be repeated from the seed in the trace.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        gui->BustedNyxorOLD();
        // This has to be an ASSERT: the loop below indexes up to 9 and would run past the end of a
        // shorter list.
        ASSERT_EQ(gui->m_PositionButtonInst.size(), 10u);
        // -1 stands for "not found yet". A second button showing 4 fails inside the loop, and a
        // list without 4 fails at the lower bound after it.
        int truth = -1;
        for (int i = 0; i < 10; ++i) {
            const int shown = gui->m_PositionButtonInst[i]->GetComponent<NyxorLocationButton>()->m_iWayPoint;
            EXPECT_GE(shown, 1);
            EXPECT_LE(shown, 200);
            if (shown == 4) {
                EXPECT_EQ(truth, -1) << "the fugitive's location is offered once";
                truth = i;
            }
        }
        EXPECT_GE(truth, 0);
        EXPECT_LE(truth, 8);
        EXPECT_TRUE(gui->m_IB_GotHim->disabled());
        gui->ClearPositionButtons();
    }
}

TEST_F(CaptureKeypadTest, TappingTheRightCandidateEndsTheGame) {
    gui->m_goPositionButtonPrefab = engine::Template{
        "Candidate", std::make_shared<const engine::Json>(engine::Json::parse(
                         R"({"name": "Candidate", "components": [{"type": "NyxorLocationButton"},
                             {"type": "UIButtonMessage_tolvy"}, {"type": "Checkbox"}]})"))};
    gui->BustedNyxorOLD();
    for (auto& button : gui->m_PositionButtonInst)
        if (button->GetComponent<NyxorLocationButton>()->m_iWayPoint == 4) {
            auto* message = button->GetComponent<UIButtonMessage_tolvy>();
            EXPECT_EQ(message->functionName, "BustedNyxorPosChoose");
            // Sending the message, rather than calling the handler, also tests that the button
            // carries the right function name and argument.
            message->Send();
            // The loop must stop here. A correct tap empties m_PositionButtonInst, as the last
            // check shows, so going on would use an iterator into a cleared list.
            break;
        }
    EXPECT_EQ(CurrentPanel(), "GameOver");
    EXPECT_EQ(gui->m_GameOverState, GUIfunc::GameOverState::Busted);
    EXPECT_TRUE(gui->m_PositionButtonInst.empty());
}

}  // namespace
