// The detectives' screen: which specials can be picked, picking and declining one, and the
// start locations handed out to the detectives.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "ui/NyxorLocationButton.h"

namespace {

using T = Transportation;

// Gives the controller the four special buttons, the yes and no buttons and the info labels, with
// a detective as the current player. Tests set the clock and the counts, call the handler of a
// button and read the result back from the widgets.
class DetectivesScreenTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        gui->m_IB_Ortung = NewButton("Ortung");
        gui->m_IB_Analyse = NewButton("Analyse");
        gui->m_IB_OLDHM = NewButton("OldHM");
        gui->m_IB_Monument = NewButton("Monument");
        // The list holds the same four buttons as the single members, so a change made through
        // either is seen by Enabled.
        gui->m_ImgButtons_Specials = {gui->m_IB_Ortung, gui->m_IB_Analyse, gui->m_IB_OLDHM, gui->m_IB_Monument};
        gui->m_InfoButtonYesNo = {engine::SceneObject::Create("Yes"), engine::SceneObject::Create("No")};
        gui->m_Label_DetectiveInfo = NewLabel("Info");
        gui->m_Label_Ortung = NewLabel("OrtungCount");
        game->m_iCurrentPlayer = 1;
    }
    // One letter per special button that is enabled: O(rtung), A(nalyse), H (old Harrowmere),
    // M(onument); '.' for a disabled one.
    std::string Enabled() const {
        // The order is fixed, so one string shows all four buttons at a glance: "OAHM" with all
        // enabled, "O..." with the location fix alone.
        std::string out;
        const std::pair<UIImageButton_SS*, char> buttons[] = {
            {gui->m_IB_Ortung.get(), 'O'}, {gui->m_IB_Analyse.get(), 'A'}, {gui->m_IB_OLDHM.get(), 'H'},
            {gui->m_IB_Monument.get(), 'M'}};
        for (auto [button, letter] : buttons) out += button->disabled() ? '.' : letter;
        return out;
    }
};

TEST_F(DetectivesScreenTest, WhichSpecialsCanBePicked) {
    const struct {
        const char* name;
        float clock;
        int counts;  // of every special
        // The fugitive's last moves. In the final row it is the black ticket among them that
        // blocks the specials, although hour 4 and one special of each kind would allow them.
        std::vector<Transportation> moves;
        const char* enabled;
        bool warned;  // "AttentionBlackTicketUsed" shown
    } cases[] = {
        {"hour 0: only the location fix", 0, 1, {}, "O...", false},
        {"hour 1: only the location fix", 1, 1, {T::Taxi}, "O...", false},
        {"hour 2: all four", 2, 1, {T::Taxi, T::Bus}, "OAHM", false},
        {"none left", 4, 0, {T::Taxi}, "....", false},
        {"a reveal hour", 8, 1, {T::Taxi}, "....", false},
        {"after a black ticket", 4, 1, {T::Taxi, T::BlackTicket}, "....", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        game->m_fCurrClock = c.clock;
        game->m_iDetective_OrtungCount = game->m_iDetective_AnalyseCount = c.counts;
        game->m_iDetective_OldHMCount = game->m_iDetective_MonumentCount = c.counts;
        game->m_LastNyxorTransportations = c.moves;
        gui->ResetSpecialButtons();
        EXPECT_EQ(Enabled(), c.enabled);
        // Comparing with the bool also checks that the warning stays away in the rows that don't
        // expect it.
        EXPECT_EQ(panels->OverlayForScripts() == "AttentionBlackTicketUsed", c.warned);
    }
}

// The answer is given in capitals, so declining must not depend on the case of the text.
// Everything the pick changed has to go back: the choice, the yes button, the info text and the
// four buttons.
TEST_F(DetectivesScreenTest, DecliningASpecialRestoresTheButtons) {
    game->m_fCurrClock = 4;
    gui->Special_Analyse();
    EXPECT_EQ(gui->m_ChoosenSpecial, GUIfunc::ChoosenSpecial::analyse);
    EXPECT_TRUE(gui->m_InfoButtonYesNo[0]->activeSelf());
    gui->ChooseOption("FALSE");
    EXPECT_EQ(gui->m_ChoosenSpecial, GUIfunc::ChoosenSpecial::none);
    EXPECT_FALSE(gui->m_InfoButtonYesNo[0]->activeSelf());
    EXPECT_EQ(gui->m_Label_DetectiveInfo->text(), "$_Detectiv_Greeting_InfoBox");
    EXPECT_EQ(Enabled(), "OAHM");
}

// The count falls from 2 to 1, and its label follows. One is still left, so it is the used
// special, not a lack of them, that keeps all four buttons disabled.
TEST_F(DetectivesScreenTest, ConfirmingASpecialSpendsOneAndBlocksTheRest) {
    game->m_fCurrClock = 4;
    game->m_iDetective_OrtungCount = 2;
    gui->Special_Ortung();
    gui->ChooseOption("true");
    EXPECT_EQ(game->m_iDetective_OrtungCount, 1);
    EXPECT_EQ(gui->m_Label_Ortung->text(), "1");
    EXPECT_TRUE(gui->m_bSpecialUsed);
    EXPECT_TRUE(game->m_bDetectiveUsedSpecialThisRound);
    EXPECT_EQ(Enabled(), "....");
    // Hour 4 would enable all four buttons again if the reset looked only at the clock and the
    // counts.
    gui->ResetSpecialButtons();
    EXPECT_EQ(Enabled(), "....");
}

// Text that is neither true nor false must not count as a no: the special stays picked and
// unspent, waiting for a real answer.
TEST_F(DetectivesScreenTest, AnAnswerThatIsNoFlagDoesNothing) {
    game->m_fCurrClock = 4;
    const int before = game->m_iDetective_OrtungCount;
    gui->Special_Ortung();
    gui->ChooseOption("yes");
    EXPECT_EQ(game->m_iDetective_OrtungCount, before);
    EXPECT_EQ(gui->m_ChoosenSpecial, GUIfunc::ChoosenSpecial::ortung);
}

TEST_F(DetectivesScreenTest, StartLocationsAreDrawnWithoutRepeats) {
    for (int i = 0; i < 3; ++i)
        gui->m_Detecive_StartLocations.push_back(
            engine::SceneObject::Create("Start" + std::to_string(i))->AddComponent<NyxorLocationButton>());
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::InitState(seed);
        game->InitGame(false);  // each game draws its own
        gui->DetectivePlacing();
        // A set ignores the order, which depends on the seed, but a location handed out twice
        // would leave it with fewer than three entries.
        std::set<int> shown;
        for (auto& button : gui->m_Detecive_StartLocations) shown.insert(button->m_iWayPoint);
        EXPECT_EQ(shown, (std::set<int>{2, 3, 4})) << "seed " << seed;
    }
}

