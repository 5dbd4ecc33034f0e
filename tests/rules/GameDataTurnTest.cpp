// Turns and the clock: whole games stepped through NextPlayer to each ending, reveals, double
// moves, tickets, bonuses and the tickets the detectives have not seen the result of.
#include <string>
#include <vector>

#include "RulesFixture.h"

namespace {

using Panels = std::vector<std::string>;
// Hours are played by calling NextPlayer as the screens do, and each step is checked by the list
// of panels it brought up. An hour without events is a confirmed move, the hand-over to the
// detectives and the end of their turn, which moves the clock on and brings up the fugitive's code
// screen. Reveals, reached checkpoints and double moves put other panels in between. The helpers
// of the fixture wrap these steps, and their order matters, since the same NextPlayer call means a
// move or the end of the detectives' turn depending on whose turn it is. The later tests set the
// game's fields directly to check single rules.
const Panels kHandOver = {"DetectiveGiveTo", "NyxorCode"};
const Panels kRevealAndHandOver = {"NyxorShowYourSelf", "DetectiveGiveTo", "NyxorCode"};

// Has to agree with the hours the game itself uses, which NextRevealHourFollowsTheLastOne checks:
// 3, 8, 13 and 18.
bool IsRevealHour(int hour) { return hour == 3 || hour == 8 || hour == 13 || hour == 18; }

// Whole games run on a board where only 4 and 7 may become checkpoints. TakePanels hands over the
// panels shown since the last call, so each helper returns just what its own step showed.
class GameDataTurnTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        std::vector<BoardRow> rows = TenLocationBoard();
        for (auto& row : rows) row.meeting = row.id == 4 || row.id == 7;
        BuildBoard(rows);
        MakeGame(false, [](GameData& g) {
            g.m_NyxorCheckpoints = std::vector<NyxorCheckPoints>(2);
            // The first record is due at clock 2 and wants 3 links, the second at clock 6 and
            // wants 2. Where the fugitive stands at those hours thus decides whether he gets 4 and
            // 7: from 1 at clock 2 he gets 4, from 5 at clock 6 he gets 7.
            g.m_NyxorCheckpoints[0].m_i_Pref_Round = 2;
            g.m_NyxorCheckpoints[0].m_i_Pref_Distance = 3;
            g.m_NyxorCheckpoints[1].m_i_Pref_Round = 6;
            g.m_NyxorCheckpoints[1].m_i_Pref_Distance = 2;
            // One reached checkpoint gives a black ticket and a double move; the second ends the
            // game.
            g.m_Boni = {{1, false, 1, 1}, {2, true, 0, 0}};
        });
    }

    // The fugitive's confirmed move; the panels it shows.
    Panels Move(int to, Transportation ticket = Transportation::Taxi) {
        // Location and ticket must be chosen before NextPlayer, which reads them when the move is
        // confirmed.
        game->m_iNyxorNextChoosenLocation = to;
        game->m_NyxorNextChoosenTransportation = ticket;
        game->NextPlayer(true);
        return TakePanels();
    }
    // What the fugitive's screen does when he takes a double move.
    void StartDoubleMove() {
        game->m_bHeliMoveAllowed = false;
        --game->m_iMrDoubleMove;
        // The Double entry goes in ahead of the two tickets of the moves it covers, so the history
        // has one entry more than there were moves.
        game->m_LastNyxorTransportations.push_back(Transportation::Double);
        game->m_bDoubleTicket = true;
    }
    Panels AcceptReveal() {
        // False marks an accepted reveal screen, not a finished turn: the clock stays where it is.
        // What follows is the hand-over or, inside a double move, the fugitive's second move.
        game->NextPlayer(false);
        return TakePanels();
    }
    Panels EndDetectivesTurn() {
        // This is the same call as a confirmed move, so it ends the detectives' turn only while
        // that turn is running; in the fugitive's turn it would try to move him.
        game->NextPlayer(true);
        return TakePanels();
    }
    // The move of this hour, the reveal screen accepted when it comes, and the detectives' turn.
    Panels PlayHour(int to) {
        Panels panels = Move(to);
        // Only a reveal screen is answered here. When the move reaches a checkpoint, the panel is
        // NyxorReachedTP, its button is not pressed, and the detectives' turn is ended straight
        // away. Tests that care about that button call Move and press it themselves.
        if (!panels.empty() && panels.back() == "NyxorShowYourSelf")
            for (auto& p : AcceptReveal()) panels.push_back(p);
        // A move that reaches the last checkpoint can end the game, and then there is no
        // detectives' turn to end.
        if (!game->m_GameOver)
            for (auto& p : EndDetectivesTurn()) panels.push_back(p);
        return panels;
    }
    // The escape notice stays on show over the newspaper: it is the overlay, the newspaper the
    // current panel, both shown.
    void ExpectNoticeOverTheNewspaper(const std::string& notice) {
        GUI_PanelManager* panels = GUI_PanelManager::instance();
        // A failed ASSERT leaves only this helper, not the calling test; it stands here to keep a
        // null panel from being dereferenced below.
        ASSERT_TRUE(panels->m_CurrentPanel);
        EXPECT_EQ(panels->m_CurrentPanel->m_Name, "GameOver");
        EXPECT_TRUE(panels->m_CurrentPanel->m_bState);
        ASSERT_EQ(panels->m_AdditionalPanel.size(), 1u);
        EXPECT_EQ(panels->m_AdditionalPanel[0]->m_Name, notice);
        EXPECT_TRUE(panels->GetPanelByName(notice)->m_bState);
    }
    // Plays hours from the clock up to `lastHour`, bouncing between two locations.
    void PlayUntil(int lastHour, int a, int b) {
        // The hour `lastHour` is still played, so PlayUntil(22, ...) stops with the clock at 23.
        // From a location other than `a` the first move goes to `a`.
        while (static_cast<int>(game->m_fCurrClock) <= lastHour && !game->m_GameOver)
            PlayHour(game->m_iCurrentNyxorPos() == a ? b : a);
    }
};

