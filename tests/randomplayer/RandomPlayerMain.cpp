// nyxor_random_player: the random player's long run.
//   nyxor_random_player [--games N] [--first-seed S] [--taps T] [--scripts DIR] [--keep-scripts]
// Plays N seeded games (seeds S, S+1, ...), at most T taps each, and prints one line per game and
// a summary; each finding is printed with its seed, and its taps are written to DIR as a script
// that the headless program replays (with --keep-scripts every game's taps are). The exit code is
// 1 when anything was found.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "randomplayer/RandomPlayer.h"

int main(int argc, char** argv) {
    // Start-up.
    int games = 200, taps = 3000;
    uint32_t first = 1;
    std::string scripts = ".";
    bool keepScripts = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--games" && hasValue) games = std::atoi(argv[++i]);
        else if (a == "--first-seed" && hasValue) first = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--taps" && hasValue) taps = std::atoi(argv[++i]);
        else if (a == "--scripts" && hasValue) scripts = argv[++i];
        else if (a == "--keep-scripts") keepScripts = true;
        else {
            std::cerr << "usage: nyxor_random_player [--games N] [--first-seed S] [--taps T] [--scripts DIR] [--keep-scripts]\n";
            return 2;
        }
    }
    if (games < 1 || taps < 1) {
        std::cerr << "nyxor_random_player: --games and --taps need a whole number above 0\n";
        return 2;
    }
    engine::Log::SetEcho(false);
    const char* env = std::getenv("NYXOR_RESOURCES");
    engine::Resources::SetRoot(env && *env ? env : NYXOR_RESOURCE_DIR);
    const std::string store =
        (std::filesystem::temp_directory_path() / ("nyxor-random-player-" + std::to_string(::getpid()))).string();

    // Main loop.
    long totalTaps = 0;
    int ended = 0, found = 0;
    std::map<std::string, int> endings;  // by kind: "captured", "escaped", "left for the menu", ...
    for (int g = 0; g < games; ++g) {
        const uint32_t seed = first + static_cast<uint32_t>(g);
        const randomplayer::GameResult game = randomplayer::PlayGame(seed, taps, store);
        totalTaps += game.taps;
        ended += game.ended;
        if (game.ended) ++endings[game.ending.substr(0, game.ending.find(" at hour"))];
        std::cout << "seed " << seed << ": " << game.taps << " taps, " << (game.ended ? game.ending : "not ended");
        const std::string file = scripts + "/random-player-seed-" + std::to_string(seed) + ".nyx";
        if (keepScripts || !game.findings.empty()) std::ofstream(file) << randomplayer::ScriptText(game);
        if (!game.findings.empty()) {
            ++found;
            std::cout << ", FOUND: " << game.findings.front() << " (taps in " << file << ")";
        }
        std::cout << "\n";
    }

    // Shut-down.
    std::filesystem::remove_all(store);
    std::cout << games << " games, " << totalTaps << " taps, " << ended << " ended (";
    for (auto it = endings.begin(); it != endings.end(); ++it)
        std::cout << (it == endings.begin() ? "" : ", ") << it->first << " " << it->second;
    std::cout << "), " << found << " with a finding\n";
    return found ? 1 : 0;
}
