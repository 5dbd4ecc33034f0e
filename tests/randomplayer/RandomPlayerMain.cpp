// nyxor_random_player: the random player's long run.
//   nyxor_random_player [--games N] [--first-seed S] [--taps T] [--jobs J] [--scripts DIR] [--keep-scripts]
// Plays N seeded games (seeds S, S+1, ...), at most T taps each, in J processes at once (each a
// share of the seeds, on a store of its own), and prints one line per game as it ends and a
// summary in the seeds' order; each finding is printed with its seed, and its taps are written to
// DIR as a script that the headless program replays (with --keep-scripts every game's taps are).
// The exit code is 1 when anything was found.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "randomplayer/RandomPlayer.h"

namespace {

// What the summary needs of one game.
struct Line {
    uint32_t seed = 0;
    int taps = 0;
    bool ended = false;
    std::string ending, finding, file;
};

std::string OneLine(std::string s) {
    std::replace_if(s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return s;
}

std::string Text(const Line& l) {
    std::ostringstream s;
    s << "seed " << l.seed << ": " << l.taps << " taps, " << (l.ended ? l.ending : "not ended");
    if (!l.finding.empty()) s << ", FOUND: " << l.finding << " (taps in " << l.file << ")";
    return s.str();
}

// Plays the seeds, printing each game's line as it ends and handing it to `done`.
void Play(const std::vector<uint32_t>& seeds, int taps, const std::string& store, const std::string& scripts,
          bool keepScripts, const std::function<void(const Line&)>& done) {
    for (uint32_t seed : seeds) {
        const randomplayer::GameResult game = randomplayer::PlayGame(seed, taps, store);
        Line l{seed, game.taps, game.ended, game.ending, game.findings.empty() ? "" : game.findings.front(),
               scripts + "/random-player-seed-" + std::to_string(seed) + ".nyx"};
        if (keepScripts || !game.findings.empty()) std::ofstream(l.file) << randomplayer::ScriptText(game);
        std::cout << Text(l) << std::endl;
        done(l);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Start-up.
    int games = 200, taps = 3000, jobs = 1;
    uint32_t first = 1;
    std::string scripts = ".";
    bool keepScripts = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--games" && hasValue) games = std::atoi(argv[++i]);
        else if (a == "--first-seed" && hasValue) first = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--taps" && hasValue) taps = std::atoi(argv[++i]);
        else if (a == "--jobs" && hasValue) jobs = std::atoi(argv[++i]);
        else if (a == "--scripts" && hasValue) scripts = argv[++i];
        else if (a == "--keep-scripts") keepScripts = true;
        else {
            std::cerr << "usage: nyxor_random_player [--games N] [--first-seed S] [--taps T] [--jobs J] [--scripts DIR] "
                         "[--keep-scripts]\n";
            return 2;
        }
    }
    if (games < 1 || taps < 1 || jobs < 1) {
        std::cerr << "nyxor_random_player: --games, --taps and --jobs need a whole number above 0\n";
        return 2;
    }
    jobs = std::min(jobs, games);
    engine::Log::SetEcho(false);
    const char* env = std::getenv("NYXOR_RESOURCES");
    engine::Resources::SetRoot(env && *env ? env : NYXOR_RESOURCE_DIR);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nyxor-random-player-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    // Main loop: each process its share of the seeds (seed k goes to process k mod J), its games'
    // lines kept in a file of its own for the summary.
    std::vector<Line> lines;
    auto keep = [&](const Line& l) { lines.push_back(l); };
    auto share = [&](int job) {
        std::vector<uint32_t> seeds;
        for (int g = job; g < games; g += jobs) seeds.push_back(first + static_cast<uint32_t>(g));
        return seeds;
    };
    bool lost = false;
    if (jobs == 1) {
        Play(share(0), taps, (folder / "store").string(), scripts, keepScripts, keep);
    } else {
        std::vector<pid_t> children;
        for (int job = 0; job < jobs; ++job) {
            const pid_t pid = ::fork();
            if (pid < 0) {
                std::cerr << "nyxor_random_player: cannot start process " << job + 1 << " of " << jobs << "\n";
                lost = true;
                break;
            }
            if (pid == 0) {
                std::ofstream out(folder / ("lines-" + std::to_string(job) + ".txt"));
                Play(share(job), taps, (folder / ("store-" + std::to_string(job))).string(), scripts, keepScripts,
                     [&](const Line& l) {
                         out << l.seed << '\t' << l.taps << '\t' << l.ended << '\t' << OneLine(l.ending) << '\t'
                             << OneLine(l.finding) << '\t' << l.file << std::endl;
                     });
                std::_Exit(0);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) lost = true;
        }
        for (int job = 0; job < jobs; ++job) {
            std::ifstream in(folder / ("lines-" + std::to_string(job) + ".txt"));
            for (std::string row; std::getline(in, row);) {
                std::vector<std::string> f;
                std::istringstream cells(row);
                for (std::string cell; std::getline(cells, cell, '\t');) f.push_back(cell);
                if (f.size() < 6) continue;
                lines.push_back({static_cast<uint32_t>(std::stoul(f[0])), std::stoi(f[1]), f[2] == "1", f[3], f[4], f[5]});
            }
        }
        if (lost) std::cerr << "nyxor_random_player: a process ended before its games did (a crash?)\n";
    }

    // Shut-down: the summary in the seeds' order.
    std::filesystem::remove_all(folder);
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.seed < b.seed; });
    long totalTaps = 0;
    int ended = 0, found = 0;
    std::map<std::string, int> endings;  // by kind: "captured", "escaped", "left for the menu", ...
    if (jobs > 1) std::cout << "-- in the seeds' order:\n";
    for (const Line& l : lines) {
        if (jobs > 1) std::cout << Text(l) << "\n";
        totalTaps += l.taps;
        ended += l.ended;
        if (l.ended) ++endings[l.ending.substr(0, l.ending.find(" at hour"))];
        found += !l.finding.empty();
    }
    std::cout << lines.size() << " games, " << totalTaps << " taps, " << ended << " ended (";
    for (auto it = endings.begin(); it != endings.end(); ++it)
        std::cout << (it == endings.begin() ? "" : ", ") << it->first << " " << it->second;
    std::cout << "), " << found << " with a finding";
    if (static_cast<int>(lines.size()) < games) std::cout << ", " << games - static_cast<int>(lines.size()) << " not played";
    std::cout << "\n";
    return found || lost || static_cast<int>(lines.size()) < games ? 1 : 0;
}
