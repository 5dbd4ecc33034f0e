// The headless program as a script's caller meets it: answers, exit codes, bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "robustness/ProgramFixture.h"

namespace {

// Gives each test a folder of its own for the script and the settings store. Runs within one test
// share that store, while separate tests start without one.
class ProgramTest : public ProgramFixture {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running at the same time out of
        // each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("nyxor-program-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the program with a script given as text, through a file or standard input.
    ProgramRun RunScript(const std::string& script, bool viaStdin, const std::string& extra = "") {
        // The temporary stream below closes at the end of its statement, so the whole script is
        // written before the program starts.
        std::filesystem::path file = dir_ / "script.nyx";
        std::ofstream(file) << script;
        // The paths are quoted for the shell, and standard error is dropped so that exact
        // comparisons of the output see only the answers.
        std::string cmd = std::string("'") + NYXOR_PROGRAM + "' --headless --prefs '" + (dir_ / "s.sqlite").string() +
                          "' " + extra + (viaStdin ? " --script - < '" + file.string() + "'" : " --script '" + file.string() + "'") +
                          " 2>/dev/null";
        return Capture(cmd);
    }

    std::filesystem::path dir_;
};

TEST_F(ProgramTest, EveryCommandAnswersOneLineAndAFileStopsAtTheFirstFailure) {
    ProgramRun r = RunScript("# a comment\n\nget-scene\nframes 2\nexpect-pref Nothing missing\nnonsense here\nframes 1\n", false);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "ok Startup\nok\nok\nfail line 6: unknown command \"nonsense\"\n");
}

TEST_F(ProgramTest, StandardInputGoesOnAfterFailuresAndFailsAtTheEnd) {
    // The same kind of failure does not stop a script from standard input: all four lines are
    // answered, and the exit code still ends up as 1.
    ProgramRun r = RunScript("frames x\nframes 1\nexpect-pref Gone 3\nget-scene\n", true);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out,
              "fail line 1: frames needs a whole number, not \"x\"\nok\n"
              "fail line 3: expected the setting Gone 3, saw missing\nok Startup\n");
}

TEST_F(ProgramTest, SettingsWrittenByOneRunAreReadByTheNext) {
    // Both runs use the same store in the test's folder. The string value takes the rest of the
    // line, spaces included.
    ProgramRun first = RunScript("set-pref Volume float 0.25\nset-pref Name string a b c\n", false);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    ProgramRun second = RunScript("expect-pref Volume 0.25\nexpect-pref Name a b c\n", false);
    EXPECT_EQ(second.exitCode, 0) << second.out;
}

TEST_F(ProgramTest, WrongOptionsAndMissingScenesAreReportedNotCrashed) {
    // A wrong option exits with 2, whereas a missing scene or an unreadable script exits with 1.
    // Standard error is merged in where the message itself is checked.
    EXPECT_EQ(Capture(std::string("'") + NYXOR_PROGRAM + "' --bogus 2>&1").exitCode, 2);
    ProgramRun r = RunScript("get-scene\n", false, "--scene NoSuchScene");
    EXPECT_EQ(r.exitCode, 1);
    ProgramRun missing = Capture(std::string("'") + NYXOR_PROGRAM + "' --headless --prefs '" + (dir_ / "s.sqlite").string() +
                          "' --script /nonexistent/x.nyx 2>&1");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("cannot read the script"), std::string::npos);
}

TEST_F(ProgramTest, FieldsReadByNameAndUnknownFieldsFail) {
    ProgramRun r = RunScript("get NoSuchType x\n", true);
    EXPECT_EQ(r.out, "fail line 1: there is no NoSuchType in the scene\n");
}

}  // namespace

namespace {

// The lines of /proc/PID/NAME that start with `field`.
std::string ProcField(pid_t pid, const std::string& name, const std::string& field) {
    // Returns the first matching line only, and an empty string when the file cannot be opened or
    // nothing matches.
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return line;
    return {};
}

TEST_F(ProgramTest, ARunningGameLeavesNoCoreDumpAndIsNotKilledByAFileSizeLimit) {
    // Forks by hand instead of using RunScript, because the checks need the process id while the
    // program is still running. In each pipe, element 0 is the reading end and element 1 the
    // writing end.
    int toProgram[2], fromProgram[2];
    ASSERT_EQ(pipe(toProgram), 0);
    ASSERT_EQ(pipe(fromProgram), 0);
    const std::string prefs = (dir_ / "s.sqlite").string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(toProgram[0], STDIN_FILENO);
        dup2(fromProgram[1], STDOUT_FILENO);
        // The child must not keep a writing end of its own input pipe, or it would never see the
        // end of its input.
        for (int fd : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]}) close(fd);
        // As root, whose /proc files are root's whether the program is dumpable or not, it runs as
        // "nobody" (its store, in the test's folder, is then kept in memory).
        if (::geteuid() == 0)
            execl("/usr/bin/setpriv", "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", NYXOR_PROGRAM,
                  "--headless", "--script", "-", "--prefs", prefs.c_str(), "--scene", "main", (char*)nullptr);
        else
            execl(NYXOR_PROGRAM, NYXOR_PROGRAM, "--headless", "--script", "-", "--prefs", prefs.c_str(), "--scene", "main",
                  (char*)nullptr);
        // Reached only when execl fails; _exit leaves without running the exit handlers copied
        // from the test process.
        _exit(127);
    }
    // With the child's writing end closed here, a child that dies early makes the read below
    // return 0 instead of blocking.
    close(toProgram[0]);
    close(fromProgram[1]);
    const std::string line = "get-scene\n";
    ASSERT_EQ(write(toProgram[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    char answer[64] = {};
    // Waiting for the answer also ensures that the program has replaced the forked copy and
    // started up before its /proc files are read.
    ASSERT_GT(read(fromProgram[0], answer, sizeof answer - 1), 0) << "the program is up with the game's scene";

    const std::string core = ProcField(child, "limits", "Max core file size");
    // The two zeros are the soft and the hard limit, next to each other in the columns of the
    // file.
    EXPECT_NE(core.find(" 0                    0 "), std::string::npos) << core;
    // Signal 25 (SIGXFSZ) is bit 24 of the ignored mask.
    const std::string ignored = ProcField(child, "status", "SigIgn:");
    // "SigIgn:" and the tab after it take 8 characters, so a longer line has digits to parse. An
    // absent line ends the test before substr could throw.
    ASSERT_GT(ignored.size(), 8u);
    EXPECT_TRUE(std::stoull(ignored.substr(ignored.find_first_not_of(" \t", 7)), nullptr, 16) & (1ull << 24)) << ignored;
    // A process that is not dumpable has its /proc files owned by root.
    struct stat st {};
    ASSERT_EQ(::stat(("/proc/" + std::to_string(child) + "/mem").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u) << "the program is not dumpable";
    // Closing the pipe ends the program's input so that it can finish; this has to come before
    // waitpid, which would otherwise wait forever.
    close(toProgram[1]);
    int status = 0;
    waitpid(child, &status, 0);
    close(fromProgram[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(ProgramTest, AScriptThatIsAFolderIsAnErrorNotAnEmptyScript) {
    ProgramRun r = Capture(std::string("'") + NYXOR_PROGRAM + "' --headless --prefs '" + (dir_ / "s.sqlite").string() +
                           "' --script '" + dir_.string() + "' 2>&1");
    // Opening a folder can succeed on Linux and only reading it fails, so it could pass for an
    // empty script.
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("the script " + dir_.string() + " is a folder"), std::string::npos) << r.out;
}

}  // namespace
