// The fugitive's secrets never reach the log: a whole game with checkpoints, a reveal and every
// special, played with debug lines on, leaves no location of the fugitive and no checkpoint that
// was not revealed in any line.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ProgramFixture.h"

namespace fs = std::filesystem;

namespace {

class LogSecretsTest : public ProgramFixture {};

// The whole numbers in `line`.
std::set<long> NumbersIn(const std::string& line) {
    std::set<long> found;
    static const std::regex number("\\d+");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
        found.insert(std::stol(it->str()));
    return found;
}

TEST_F(LogSecretsTest, AGameWithDebugLinesOnLogsNoLocationOfTheFugitive) {
    const fs::path scenarios = fs::path(NYXOR_RESOURCE_DIR) / ".." / "tests" / "scenarios";
    for (const char* scenario : {"checkpoint-at-reveal-hour.nyx", "specials.nyx"}) {
        SCOPED_TRACE(scenario);
        // Each scenario on a store of its own, as the scenario runner gives it: a game left kept
        // by the one before would make the next one's new game ask first.
        fs::remove_all(store.parent_path());
        std::string script = TempFolder::Read(scenarios / scenario);
        ASSERT_FALSE(script.empty());
        std::string args = "--debug";
        std::smatch m;
        if (std::regex_search(script, m, std::regex("^# args: ([^\\n]*)"))) args += " " + m[1].str();
        script += "\nget GameData m_NyxorLastPositions\nget GameData m_NyxorCheckpoints\n";
        ProgramRun run = Run(script, args);
        ASSERT_EQ(run.exitCode, 0) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
        ASSERT_GT(run.LinesWith("[debug]"), 0) << "debug lines are on";

        // The last two answers: where the fugitive has been, and his checkpoints.
        std::vector<std::string> answers;
        std::istringstream out(run.out);
        for (std::string line; std::getline(out, line);) answers.push_back(line);
        ASSERT_GE(answers.size(), 2u);
        auto positions = nlohmann::json::parse(answers[answers.size() - 2].substr(3));
        auto checkpoints = nlohmann::json::parse(answers.back().substr(3));
        std::set<long> secret;
        for (auto& p : positions) secret.insert(p.get<long>());
        for (auto& c : checkpoints)
            for (auto& [field, value] : c.items())
                if (field.find("Waypoint") != std::string::npos && value.is_number() && value.get<long>() > 0) secret.insert(value.get<long>());
        ASSERT_GE(secret.size(), 4u) << answers.back();

        // Numbers below 25 are also hours and counts; a location among them is checked by the
        // lines that name a location at all.
        std::istringstream log(run.err);
        for (std::string line; std::getline(log, line);) {
            for (long n : NumbersIn(line)) {
                if (!secret.count(n)) continue;
                if (n >= 25 || line.find("location") != std::string::npos || line.find("heckpoint") != std::string::npos ||
                    line.find("Nyxor") != std::string::npos)
                    ADD_FAILURE() << "the log names " << n << ": " << line;
            }
        }
    }
}

}  // namespace
