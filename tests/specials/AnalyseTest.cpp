// The movement analysis run over frames on the ten-location board: its steps, its pace of one
// expanded location per frame, and what it shows.
#include <vector>

#include "rules/RulesFixture.h"

namespace {

using T = Transportation;
using Ids = std::vector<int32_t>;

// Runs the movement analysis by calling Calculate and then stepping frames, because the search is
// spread over frames and its results are complete only once the routine has ended. Each test reads
// two things: the steps kept in m_CalculatedRounds, and the waypoints whose instances are active,
// which is what the players see. SetUp builds the board before the game, and every fixture test
// works on that fresh pair. The last test needs neither and checks the list merge on its own.
class AnalyseTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        BuildBoard(TenLocationBoard());
        MakeGame();
    }
    // Runs frames until the routine has ended (it needs far fewer than 100 here).
    void RunToEnd() { Frames(100); }
    // Copies the location list of each round in order; index 0 is the revealed location and each
    // later index is one move further on.
    std::vector<Ids> Steps() const {
        std::vector<Ids> out;
        for (auto& round : analyse->m_CalculatedRounds) out.push_back(round.m_PossibleLocations);
        return out;
    }
    // Ids come out in the order of m_Waypoints, not in order of discovery, so a comparison with a
    // step holds only where both orders agree.
    Ids Shown() const {
        Ids out;
        for (auto& wp : map->m_Waypoints)
            if (wp->m_Instance->activeSelf()) out.push_back(wp->m_iWaypointID);
        return out;
    }
};

TEST_F(AnalyseTest, EachTicketExpandsTheLocationsOfTheStepBefore) {
    struct Case {
        const char* what;
        int revealed;
        std::vector<T> tickets;
        std::vector<Ids> steps;
    };
    // The number of steps is one for the reveal plus one per ticket that is not a Double. In the
    // two-taxi case 3 leads to 2 and 4, and 5 leads to 4 and 6; the second 4 is dropped, which
    // leaves {2, 4, 6}.
    const Case cases[] = {
        {"taxi then bus", 4, {T::Taxi, T::Bus}, {{4}, {3, 5}, {4}}},
        {"two taxis: each location once, in order of discovery", 4, {T::Taxi, T::Taxi}, {{4}, {3, 5}, {2, 4, 6}}},
        {"a Double entry is no move", 4, {T::Double, T::Taxi, T::Double}, {{4}, {3, 5}}},
        {"a black ticket takes every kind of link", 3, {T::BlackTicket}, {{3}, {2, 4, 8}}},
        {"the helicopter flies to its targets", 1, {T::Heli}, {{1}, {4, 5}}},
        {"a dead end empties every later step", 10, {T::Taxi, T::Bus}, {{10}, {}, {}}},
        {"no move since the reveal", 6, {}, {{6}}},
    };
    // All cases run on the same analysis object with no reset between them, so each Calculate must
    // also replace the steps and the display of the case before.
    for (const Case& c : cases) {
        analyse->Calculate(c.revealed, c.tickets);
        RunToEnd();
        EXPECT_EQ(Steps(), c.steps) << c.what;
        EXPECT_EQ(Shown(), c.steps.back()) << c.what;  // the last step is on show when it ends
    }
}

TEST_F(AnalyseTest, ExpandsOneLocationPerFrameAndShowsTheLastStepAtTheEnd) {
    analyse->Calculate(4, {T::Taxi, T::Taxi});
    // Step 1 takes the reachable list as it comes, at once; step 2 expands 3 and 5 in two frames.
    struct Expect {
        int frames;
        size_t steps;
        Ids shown;
    };
    // Frames are counted from Calculate, not from the row above, so the rows must stay in
    // ascending order.
    const Expect timeline[] = {{0, 2, {}}, {1, 2, {}}, {2, 2, {}}, {3, 3, {}}, {4, 3, {2, 4, 6}}, {5, 3, {2, 4, 6}}};
    int run = 0;
    for (const Expect& e : timeline) {
        Frames(e.frames - run);
        run = e.frames;
        EXPECT_EQ(analyse->m_CalculatedRounds.size(), e.steps) << "after frame " << e.frames;
        EXPECT_EQ(Shown(), e.shown) << "after frame " << e.frames;
    }
}

TEST_F(AnalyseTest, DetectivesStepBackAndForthThroughTheFinishedSteps) {
    analyse->Calculate(4, {T::Taxi, T::Bus});
    RunToEnd();
    analyse->DisplayRound(0);
    EXPECT_EQ(Shown(), Ids{4});
    EXPECT_EQ(analyse->m_iDisplayRound, 0);
    analyse->DisplayRound(1);
    EXPECT_EQ(Shown(), (Ids{3, 5}));
    // The steps have indexes 0 to 2, so 3 is the first index past the end.
    for (int beyond : {3, -1}) {
        analyse->DisplayRound(beyond);  // no such step: nothing changes
        EXPECT_EQ(Shown(), (Ids{3, 5}));
        EXPECT_EQ(analyse->m_iDisplayRound, 1);
    }
    analyse->DistplayLastRound();
    EXPECT_EQ(Shown(), Ids{4});
}

TEST_F(AnalyseTest, ANewAnalysisReplacesOneStillRunning) {
    analyse->Calculate(4, {T::Taxi, T::Taxi, T::Taxi});
    // One frame leaves the three-ticket search unfinished; leftovers of it would show up as extra
    // steps below.
    Frames(1);
    analyse->Calculate(1, {T::Bus});
    RunToEnd();
    EXPECT_EQ(Steps(), (std::vector<Ids>{{1}, {9}}));
    EXPECT_EQ(Shown(), Ids{9});
}

TEST_F(AnalyseTest, BeforeTheFirstRevealTheAnalysisFromTheStartFindsTheFugitive) {
    // Hour 0: 1 -> 2, hour 1: 2 -> 3; the detectives know only the start, 1.
    for (int to : {2, 3}) {
        game->m_iNyxorNextChoosenLocation = to;
        game->NextPlayer(true);  // his move
        game->NextPlayer(true);  // the detectives' turn
    }
    analyse->Calculate(game->m_iLastKnownNyxorPos, game->m_NyxorTransportationsSinceLastShow());
    RunToEnd();
    // The start and two moves make three steps.
    ASSERT_EQ(analyse->m_CalculatedRounds.size(), 3u);
    const Ids& now = analyse->m_CalculatedRounds.back().m_PossibleLocations;
    EXPECT_NE(std::find(now.begin(), now.end(), game->m_iCurrentNyxorPos()), now.end());
}

TEST(AnalyseAddRangeTest, AppendsOnlyWhatIsMissingInOrder) {
    struct Case {
        Ids base, add, result;
    };
    const Case cases[] = {{{}, {3, 1, 3}, {3, 1}}, {{1, 2}, {2, 5, 1, 7}, {1, 2, 5, 7}}, {{4}, {}, {4}}};
    for (const Case& c : cases) {
        // AddRange changes its first argument as well as returning the result, so it works on a
        // copy of the const case.
        Ids base = c.base;
        EXPECT_EQ(Analyse::AddRange(base, c.add), c.result);
        EXPECT_EQ(base, c.result);
    }
}

}  // namespace