TEST_F(GameDataTurnTest, TimeOutWithoutACheckpointIsAForfeitAfterTheDetectivesEndHour23) {
    for (int hour = 0; hour <= 23; ++hour) {
        ASSERT_EQ(game->m_fCurrClock, hour);
        // He goes to 2 in even hours and to 1 in odd ones, so he never reaches 4, the checkpoint
        // he gets at clock 2, and stands on 1 at clock 6, when the second is due.
        const Panels panels = PlayHour(hour % 2 == 0 ? 2 : 1);
        // Hour 23 still has its hand-over; the end comes only when the detectives finish, in place
        // of the next code screen.
        if (hour == 23) EXPECT_EQ(panels, (Panels{"DetectiveGiveTo", "GameOver"}));
        else EXPECT_EQ(panels, IsRevealHour(hour) ? kRevealAndHandOver : kHandOver) << "hour " << hour;
    }
    EXPECT_TRUE(game->m_GameOver);
    EXPECT_EQ(gui->m_GameOverState, GUIfunc::GameOverState::Forfit);
    EXPECT_EQ(game->m_NyxorLastPositions.size(), 25u);  // the start and 24 moves
    EXPECT_EQ(game->m_iNyxorLastShowClock, 18);
    EXPECT_EQ(game->m_NyxorCheckpoints[1].m_iWaypointId(), -1);  // nothing at 2 links from 1 to give

    EXPECT_EQ(Move(2), Panels{});  // the game is over: nothing moves
    EXPECT_EQ(game->m_NyxorLastPositions.size(), 25u);
}

