// Giving the fugitive a checkpoint: the preferred distance, the minimum distance of 3 to his other
// open checkpoints, the fallbacks, the tutorial's fixed checkpoint and the set-once location.
#include <algorithm>
#include <string>
#include <vector>

#include "RulesFixture.h"

namespace {

// A case describes the fugitive's position, the candidate locations and the checkpoints he already
// holds; Assign turns it into a fresh board and game, appends one more record and has the game
// give that record a location. The tests then compare the result with the expected location, where
// -1 means that none was given. Since candidates are drawn at random, cases are repeated over
// several seeds. The last test goes through the authoring command instead and looks at which
// record it picks.
struct Other {
    int location;
    bool reached;
};

struct Case {
    const char* what;
    int fugitive;
    std::vector<int> meeting;  // the locations that may become checkpoints
    int distance;              // the record's preferred distance
    std::vector<Other> others;
    int expected;
    // -1 marks a record without a location; another value must survive the assignment.
    int assignedBefore = -1;
    bool tutorial = false;
    float clock = 4;
};

class CheckpointAssignmentTest : public RulesFixture {
protected:
    // Assigns the case's record on a fresh board; the location it gets.
    int Assign(const Case& c, uint32_t seed) {
        // Assign runs many times within one test, so what the previous call built has to go first.
        engine::FrameLoop::Reset();
        std::vector<BoardRow> rows = TenLocationBoard();
        for (auto& row : rows) row.meeting = std::count(c.meeting.begin(), c.meeting.end(), row.id) > 0;
        BuildBoard(rows);
        MakeGame(c.tutorial);
        engine::Random::InitState(seed);
        game->m_iCurrentNyxorPos(c.fugitive);
        game->m_fCurrClock = c.clock;
        game->m_NyxorCheckpoints.clear();
        for (const Other& o : c.others) {
            NyxorCheckPoints record;
            record.m_iWaypointId(o.location);
            record.m_bReached = o.reached;
            game->m_NyxorCheckpoints.push_back(record);
        }
        NyxorCheckPoints record;
        record.m_i_Pref_Round = static_cast<int>(c.clock);
        record.m_i_Pref_Distance = c.distance;
        record.m_iWaypointId(c.assignedBefore);
        game->m_NyxorCheckpoints.push_back(record);
        // The record is assigned while it stands in the list, next to the checkpoints it must keep
        // away from, as in a running game.
        game->AssignMrMeetingPoint(game->m_NyxorCheckpoints.back());
        return game->m_NyxorCheckpoints.back().m_iWaypointId();
    }
};

TEST_F(CheckpointAssignmentTest, ChoosesAtThePreferredDistanceAwayFromOpenCheckpoints) {
    // In the second case 3 and 7 both lie 2 links from 5, but 3 is nearer to the open 1 than the
    // minimum of 3. In the third, 7 is taken and the reached 2 does not block 3.
    const Case cases[] = {
        {"the one candidate at 3 links", 1, {4, 8}, 3, {}, 4},
        {"3 is 2 links from the open 1, so 7 is drawn", 5, {3, 7}, 2, {{1, false}}, 7},
        {"a reached checkpoint keeps no distance, but its location is not given again", 5, {3, 7}, 2,
         {{7, true}, {2, true}}, 3},
        {"the only candidate, too near an open checkpoint, is given as the first free one", 1, {4}, 3,
         {{6, false}}, 4},
        {"no candidate at the preferred distance", 1, {3, 5}, 3, {}, -1},
        {"candidates reached only by bus do not count", 1, {9}, 1, {}, -1},
        {"the tutorial's checkpoint at hour 2, whatever the distance", 1, {4}, 3, {}, 131, -1, true, 2},
        {"the tutorial at another hour draws as usual", 1, {4}, 3, {}, 4, -1, true, 3},
    };
    // Each case has one right answer, so the draw must not matter; a wrongly admitted candidate
    // would be drawn under some seeds only.
    for (const Case& c : cases)
        for (uint32_t seed = 1; seed <= 8; ++seed) ASSERT_EQ(Assign(c, seed), c.expected) << c.what << ", seed " << seed;
}

TEST_F(CheckpointAssignmentTest, ARecordThatHasALocationKeepsIt) {
    // 6 is no candidate in either case, so a new assignment could not return it by chance.
    const Case cases[] = {
        {"candidates there", 1, {4}, 3, {}, 6, 6},
        {"no candidate now", 1, {}, 3, {}, 6, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(Assign(c, 1), c.expected) << c.what;
}

TEST_F(CheckpointAssignmentTest, NoLocationIsGivenForTwoCheckpoints) {
    // 3 and 7 are both held; handing out the last candidate would give 7 to a second record.
    const Case c{"every candidate held", 5, {3, 7}, 2, {{3, false}, {7, true}}, -1};
    for (uint32_t seed = 1; seed <= 8; ++seed) EXPECT_EQ(Assign(c, seed), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Could not find a fitting Checkpoint"));
}

TEST_F(CheckpointAssignmentTest, AuthoringCommandAssignsTheFirstOpenRecordOnly) {
    std::vector<BoardRow> rows = TenLocationBoard();
    for (auto& row : rows) row.meeting = row.id == 4 || row.id == 8;
    BuildBoard(rows);
    MakeGame();
    game->m_NyxorCheckpoints = std::vector<NyxorCheckPoints>(3);
    game->m_NyxorCheckpoints[0].m_iWaypointId(8);
    for (auto& record : game->m_NyxorCheckpoints) record.m_i_Pref_Distance = 3;

    // Record 0 already has a location and is passed over; record 1 is the first without one, and
    // record 2 must still be waiting after a single call.
    game->Ass();
    EXPECT_EQ(game->m_NyxorCheckpoints[1].m_iWaypointId(), 4);
    EXPECT_EQ(game->m_NyxorCheckpoints[2].m_iWaypointId(), -1);
}

}  // namespace
