// Setting up a game: the fugitive's start, tickets and history, the detectives' specials, the
// stored AR-move setting, and the set-once checkpoint location.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RulesFixture.h"

namespace {

// A game is created on the ten-location board, its state or tables are altered, and InitGame is
// run again to show what a set-up resets, what it reads from the difficulty tables and what it
// leaves alone. MakeGame already performs one set-up, so tests that only look at creation make no
// further call. Tests that need other start marks or another stored setting reset the frame loop
// and build the board anew before MakeGame. The last test needs no board and exercises a
// checkpoint record by itself.
class GameDataSetupTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        BuildBoard(TenLocationBoard());
    }
};

TEST_F(GameDataSetupTest, NewGameStartsWithOnlyTheStartInTheHistoryAndEveryCheckpointOpen) {
    MakeGame();
    // These fields get values that a new game never starts with, so one that the set-up forgets
    // would show below.
    game->m_NyxorCheckpoints = std::vector<NyxorCheckPoints>(2);
    game->m_NyxorCheckpoints[0].m_iWaypointId(4);
    game->m_NyxorCheckpoints[0].m_bReached = true;
    game->m_LastNyxorTransportations = {Transportation::Taxi};
    game->m_fCurrClock = 7;
    game->m_iCurrentPlayer = 1;
    game->m_GameOver = true;

    game->InitGame(false);

    EXPECT_EQ(game->m_iCurrentNyxorPos(), 1);  // the only start location
    EXPECT_EQ(game->m_NyxorLastPositions, std::vector<int32_t>{1});
    EXPECT_EQ(game->m_iLastKnownNyxorPos, 1);
    EXPECT_TRUE(game->m_LastNyxorTransportations.empty());
    for (auto& checkpoint : game->m_NyxorCheckpoints) {
        EXPECT_EQ(checkpoint.m_iWaypointId(), -1);
        EXPECT_FALSE(checkpoint.m_bReached);
    }
    EXPECT_EQ(game->m_fCurrClock, 0);
    EXPECT_EQ(game->m_iCurrentPlayer, 0);
    EXPECT_FALSE(game->m_GameOver);
    EXPECT_FALSE(map->m_goNyxorInstance);  // no figure stands on the board after the set-up
    EXPECT_TRUE(TakeSounds().empty());     // without music
}

TEST_F(GameDataSetupTest, CreationSetsUpAGameWithMusic) {
    // No InitGame call follows: the history and the music checked here come from the creation
    // alone.
    MakeGame();
    EXPECT_EQ(game->m_NyxorLastPositions, std::vector<int32_t>{1});
    ASSERT_EQ(SoundPlaya::instance()->m_AudioSources.size(), 1u);
    engine::AudioSource* music = SoundPlaya::instance()->m_AudioSources[0].get();
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->gameObject()->CompareTag("Music"));
    EXPECT_EQ(music->clip()->name(), "Background");
}

TEST_F(GameDataSetupTest, TicketsAndSpecialsComeFromTheTablesOfTheDifficulty) {
    struct Case {
        Difficulty difficulty;
        int black, heli, doubles, specials;
    };
    const Case cases[] = {{Difficulty::easy, 5, 2, 1, 3}, {Difficulty::medium, 6, 3, 2, 2}, {Difficulty::hard, 7, 4, 3, 1}};
    MakeGame();
    // The rows stand in another order than the difficulties, so a lookup by position instead of by
    // the difficulty in the row would give easy the specials of hard, 1 instead of 3.
    game->m_SpezialCountsPerDiff = {{Difficulty::hard, 1, 1, 1, 1}, {Difficulty::easy, 3, 3, 3, 3},
                                    {Difficulty::medium, 2, 2, 2, 2}};
    for (const Case& c : cases) {
        game->m_Difficulty = c.difficulty;
        game->InitGame(false);
        EXPECT_EQ(game->m_iNyxorBlackTicketCount, c.black);
        EXPECT_EQ(game->m_iNyxorHeliCount, c.heli);
        EXPECT_EQ(game->m_iMrDoubleMove, c.doubles);
        // A table row holds the same number four times, so one expected value serves all four
        // counts.
        for (int count : {game->m_iDetective_OrtungCount, game->m_iDetective_AnalyseCount,
                          game->m_iDetective_OldHMCount, game->m_iDetective_MonumentCount})
            EXPECT_EQ(count, c.specials) << engine::EnumName(c.difficulty);
    }
}

TEST_F(GameDataSetupTest, MissingTablesAreReportedAndTheGameIsStillSetUp) {
    MakeGame();
    // The row for hard sits in fourth place, beyond the entries that are read, so hard counts as
    // missing although a row for it exists.
    game->m_SpezialCountsPerDiff = {{Difficulty::easy, 3, 3, 3, 3}, {Difficulty::easy, 3, 3, 3, 3},
                                    {Difficulty::easy, 3, 3, 3, 3}, {Difficulty::hard, 9, 9, 9, 9}};
    map->m_DifficultySettings.pop_back();  // hard
    game->m_Difficulty = Difficulty::hard;
    // 1 is neither the 9 of the unread row nor the 4 helicopters of the hard settings, so finding
    // 1 afterwards proves that a missing table leaves the old count in place.
    game->m_iDetective_OrtungCount = 1;
    game->m_iNyxorHeliCount = 1;
    log.Clear();

    game->InitGame(false);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no special counts for difficulty hard"));  // 4th entry unread
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Settings for difficulty hard Not found"));
    EXPECT_EQ(game->m_iDetective_OrtungCount, 1);
    EXPECT_EQ(game->m_iNyxorHeliCount, 1);
    EXPECT_EQ(game->m_NyxorLastPositions, std::vector<int32_t>{1});
}