TEST_F(GameDataTurnTest, OneCheckpointReachedGivesItsBonusOnceAndTheFugitiveEscapesAtTimeOut) {
    PlayHour(2);
    PlayHour(1);  // clock 2: the checkpoint 3 taxi links from 1 is assigned
    ASSERT_EQ(game->m_NyxorCheckpoints[0].m_iWaypointId(), 4);
    PlayHour(2);
    PlayHour(3);
    // Taken right before the move that reaches the checkpoint, so the differences below are that
    // move's bonus alone.
    const int black = game->m_iNyxorBlackTicketCount, doubles = game->m_iMrDoubleMove;

    EXPECT_EQ(Move(4), Panels{"NyxorReachedTP"});  // hour 4
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Nyxor_Belohnung"});
    EXPECT_TRUE(game->m_NyxorCheckpoints[0].m_bReached);
    EXPECT_EQ(game->m_iNyxorBlackTicketCount, black + 1);
    EXPECT_EQ(game->m_iMrDoubleMove, doubles + 1);
    gui->NyxorReachedTPAccept();  // its button: no reveal at hour 4, straight to the hand-over
    EXPECT_EQ(TakePanels(), Panels{"DetectiveGiveTo"});
    EXPECT_FALSE(game->m_bShownShowYourSelf);
    EXPECT_EQ(EndDetectivesTurn(), Panels{"NyxorCode"});

    EXPECT_EQ(PlayHour(5), kHandOver);
    EXPECT_EQ(PlayHour(4), kHandOver);  // on the reached checkpoint again: nothing more
    EXPECT_EQ(game->m_iNyxorBlackTicketCount, black + 1);

    // Hours 5 and 6 took him to 5 and back to 4, so the clock is at 7. Bouncing between 4 and 5
    // keeps him off a second checkpoint, and the game runs to its time limit with one reached.
    PlayUntil(22, 4, 5);
    // Hour 23. The "+" marks a panel laid over the current one, here the notice over the
    // newspaper. One reached checkpoint is enough to turn the forfeit into an escape.
    EXPECT_EQ(PlayHour(game->m_iCurrentNyxorPos() == 4 ? 5 : 4), (Panels{"DetectiveGiveTo", "GameOver", "+NyxorEscaped"}));
    EXPECT_EQ(gui->m_GameOverState, GUIfunc::GameOverState::Escaped);
    ExpectNoticeOverTheNewspaper("NyxorEscaped");
}

// The reached-checkpoint screen comes first; its button must lead to the reveal, whose accept
// puts the figure on the board, and only then to the hand-over.
TEST_F(GameDataTurnTest, CheckpointReachedAtARevealHourIsFollowedByTheReveal) {
    for (int to : {2, 1, 2}) PlayHour(to);  // the checkpoint, 4, assigned at hour 2
    ASSERT_EQ(game->m_NyxorCheckpoints[0].m_iWaypointId(), 4);

    EXPECT_EQ(Move(4), Panels{"NyxorReachedTP"});  // hour 3
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Nyxor_Belohnung"});
    // The revealed position and hour are recorded with the move itself, before a reveal screen has
    // been seen; only the figure waits for the accept.
    EXPECT_EQ(game->m_iLastKnownNyxorPos, 4);
    EXPECT_EQ(game->m_iNyxorLastShowClock, 3);
    EXPECT_FALSE(map->m_goNyxorInstance);

    gui->NyxorReachedTPAccept();
    EXPECT_EQ(TakePanels(), Panels{"NyxorShowYourSelf"});
    EXPECT_TRUE(game->m_bShownShowYourSelf);
    EXPECT_EQ(AcceptReveal(), Panels{"DetectiveGiveTo"});
    EXPECT_TRUE(map->m_goNyxorInstance);  // the figure stands on the revealed location
    EXPECT_FALSE(game->m_bShownShowYourSelf);
    // Neither the checkpoint's button nor the accepted reveal moves the clock; it goes from 3 to 4
    // when the detectives end their turn.
    EXPECT_EQ(game->m_fCurrClock, 3);
    EXPECT_EQ(EndDetectivesTurn(), Panels{"NyxorCode"});
    EXPECT_EQ(game->m_fCurrClock, 4);
    EXPECT_EQ(PlayHour(5), kHandOver);  // the next hours go on as usual
}

