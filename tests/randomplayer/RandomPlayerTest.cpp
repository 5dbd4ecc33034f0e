// The random player's short run in the suite: a few seeded games through the shipped main scene,
// each checked after every tap. A failing seed prints its taps as a script to replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "randomplayer/RandomPlayer.h"

namespace {

TEST(RandomPlayer, SeededGamesKeepEveryRuleThroughTheControls) {
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(NYXOR_RESOURCE_DIR);
    const std::string store =
        (std::filesystem::temp_directory_path() / ("nyxor-random-player-" + std::to_string(::getpid()))).string();
    int ended = 0;
    for (uint32_t seed : {1u, 2u}) {
        const randomplayer::GameResult game = randomplayer::PlayGame(seed, 1000, store);
        EXPECT_TRUE(game.findings.empty()) << "seed " << seed << ": " << game.findings.front() << "\n"
                                           << randomplayer::ScriptText(game);
        EXPECT_GT(game.taps, 0) << "seed " << seed;
        ended += game.ended;
    }
    // The bias towards each turn's main buttons makes games end; one that never ends in its taps
    // is no fault by itself, but none ending would mean the player stopped playing.
    EXPECT_GT(ended, 0);
    std::filesystem::remove_all(store);
}

}  // namespace
