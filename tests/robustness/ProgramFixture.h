// Runs the real program headless in a temporary folder: a script given as text, a settings store
// of the test's own, and optionally a copy of the shipped resources to damage.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/TempFolder.h"

struct ProgramRun {
    int exitCode = -1;     // -1 when the program did not exit by itself (a crash)
    std::string out;       // the script's answers
    std::string err;       // the log
    // The log lines that hold `text`.
    int LinesWith(const std::string& text) const {
        int n = 0;
        for (size_t at = 0, end; at < err.size(); at = end + 1) {
            end = err.find('\n', at);
            if (end == std::string::npos) end = err.size();
            if (err.substr(at, end - at).find(text) != std::string::npos) ++n;
        }
        return n;
    }
};

class ProgramFixture : public ::testing::Test {
protected:
    // Runs `script` with the options `args` and the test's store.
    ProgramRun Run(const std::string& script, const std::string& args = "") {
        std::filesystem::path file = folder.Write("script-" + std::to_string(++runs_) + ".nyx", script);
        std::filesystem::path err = folder / ("err-" + std::to_string(runs_) + ".txt");
        std::string cmd = prefix + Quote(NYXOR_PROGRAM) + " --headless --script " + Quote(file.string()) + " --prefs " +
                          Quote(store.string()) + " " + args + " 2>" + Quote(err.string());
        ProgramRun r = Capture(cmd);
        r.err = TempFolder::Read(err);
        return r;
    }

    // Runs a shell command; its standard output and exit code.
    static ProgramRun Capture(const std::string& cmd) {
        ProgramRun r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    static std::string Quote(const std::string& s) { return "'" + s + "'"; }

    // A copy of the shipped resources in the test's folder, to damage; its path.
    std::filesystem::path CopyResources() {
        std::filesystem::path to = folder / "resources";
        std::filesystem::copy(NYXOR_RESOURCE_DIR, to, std::filesystem::copy_options::recursive);
        return to;
    }

    // The files in `dir` whose names begin with `prefix`.
    static std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
        std::vector<std::filesystem::path> found;
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
        return found;
    }

    TempFolder folder;
    std::filesystem::path store = folder / "store/settings.sqlite";
    // Put before the program in Run's command line (a time limit, a resource limit, another user).
    std::string prefix = "timeout 120 ";

private:
    int runs_ = 0;
};