TEST_F(GameDataTurnTest, CheckpointReachedByTheSecondMoveOfADoubleMoveAtARevealHourIsFollowedByTheReveal) {
    for (int to : {2, 1}) PlayHour(to);
    StartDoubleMove();
    // The panel is the fugitive's own screen instead of a hand-over, because his second move comes
    // next.
    EXPECT_EQ(Move(3), Panels{"Nyxor"});  // hour 2; the checkpoint, 4, assigned
    ASSERT_EQ(game->m_NyxorCheckpoints[0].m_iWaypointId(), 4);

    EXPECT_EQ(Move(4), Panels{"NyxorReachedTP"});  // hour 3
    gui->NyxorReachedTPAccept();
    EXPECT_EQ(TakePanels(), Panels{"NyxorShowYourSelf"});
    EXPECT_EQ(game->m_iLastKnownNyxorPos, 4);
    EXPECT_EQ(AcceptReveal(), Panels{"DetectiveGiveTo"});
    EXPECT_TRUE(map->m_goNyxorInstance);
}

TEST_F(GameDataTurnTest, TheRevealOrHandOverOutsideTheDetectivesTurnShowsNothing) {
    // No move was made, so the player is still 0. The button must log an error and leave the turn
    // alone, or the hand-over would come up without a move.
    gui->NyxorReachedTPAccept();  // the fugitive's turn
    EXPECT_EQ(TakePanels(), Panels{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no detectives' turn is running"));
    EXPECT_EQ(game->m_iCurrentPlayer, 0);
    EXPECT_EQ(Move(2), Panels{"DetectiveGiveTo"});  // the turn itself is unharmed
}

TEST_F(GameDataTurnTest, SecondCheckpointWithAGameOverBonusEndsTheGameAtOnce) {
    // These are hours 0 to 4. PlayHour skips the reached-checkpoint button at hour 4, and the
    // clock goes on to 5 all the same.
    for (int to : {2, 1, 2, 3, 4}) PlayHour(to);  // the first checkpoint, 4, at hour 4
    PlayHour(5);                                   // clock 6: 2 links from 5 only 7 may be one
    ASSERT_EQ(game->m_NyxorCheckpoints[1].m_iWaypointId(), 7);
    PlayHour(6);

    EXPECT_EQ(Move(7), (Panels{"GameOver", "+NyxorReachedAllTP"}));  // hour 7
    EXPECT_TRUE(game->m_GameOver);
    EXPECT_EQ(gui->m_GameOverState, GUIfunc::GameOverState::Escaped);
    ExpectNoticeOverTheNewspaper("NyxorReachedAllTP");
    // The game ends within the move, before a hand-over, so the clock does not leave hour 7.
    EXPECT_EQ(game->m_fCurrClock, 7);
    EXPECT_EQ(EndDetectivesTurn(), Panels{});
}

TEST_F(GameDataTurnTest, DoubleMoveStartedAtHour2IsRevealedAfterItsSecondMove) {
    PlayHour(2);
    PlayHour(1);
    StartDoubleMove();

    // The first move takes hour 2 and puts the clock at 3 without a detectives' turn, which makes
    // the second move the one that falls on the reveal hour.
    EXPECT_EQ(Move(2), Panels{"Nyxor"});
    EXPECT_EQ(game->m_fCurrClock, 3);
    EXPECT_EQ(game->m_iCurrentPlayer, 0);
    EXPECT_EQ(game->m_iLastKnownNyxorPos, 1);  // the start: nothing revealed yet

    EXPECT_EQ(Move(3), Panels{"NyxorShowYourSelf"});
    EXPECT_EQ(game->m_iCurrentPlayer, 1);
    EXPECT_EQ(game->m_iLastKnownNyxorPos, 3);
    EXPECT_EQ(game->m_iNyxorLastShowClock, 3);
    EXPECT_FALSE(game->m_bDoubleTicket);

    EXPECT_EQ(AcceptReveal(), Panels{"DetectiveGiveTo"});
    EXPECT_TRUE(map->m_goNyxorInstance);  // the figure stands on the revealed location
    EXPECT_EQ(EndDetectivesTurn(), Panels{"NyxorCode"});
    EXPECT_EQ(game->m_fCurrClock, 4);
    EXPECT_EQ(game->m_LastNyxorTransportations,
              (std::vector<Transportation>{Transportation::Taxi, Transportation::Taxi, Transportation::Double,
                                           Transportation::Taxi, Transportation::Taxi}));
    // The reveal at hour 3 covers the moves of hours 0 to 3, so none of the four is left unseen.
    EXPECT_TRUE(game->m_NyxorTransportationsSinceLastShow().empty());
}

TEST_F(GameDataTurnTest, DoubleMoveStartedAtHour3RevealsItsFirstMove) {
    for (int to : {2, 1, 2}) PlayHour(to);
    StartDoubleMove();

    // The clock is at 3 after three hours, so it is the first of the two moves that is shown.
    EXPECT_EQ(Move(3), Panels{"NyxorShowYourSelf"});
    EXPECT_EQ(game->m_iLastKnownNyxorPos, 3);
    EXPECT_EQ(game->m_iNyxorLastShowClock, 3);
    // The clock has already moved on for the second move, while the reveal stays recorded under
    // hour 3, the hour of the move it shows.
    EXPECT_EQ(game->m_fCurrClock, 4);
    EXPECT_EQ(AcceptReveal(), Panels{"Nyxor"});

    EXPECT_EQ(Move(2), Panels{"DetectiveGiveTo"});
    // The second move falls in hour 4, no reveal hour, so the detectives still know only 3 and
    // have one Taxi ticket they cannot place.
    EXPECT_EQ(game->m_iLastKnownNyxorPos, 3);
    EXPECT_EQ(game->m_iCurrentPlayer, 1);
    EXPECT_EQ(game->m_NyxorTransportationsSinceLastShow(), std::vector<Transportation>{Transportation::Taxi});
    EXPECT_EQ(EndDetectivesTurn(), Panels{"NyxorCode"});
    EXPECT_EQ(game->m_fCurrClock, 5);
}

TEST_F(GameDataTurnTest, DoubleMoveStartedAtHour0ShowsNoRevealScreen) {
    StartDoubleMove();
    EXPECT_EQ(Move(2), Panels{"Nyxor"});
    EXPECT_EQ(Move(3), Panels{"DetectiveGiveTo"});
    // The two moves use hours 0 and 1. A last show of 0 means that nothing has been revealed yet.
    EXPECT_EQ(game->m_iNyxorLastShowClock, 0);
}

TEST_F(GameDataTurnTest, ConfirmedMoveSpendsOnlyItsSpecialTicket) {
    struct Case {
        Transportation ticket;
        // Changes in the counts, not the counts themselves: -1 stands for one ticket spent.
        int black, heli;
    };
    const Case cases[] = {
        {Transportation::Taxi, 0, 0},        {Transportation::Bus, 0, 0},
        {Transportation::Subway, 0, 0},      {Transportation::Boat, 0, 0},
        {Transportation::BlackTicket, -1, 0}, {Transportation::Heli, 0, -1},
    };
    for (const Case& c : cases) {
        // Starting over gives each case full tickets, the fugitive's turn and an empty history, so
        // the history afterwards holds just this ticket.
        game->InitGame(false);
        const int black = game->m_iNyxorBlackTicketCount, heli = game->m_iNyxorHeliCount,
                  doubles = game->m_iMrDoubleMove;
        Move(2, c.ticket);
        EXPECT_EQ(game->m_iNyxorBlackTicketCount - black, c.black) << engine::EnumName(c.ticket);
        EXPECT_EQ(game->m_iNyxorHeliCount - heli, c.heli) << engine::EnumName(c.ticket);
        EXPECT_EQ(game->m_iMrDoubleMove, doubles) << engine::EnumName(c.ticket);
        EXPECT_EQ(game->m_LastNyxorTransportations, std::vector<Transportation>{c.ticket});
    }
}

// A move with a ticket the rules do not allow is refused with the reason in the log; the state
// stays as it was, and the fugitive can choose again.
TEST_F(GameDataTurnTest, AMoveWithATicketHeMayNotTakeIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        Transportation ticket;
        void (*setUp)(GameData&);
        const char* reason;
    };
    const Case cases[] = {
        {"no black ticket left", Transportation::BlackTicket, [](GameData& g) { g.m_iNyxorBlackTicketCount = 0; },
         "he has no black ticket left"},
        {"no helicopter left", Transportation::Heli, [](GameData& g) { g.m_iNyxorHeliCount = 0; },
         "he has no helicopter left"},
        {"helicopter inside a double move", Transportation::Heli,
         [](GameData& g) {
             // Both flags are set, as StartDoubleMove does. The refusal must then name the double
             // move, not the more general reason of the next case.
             g.m_bDoubleTicket = true;
             g.m_bHeliMoveAllowed = false;
         },
         "the helicopter is not allowed inside a double move"},
        {"helicopter not allowed", Transportation::Heli, [](GameData& g) { g.m_bHeliMoveAllowed = false; },
         "the helicopter is not allowed in this turn"},
        {"a double move as a move", Transportation::Double, [](GameData&) {}, "a double move is no move of its own"},
    };
    for (const Case& c : cases) {
        game->InitGame(false);
        // The set-up comes after InitGame, which would otherwise refill the count that the case
        // has just emptied.
        c.setUp(*game);
        // Cleared so that a warning left by an earlier case cannot satisfy the check for this one.
        log.Clear();
        const int black = game->m_iNyxorBlackTicketCount, heli = game->m_iNyxorHeliCount,
                  doubles = game->m_iMrDoubleMove;
        EXPECT_EQ(Move(2, c.ticket), Panels{}) << c.what;
        EXPECT_EQ(game->m_iCurrentNyxorPos(), 1) << c.what;
        EXPECT_EQ(game->m_iCurrentPlayer, 0) << c.what;
        EXPECT_EQ(game->m_fCurrClock, 0) << c.what;
        EXPECT_EQ(game->m_iNyxorNextChoosenLocation, 2) << c.what;  // his choice stays until he changes it
        EXPECT_EQ(game->m_iNyxorBlackTicketCount, black) << c.what;
        EXPECT_EQ(game->m_iNyxorHeliCount, heli) << c.what;
        EXPECT_EQ(game->m_iMrDoubleMove, doubles) << c.what;
        EXPECT_TRUE(game->m_LastNyxorTransportations.empty()) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("is refused: ") + c.reason)) << c.what;
    }
}

