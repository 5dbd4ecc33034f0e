// The headless program as a script's caller meets it: answers, exit codes, bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "robustness/ProgramFixture.h"

namespace {

class ProgramTest : public ProgramFixture {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("nyxor-program-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the program with a script given as text, through a file or standard input.
    ProgramRun RunScript(const std::string& script, bool viaStdin, const std::string& extra = "") {
        std::filesystem::path file = dir_ / "script.nyx";
        std::ofstream(file) << script;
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
    ProgramRun r = RunScript("frames x\nframes 1\nexpect-pref Gone 3\nget-scene\n", true);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out,
              "fail line 1: frames needs a whole number, not \"x\"\nok\n"
              "fail line 3: expected the setting Gone 3, saw missing\nok Startup\n");
}

TEST_F(ProgramTest, SettingsWrittenByOneRunAreReadByTheNext) {
    ProgramRun first = RunScript("set-pref Volume float 0.25\nset-pref Name string a b c\n", false);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    ProgramRun second = RunScript("expect-pref Volume 0.25\nexpect-pref Name a b c\n", false);
    EXPECT_EQ(second.exitCode, 0) << second.out;
}

TEST_F(ProgramTest, WrongOptionsAndMissingScenesAreReportedNotCrashed) {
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