// The draw has to survive closing and reopening the screen, or the detectives could get other
// locations by reopening it. Only InitGame allows a new one.
TEST_F(DetectivesScreenTest, StartLocationsAreDrawnOncePerGameAndShownAgainWhenReopened) {
    for (int i = 0; i < 3; ++i)
        gui->m_Detecive_StartLocations.push_back(
            engine::SceneObject::Create("Start" + std::to_string(i))->AddComponent<NyxorLocationButton>());
    // A vector this time, because each button must show the same location as before and not just
    // the same three in another order.
    auto shown = [&] {
        std::vector<int> out;
        for (auto& button : gui->m_Detecive_StartLocations) out.push_back(button->m_iWayPoint);
        return out;
    };
    gui->DetectivePlacing();
    const std::vector<int> first = shown();
    // Another pool, so that any new draw would show: 5 instead of 2.
    map->GetWaypoint(2)->m_bDetectiveStart = false;
    map->GetWaypoint(5)->m_bDetectiveStart = true;
    for (int reopen = 0; reopen < 3; ++reopen) {
        // Wipes the buttons before each reopening, so the expected values can only come from
        // DetectivePlacing writing them again.
        for (auto& button : gui->m_Detecive_StartLocations) button->Set(-1, false, false, false);
        gui->DetectivePlacing();
        EXPECT_EQ(shown(), first) << "reopened " << reopen + 1 << " times";
    }
    game->InitGame(false);
    gui->DetectivePlacing();
    const std::vector<int> next = shown();
    // The new game draws from the changed pool, which proves that the locations kept before were
    // not simply the only ones possible.
    EXPECT_EQ(std::set<int>(next.begin(), next.end()), (std::set<int>{3, 4, 5}));
}

TEST_F(DetectivesScreenTest, EveryLocationOfThePoolCanBeDrawnFirstAndEachOnce) {
    // The pool is 2, 3, 4 in board order; the last one is as likely as the others.
    std::set<int> firsts;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Fixed seeds give the same draws in every run, so the check over 40 of them cannot fail
        // now and then by chance.
        engine::Random::InitState(seed);
        std::set<int> drawn;
        // True on the first call starts a new draw from the full pool, and false goes on with what
        // is left of it.
        for (int i = 0; i < 3; ++i) drawn.insert(gui->GetDetectivePlaces(i == 0));
        EXPECT_EQ(drawn, (std::set<int>{2, 3, 4})) << "seed " << seed;
        engine::Random::InitState(seed);
        firsts.insert(gui->GetDetectivePlaces(true));
    }
    EXPECT_EQ(firsts, (std::set<int>{2, 3, 4}));
    gui->GetDetectivePlaces(true);
    gui->GetDetectivePlaces(false);
    gui->GetDetectivePlaces(false);
    // Three calls have emptied the pool of three, so the fourth has nothing to return and reports
    // it with -1 and an error in the log.
    EXPECT_EQ(gui->GetDetectivePlaces(false), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no detective start location left"));
}