TEST_F(GameDataTurnTest, TicketRefusalSaysWhatHeMayNotTake) {
    struct Case {
        Transportation ticket;
        int black, heli, doubles;
        bool inDouble, heliAllowed;
        const char* reason;  // "" when allowed
    };
    using T = Transportation;
    // Ordinary tickets pass with all counts at 0. In the refused cases the other counts are mostly
    // above 0, so reading the wrong counter would wrongly allow the ticket: a black ticket is
    // refused at 0 although 2 helicopters and 2 double moves are left.
    const Case cases[] = {
        {T::Taxi, 0, 0, 0, true, false, ""},
        {T::Bus, 0, 0, 0, false, true, ""},
        {T::BlackTicket, 1, 0, 0, true, false, ""},
        {T::BlackTicket, 0, 2, 2, false, true, "he has no black ticket left"},
        {T::Heli, 0, 1, 0, false, true, ""},
        {T::Heli, 4, 0, 3, false, true, "he has no helicopter left"},
        {T::Heli, 4, 2, 3, true, false, "the helicopter is not allowed inside a double move"},
        {T::Double, 0, 0, 1, false, true, ""},
        {T::Double, 4, 2, 0, false, true, "he has no double move left"},
        {T::Double, 4, 2, 2, true, false, "a double move is not allowed inside a double move"},
        {T::Double, 4, 2, 2, false, false, "a double move is not allowed in this turn"},
    };
    for (const Case& c : cases) {
        game->m_iNyxorBlackTicketCount = c.black;
        game->m_iNyxorHeliCount = c.heli;
        game->m_iMrDoubleMove = c.doubles;
        game->m_bDoubleTicket = c.inDouble;
        game->m_bHeliMoveAllowed = c.heliAllowed;
        EXPECT_EQ(game->TicketRefusal(c.ticket), c.reason) << engine::EnumName(c.ticket) << " " << c.reason;
    }
}

