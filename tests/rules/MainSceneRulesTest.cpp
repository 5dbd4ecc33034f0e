// The rules' and specials' objects as the main scene sets them up, on the shipped board.
#include <algorithm>
#include <vector>

#include "RulesFixture.h"
#include "platform/engine/SceneManager.h"

namespace {

// Loads the scene named "main" before each test and checks the objects it sets up: the checkpoint,
// bonus and clock tables, the settings of each difficulty and the singletons of the specials.
// SetUp takes GameData and Map from the loaded scene instead of calling BuildBoard and MakeGame,
// so the tests read the scene's own values. One test searches that board with WayCalc, and the
// last starts a new game and compares its counts with the tables of the chosen difficulty.
class MainSceneRulesTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main").ok());
        game = GameData::instance();
        map = Map::instance();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(map, nullptr);
    }
};

TEST_F(MainSceneRulesTest, SceneHoldsTheCheckpointBonusAndSpecialTables) {
    struct Checkpoint {
        int hour, distance;
    };
    const Checkpoint checkpoints[] = {{2, 4}, {6, 5}, {10, 6}, {14, 5}, {18, 4}};
    // Fatal on a wrong size, because the loop below indexes five entries.
    ASSERT_EQ(game->m_NyxorCheckpoints.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(game->m_NyxorCheckpoints[i].m_i_Pref_Round, checkpoints[i].hour);
        EXPECT_EQ(game->m_NyxorCheckpoints[i].m_i_Pref_Distance, checkpoints[i].distance);
        EXPECT_EQ(game->m_NyxorCheckpoints[i].m_iWaypointId(), -1);
    }
    const auto twoReached = std::find_if(game->m_Boni.begin(), game->m_Boni.end(),
                                         [](const Boni& b) { return b.m_i_when_CheckpointCount == 2; });
    // Fatal when no entry is found, because the next line dereferences the iterator.
    ASSERT_NE(twoReached, game->m_Boni.end());
    EXPECT_TRUE(twoReached->m_bGameOver);
    for (Difficulty d : {Difficulty::easy, Difficulty::medium, Difficulty::hard}) {
        EXPECT_NE(game->GetSpezialCountsPerDiff(d), nullptr) << engine::EnumName(d);
        EXPECT_NE(map->GetDifficulty(d), nullptr) << engine::EnumName(d);
    }
    EXPECT_EQ(game->m_iNyxorShowClocks, (std::vector<int32_t>{0, 3, 8, 13, 18, 24}));
    EXPECT_TRUE(Sightseeing::instance()->m_InfoButtonPrefab);
    EXPECT_TRUE(Sightseeing::instance()->m_DisplayPrefab);
    EXPECT_NE(Analyse::instance(), nullptr);
    EXPECT_NE(Ortung::instance(), nullptr);
    EXPECT_NE(OldHarrowmere::instance(), nullptr);
    for (auto& line : log.lines())
        if (line.level == engine::LogLevel::Error && line.text.find("main_rules") != std::string::npos)
            ADD_FAILURE() << line.text;
}

TEST_F(MainSceneRulesTest, EveryHourOfTheCheckpointTableFindsCandidatesFromEveryStart) {
    for (auto& start : map->m_Waypoints) {
        if (!start->m_bStartPoint) continue;
        for (auto& record : game->m_NyxorCheckpoints) {
            // The search leaves its result in each waypoint's m_iDistance, which any_of then
            // reads, so it has to run before the lookup.
            WayCalc::CalcAdjazent(start->m_iWaypointID, 0);
            const bool found = std::any_of(map->m_Waypoints.begin(), map->m_Waypoints.end(), [&](auto& wp) {
                return wp->m_bMeetingpoint && wp->m_iDistance == record.m_i_Pref_Distance;
            });
            EXPECT_TRUE(found) << "from " << start->m_iWaypointID << " at " << record.m_i_Pref_Distance << " links";
        }
    }
}

TEST_F(MainSceneRulesTest, NewGameStartsOnAStartLocationWithTheDifficultysTickets) {
    // Set before InitGame, so that the counts compared below are those of hard.
    game->m_Difficulty = Difficulty::hard;
    game->InitGame(false);
    EXPECT_TRUE(map->GetWaypoint(game->m_iCurrentNyxorPos())->m_bStartPoint);
    EXPECT_EQ(game->m_iNyxorBlackTicketCount, map->GetDifficulty(Difficulty::hard)->m_iBlackTicketCount);
    EXPECT_EQ(game->m_iDetective_OrtungCount, game->GetSpezialCountsPerDiff(Difficulty::hard)->m_iDetective_OrtungCount);
}

}  // namespace
