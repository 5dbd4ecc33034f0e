// The localisation subcommands of nyxor-author, run as the authors run them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "board/Map.h"

namespace {

// Runs the nyxor-author tool as a child process and judges it by its exit code and its printed
// text. Author builds the shell command and returns both in a ToolRun; the tests then search the
// output for the lines they expect. The fixture LokaAuthorTool supplies a temporary table file for
// tests that need faulty rows and removes it afterwards. Across the tests, code 0 means success, 1
// a problem with the table or a key, and 2 a command line that was refused.
struct ToolRun {
    int code;
    std::string output;  // standard output and error together
};

ToolRun Author(const std::string& arguments) {
    // The two paths are quoted here, but the arguments are pasted in as they are. Callers must put
    // single quotes around paths and keys, or the shell would expand the "$_" of a key as a
    // variable.
    std::string command = std::string("'") + NYXOR_AUTHOR + "' --resources '" + NYXOR_RESOURCE_DIR + "' " + arguments + " 2>&1";
    ToolRun run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    // The output is read to its end before the pipe is closed, so the tool is not cut off while
    // still writing. The buffer has no terminating zero, hence the append by length.
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // pclose waits for the child and returns a wait status, not the exit code. A child ended by a
    // signal has no exit code and gives -1, as a pipe that cannot be opened does.
    int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class LokaAuthorTool : public EngineFixture {
protected:
    void TearDown() override {
        // The path is empty in tests that never called TableFile.
        if (!file_.empty()) std::filesystem::remove(file_);
        EngineFixture::TearDown();
    }
    std::string TableFile(const std::string& text) {
        // The process id keeps test processes running side by side apart. A second call within one
        // test would overwrite the first file.
        file_ = std::filesystem::temp_directory_path() / ("nyxor-loka-tool-" + std::to_string(::getpid()) + ".txt");
        // The unnamed stream closes at the end of the statement, so the text is fully written
        // before the tool starts.
        std::ofstream(file_, std::ios::binary) << text;
        return file_.string();
    }

private:
    std::filesystem::path file_;
};

TEST_F(LokaAuthorTool, ImportLokaAcceptsTheShippedTable) {
    ToolRun run = Author("import-loka");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("The localisation table is sound"), std::string::npos) << run.output;
}

TEST_F(LokaAuthorTool, ImportLokaReportsEveryShortRowAndEmptyKey) {
    std::string file = TableFile(
        "ID;German;English;French;Dutch;Italian\n"
        "$_A;a;b;c;d;e\n"
        "$_B;a;b\n"
        ";a;b;c;d;e\n"
        "$_A;x;y;z;w;v\n");  // the empty last line is line 6
    ToolRun run = Author("import-loka '" + file + "'");
    EXPECT_EQ(run.code, 1) << run.output;
    for (const std::string& line :
         {"error: " + file + ", line 3, cell 4 (French): missing",
          "error: " + file + ", line 4, cell 1 (ID): the key is empty",
          "error: " + file + ", line 6, cell 1 (ID): empty line",
          "warning: " + file + ", line 5, cell 1 (ID): the key $_A is already on line 2",
          std::string("3 problem(s)")})
        EXPECT_NE(run.output.find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << run.output;
}

TEST_F(LokaAuthorTool, ImportLokaOfAMissingFileFails) {
    ToolRun run = Author("import-loka /nonexistent/Loka.txt");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("cannot be read"), std::string::npos) << run.output;
}

TEST_F(LokaAuthorTool, LokalizeShowsTextsAsTheLabelsDo) {
    engine::SceneObject* holder = engine::SceneObject::Create("Map");
    // Switched off before the board is added, so the board serves merely as a holder of the table
    // and keeps the language set below.
    holder->SetActive(false);
    Map* map = holder->AddComponent<Map>();
    map->ImportLoka();
    map->activeLanguage = Loka::Language::Dutch;
    const std::string key = "$_Nyxor_ShowYourSelf//08:00;";
    ToolRun run = Author("lokalize Dutch '" + key + "' 'plain text'");
    EXPECT_EQ(run.code, 0) << run.output;
    // Compared with LocaThis instead of a fixed text, so rewording the shipped row does not break
    // the test. Each argument gives one line, and a text that is no key comes out unchanged.
    EXPECT_EQ(run.output, map->LocaThis(key) + "\nplain text\n");
}

struct LokalizeCase {
    const char* arguments;
    int code;
    const char* says;
};

// The tool is stricter than LanguageSelect::ParseLanguage: "english" is refused here and does not
// fall back to English. A known language with an unknown key gets past the command line and fails
// with 1 instead of 2.
TEST_F(LokaAuthorTool, LokalizeRefusesUnknownLanguagesAndKeys) {
    const LokalizeCase cases[] = {
        {"lokalize", 2, "needs a language"},
        {"lokalize Klingon", 2, "there is no language named \"Klingon\""},
        {"lokalize english", 2, "there is no language named \"english\""},
        {"lokalize French '$_No_Such_Key'", 1, "error: $_No_Such_Key has no row"},
    };
    for (const LokalizeCase& c : cases) {
        ToolRun run = Author(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

}  // namespace
