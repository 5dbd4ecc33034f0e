// Runs the real program headless in a temporary folder: a script given as text, a settings store
// of the test's own, and optionally a copy of the shipped resources to damage.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The real program driven line by line on its standard input ("--script -"), as a player at the
// controls, so that a test can stop it at a moment of its choosing (SIGKILL: no clean exit).
class LiveProgram {
public:
    // Starts `program` with `args` (split at spaces); its log goes to `errFile`.
    LiveProgram(const std::string& program, const std::string& args, const std::string& errFile) {
        ::signal(SIGPIPE, SIG_IGN);  // a program that died answers "" instead of ending the test
        int in[2], out[2];
        if (::pipe(in) != 0) return;
        if (::pipe(out) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        std::vector<std::string> words{program};
        for (size_t at = 0; at < args.size();) {
            size_t end = args.find(' ', at);
            if (end == std::string::npos) end = args.size();
            if (end > at) words.push_back(args.substr(at, end - at));
            at = end + 1;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            if (FILE* err = std::fopen(errFile.c_str(), "w")) ::dup2(::fileno(err), 2);
            ::close(in[0]);
            ::close(in[1]);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            for (auto& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toProgram_ = ::fdopen(in[1], "w");
        fromProgram_ = ::fdopen(out[0], "r");
    }
    ~LiveProgram() {
        Kill();
        if (toProgram_) std::fclose(toProgram_);
        if (fromProgram_) std::fclose(fromProgram_);
    }
    LiveProgram(const LiveProgram&) = delete;
    LiveProgram& operator=(const LiveProgram&) = delete;

    // Sends each line of `script` and reads its answer; the first answer that is not "ok..." (or
    // "" when the program ended), else "ok".
    std::string Send(const std::string& script) {
        for (size_t at = 0; at < script.size();) {
            size_t end = script.find('\n', at);
            if (end == std::string::npos) end = script.size();
            const std::string line = script.substr(at, end - at);
            at = end + 1;
            if (line.empty() || line[0] == '#') continue;
            if (!toProgram_ || !fromProgram_) return "";
            std::fprintf(toProgram_, "%s\n", line.c_str());
            std::fflush(toProgram_);
            std::string answer;
            for (int c; (c = std::fgetc(fromProgram_)) != EOF && c != '\n';) answer += static_cast<char>(c);
            if (answer.rfind("ok", 0) != 0) return line + ": " + answer;
        }
        return "ok";
    }
    // Ends the program at once, as a flat battery or the system's task killer would.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    FILE* toProgram_ = nullptr;
    FILE* fromProgram_ = nullptr;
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