TEST_F(GameDataTurnTest, MoveWithoutAChosenLocationOfTheBoardChangesNothing) {
    struct Case {
        int chosen;
        const char* error;  // null: no error, the screens prevent this case
    };
    // 0 means that nothing has been chosen, which is ignored quietly; 42 and -1 are wrong values
    // and are logged as errors.
    const Case cases[] = {{0, nullptr}, {42, "the chosen location 42 is no location of the board"},
                          {-1, "the chosen location -1 is no location of the board"}};
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(Move(c.chosen), Panels{});
        EXPECT_EQ(game->m_iCurrentNyxorPos(), 1);
        EXPECT_EQ(game->m_iCurrentPlayer, 0);
        EXPECT_EQ(game->m_NyxorLastPositions, std::vector<int32_t>{1});
        EXPECT_TRUE(game->m_LastNyxorTransportations.empty());
        // For the case without an error, the search for the bare words "chosen location" has to
        // find nothing, which proves that no such message was logged.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, c.error ? c.error : "chosen location"), c.error != nullptr);
    }
    EXPECT_EQ(Move(2), Panels{"DetectiveGiveTo"});  // a real choice goes through afterwards
}

TEST_F(GameDataTurnTest, FlagAsTextIsReadInAnyLetterCase) {
    // The choice is made once and outlasts the refused text, so the second call can carry out the
    // move to 2.
    game->m_iNyxorNextChoosenLocation = 2;
    game->NextPlayer("yes");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NextPlayer expects True or False"));
    EXPECT_EQ(game->m_iCurrentNyxorPos(), 1);
    game->NextPlayer("tRUE");
    EXPECT_EQ(game->m_iCurrentNyxorPos(), 2);
}