TEST_F(GameDataSetupTest, StartLocationIsAlwaysTheMarkedOneOr106InTheTutorial) {
    struct Case {
        bool tutorial;
        std::vector<int> starts;
        int expected;
    };
    // The tutorial's 106 wins over a marked 7 and needs no mark at all.
    const Case cases[] = {{false, {7}, 7}, {true, {7}, 106}, {true, {}, 106}};
    for (const Case& c : cases) {
        engine::FrameLoop::Reset();
        std::vector<BoardRow> rows = TenLocationBoard();
        for (auto& row : rows) row.start = std::find(c.starts.begin(), c.starts.end(), row.id) != c.starts.end();
        BuildBoard(rows);
        MakeGame(c.tutorial);
        // Repeated set-ups in the same game must keep giving the same start, whatever the earlier
        // ones left behind.
        for (int game_ = 0; game_ < 5; ++game_) {
            EXPECT_EQ(game->GetNyxorStartPos(), c.expected);
            game->InitGame(false);
            EXPECT_EQ(game->m_iCurrentNyxorPos(), c.expected);
        }
    }
}

TEST_F(GameDataSetupTest, EveryStartLocationCanBeDrawn) {
    std::vector<BoardRow> rows = TenLocationBoard();
    for (auto& row : rows) row.start = row.id == 2 || row.id == 5 || row.id == 8;
    // SetUp has already built a board with the default marks; it is dropped before the one with
    // three starts is built.
    engine::FrameLoop::Reset();
    BuildBoard(rows);
    MakeGame();
    std::set<int> drawn;
    // With three equally likely starts, the chance that 200 draws miss a given one is (2/3)^200,
    // practically zero, so this does not fail by bad luck.
    for (int i = 0; i < 200; ++i) drawn.insert(game->GetNyxorStartPos());
    EXPECT_EQ(drawn, (std::set<int>{2, 5, 8}));
}

TEST_F(GameDataSetupTest, BoardWithoutStartLocationsIsReportedAndTheFugitiveStartsOnItsFirstLocation) {
    std::vector<BoardRow> rows = TenLocationBoard();
    for (auto& row : rows) row.start = false;
    engine::FrameLoop::Reset();
    BuildBoard(rows);
    MakeGame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the board marks no start location"));
    // Creation must leave a playable state even on a faulty board, so both the position and the
    // history hold location 1.
    EXPECT_EQ(game->m_iCurrentNyxorPos(), 1);
    EXPECT_EQ(game->m_NyxorLastPositions, std::vector<int32_t>{1});
}

TEST_F(GameDataSetupTest, ArMoveSettingIsReadOrWrittenOnCreation) {
    struct Case {
        const char* stored;  // null: no stored value
        bool expected;
        const char* storedAfter;
    };
    // Only a missing value is written, as "true". A stored text keeps its spelling, and one that
    // is no flag, such as "maybe", counts as true and is logged.
    const Case cases[] = {{nullptr, true, "true"}, {"False", false, "False"}, {"TRUE", true, "TRUE"},
                          {"fAlSe", false, "fAlSe"}, {"maybe", true, "maybe"}};
    for (const Case& c : cases) {
        engine::FrameLoop::Reset();
        // Without this, the "true" written by the first case, or the text of a later one, would
        // still be stored in the next.
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetString("NyxorArMove", c.stored);
        BuildBoard(TenLocationBoard());
        MakeGame();
        EXPECT_EQ(game->m_bNyxorArMove, c.expected) << (c.stored ? c.stored : "none");
        EXPECT_EQ(engine::Prefs::GetString("NyxorArMove"), c.storedAfter);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NyxorArMove holds \"maybe\""));
}

TEST_F(GameDataSetupTest, FlagsAsTextAreReadInAnyLetterCaseAndOtherTextIsRefused) {
    MakeGame();
    game->m_fCurrClock = 5;
    game->InitGame("nonsense");
    // The clock still at 5 shows that the refused text started no set-up at all.
    EXPECT_EQ(game->m_fCurrClock, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InitGame expects True or False"));
    // The second flag also shows that blanks around the word are ignored.
    for (const char* flag : {"fALSE", " True "}) {
        game->m_fCurrClock = 5;
        game->InitGame(flag);
        EXPECT_EQ(game->m_fCurrClock, 0) << flag;
    }
}

TEST(NyxorCheckPointsTest, LocationIsSetOnceUntilClearedToMinusOne) {
    struct Case {
        std::vector<int> sets;
        int expected;
    };
    // In {7, 9} the 9 is ignored because 7 is already set. In {7, -1, 9} the -1 clears the 7, so
    // the 9 is taken. Setting -1 on an empty record, as in {-1, 9}, does not use up its one
    // chance.
    const Case cases[] = {{{7, 9}, 7}, {{-1, 9}, 9}, {{7, -1}, -1}, {{7, -1, 9}, 9}, {{}, -1}};
    for (const Case& c : cases) {
        NyxorCheckPoints checkpoint;
        for (int v : c.sets) checkpoint.m_iWaypointId(v);
        EXPECT_EQ(checkpoint.m_iWaypointId(), c.expected);
    }
}

}  // namespace