TEST_F(DetectivesScreenTest, TheTutorialPlacesTheDetectivesOnFixedLocations) {
    dialogs->m_SkipTutorial = false;
    for (int i = 0; i < 5; ++i)
        gui->m_Detecive_StartLocations.push_back(
            engine::SceneObject::Create("Start" + std::to_string(i))->AddComponent<NyxorLocationButton>());
    gui->DetectivePlacing();
    std::vector<int> shown;
    for (auto& button : gui->m_Detecive_StartLocations) shown.push_back(button->m_iWayPoint);
    // There are four fixed locations for five buttons, so the fifth gets -1. The order matters
    // here, as nothing is drawn.
    EXPECT_EQ(shown, (std::vector<int>{91, 103, 50, 138, -1}));
}

// The drawer closes at once, but the panel waits for it: still out after 30 frames and in after
// 45, so the delay lies between half and three quarters of a second.
TEST_F(DetectivesScreenTest, TheInfoPanelComesInOnceTheFugitiveInfoDrawerHasClosed) {
    Frames(1);
    panels->SetSubpanelState("Detective", "InfoPanel", false);
    panels->SetSubpanelState("Detective", "NyxorInfo", true);
    gui->ShowInfoPanel(false);
    EXPECT_FALSE(panels->GetSubpanelToggleState("Detective", "NyxorInfo"));
    EXPECT_FALSE(panels->GetSubpanelToggleState("Detective", "InfoPanel"));
    Frames(30);  // half a second
    EXPECT_FALSE(panels->GetSubpanelToggleState("Detective", "InfoPanel"));
    Frames(15);
    EXPECT_TRUE(panels->GetSubpanelToggleState("Detective", "InfoPanel"));
}

TEST_F(DetectivesScreenTest, TheCaptureKeypadOpensOnceTheDrawerHasClosed) {
    gui->m_goNyxorCatchInputGrid = engine::SceneObject::Create("Keypad");
    gui->m_goNyxorCatchInputGrid->SetActive(false);
    Frames(1);
    panels->SetSubpanelState("Detective", "InfoPanel", false);
    panels->SetSubpanelState("Detective", "NyxorInfo", true);
    gui->BustedNyxor();
    EXPECT_FALSE(gui->m_goNyxorCatchInputGrid->activeSelf());
    // Remembers the request while the drawer is closing. It must be cleared once the keypad opens,
    // or the keypad would be due to open again.
    EXPECT_TRUE(gui->m_bShowNyxorCatch);
    Frames(45);
    EXPECT_TRUE(gui->m_goNyxorCatchInputGrid->activeSelf());
    EXPECT_FALSE(gui->m_bShowNyxorCatch);
}

TEST_F(DetectivesScreenTest, TheInfoDrawerButton) {
    gui->m_goNyxorCatchInputGrid = engine::SceneObject::Create("Keypad");
    gui->m_ImageButton_Done = NewButton("Done");
    // One press does one thing: an open fugitive-info drawer is closed first, and otherwise the
    // info panel changes sides. Done is disabled only when the info panel comes in over an open
    // keypad.
    const struct {
        const char* name;
        bool nyxorInfoIn, infoPanelIn, keypadOpen;
        bool nyxorInfoAfter, infoPanelAfter, doneDisabled;
    } cases[] = {
        {"closes the fugitive-info drawer first", true, false, false, false, false, false},
        {"closes the info panel with the keypad open", false, true, true, false, false, false},
        {"opens the info panel with the keypad open", false, false, true, false, true, true},
        {"closes the info panel", false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets both drawers, the keypad and the button itself, so the rows need no
        // rebuilt screen between them.
        panels->SetSubpanelState("Detective", "NyxorInfo", c.nyxorInfoIn);
        panels->SetSubpanelState("Detective", "InfoPanel", c.infoPanelIn);
        gui->m_goNyxorCatchInputGrid->SetActive(c.keypadOpen);
        // Starts from the opposite of the expected state, so the check fails if TogglePanelRight
        // leaves the button alone.
        gui->m_ImageButton_Done->SetDisabledState(!c.doneDisabled);
        gui->TogglePanelRight();
        EXPECT_EQ(panels->GetSubpanelToggleState("Detective", "NyxorInfo"), c.nyxorInfoAfter);
        EXPECT_EQ(panels->GetSubpanelToggleState("Detective", "InfoPanel"), c.infoPanelAfter);
        EXPECT_EQ(gui->m_ImageButton_Done->disabled(), c.doneDisabled);
    }
}

}  // namespace