TEST_F(GameDataTurnTest, NextRevealHourFollowsTheLastOne) {
    struct Case {
        int lastShow, next;
    };
    // After the last reveal at 18 the answer is 24, one past the final hour 23, so it never comes
    // due. 5 is no reveal hour; it gives 0 and a log line.
    const Case cases[] = {{0, 3}, {3, 8}, {13, 18}, {18, 24}, {24, 24}, {5, 0}};
    for (const Case& c : cases) {
        game->m_iNyxorLastShowClock = c.lastShow;
        EXPECT_EQ(game->m_iNyxorNextShowClock(), c.next) << c.lastShow;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Should not happen! in Nyxor next show calc"));
}

TEST_F(GameDataTurnTest, TicketsSinceTheLastRevealIncludeTheFirstMoveBeforeAnyReveal) {
    using T = Transportation;
    // The Double entry shifts the positions: the moves of hours 0, 1, 2 and 3 stand at indexes 0,
    // 1, 3 and 4. Counting entries instead of moves would, after a reveal at hour 2, still list
    // the Taxi at index 3.
    const std::vector<T> tickets = {T::Taxi, T::Bus, T::Double, T::Taxi, T::Subway};
    struct Case {
        int lastShow;
        std::vector<T> unseen;
    };
    const Case cases[] = {
        {0, {T::Taxi, T::Bus, T::Taxi, T::Subway}},  // only the start is known: every move counts
        {1, {T::Taxi, T::Subway}},                   // moves 2 and 3; the Double entry is no move
        {2, {T::Subway}},
        {3, {}},
    };
    game->m_LastNyxorTransportations = tickets;
    for (const Case& c : cases) {
        // The last show is set directly, without playing the hours, so values such as 1 and 2,
        // which are no reveal hours, can test the counting around the Double entry.
        game->m_iNyxorLastShowClock = c.lastShow;
        EXPECT_EQ(game->m_NyxorTransportationsSinceLastShow(), c.unseen) << c.lastShow;
    }
}

}  // namespace
