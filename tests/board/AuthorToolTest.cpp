// nyxor-author run as the authors run it: exit codes, the problems it lists, the files it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BoardFixture.h"

namespace {

// The result of one run, held as copies, so it stays valid when the next run overwrites the output
// files.
struct ToolRun {
    int code = -1;
    std::string out, err;
};

class AuthorToolTest : public BoardFixture {
protected:
    // Runs the tool through the shell and waits for it. The arguments go in as written, so callers
    // put single quotes around their own paths.
    ToolRun Author(const std::string& arguments) {
        ToolRun r;
        std::string out = (root_ / "stdout.txt").string(), err = (root_ / "stderr.txt").string();
        int status = std::system((std::string("'") + NYXOR_AUTHOR + "' " + arguments + " >'" + out + "' 2>'" + err + "'").c_str());
        // system() returns a wait status, not an exit code. Anything but a normal exit becomes -1,
        // which no real exit code (0 to 255) can equal.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // An output file that cannot be read counts as empty text, so the expectations on the text
        // report it.
        r.out = engine::Resources::ReadFile(out).value_or("");
        r.err = engine::Resources::ReadFile(err).value_or("");
        return r;
    }
    std::string Fixture() { return "--resources '" + root_.string() + "'"; }
};

TEST_F(AuthorToolTest, ImportAcceptsTheShippedAndTheFixtureBoard) {
    ToolRun shipped = Author(std::string("--resources '") + NYXOR_RESOURCE_DIR + "' import");
    EXPECT_EQ(shipped.code, 0) << shipped.err;
    // The shipped board's size is fixed here and in the test that reads positions from the scene;
    // a board with more or fewer locations needs both changed.
    EXPECT_NE(shipped.out.find("199 locations"), std::string::npos) << shipped.out;
    ToolRun small = Author(Fixture() + " import");
    EXPECT_EQ(small.code, 0) << small.err;
}

TEST_F(AuthorToolTest, ImportListsEveryProblemWithFileLineAndCell) {
    WriteData("SpielPlanHM",
              "Ortspunkt,...\n"
              "1,\"2,\",,,,1,False,\"1\",\"1\",False,False,False\n"
              "2,\"1,9,\",,,,1,False,\"abc\",\"1\",False,False,False\n"
              "3,\"1,\",,,,1,False,\"1\",\"1\",False,maybe,False\n"
              "4,\"1,\",,,,x,False,\"1\",\"1\",False,False,False\n");
    WriteData("MapScales", "h\nMeasureMapSize,1000\n");
    ToolRun r = Author(Fixture() + " import");
    EXPECT_EQ(r.code, 1);
    const char* expected[] = {
        "SpielPlanHM.txt, line 3, cell 8 (PosX): \"abc\" is not a number",
        "SpielPlanHM.txt, line 4, cell 11 (Treffpunkt): \"maybe\" is not True or False",
        "SpielPlanHM.txt, line 5, cell 6 (Sehenswürdigkeit)",
        "MapScales.txt, line 2, cell 3: missing",
        "MapScales.txt, line 3: the final map size is missing",
        "SpielPlanHM.txt: the board's rules (destinations, start and checkpoint locations, landmarks) are checked once "
        "every row reads; they were skipped.",
    };
    for (const char* e : expected) EXPECT_NE(r.err.find(e), std::string::npos) << e << "\n--- stderr:\n" << r.err;
    // The import stopped at line 3: what the later rows hold would read as missing.
    for (const char* followOn : {"no location is a start location", "helicopter", "is no location"})
        EXPECT_EQ(r.err.find(followOn), std::string::npos) << followOn << "\n--- stderr:\n" << r.err;
}

// Lines that end in CR LF read as lines that end in LF, an empty last cell included.
TEST_F(AuthorToolTest, ABoardWithCrLfLineEndsReadsLikeOneWithLf) {
    std::string board = fixture::kBoard, crlf;
    // The search finds location 1's row, the first that ends this way. Its last cell is now empty,
    // so with CR LF a carriage return that was not stripped would be read as that cell's content.
    board.replace(board.find("True,False,False\n"), 17, "True,False,\n");  // an empty last cell
    for (char c : board) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    WriteData("SpielPlanHM", crlf);
    ToolRun r = Author(Fixture() + " import");
    EXPECT_EQ(r.code, 0) << r.err;
    WriteData("SpielPlanHM", board);
    ToolRun lf = Author(Fixture() + " import");
    // The import accepting both files is not enough: the reports must match too, so a line end
    // cannot change what was read without being noticed.
    EXPECT_EQ(r.out, lf.out);
    EXPECT_EQ(r.err, lf.err);
}

TEST_F(AuthorToolTest, ImportFindsDestinationsThatAreNoLocation) {
    std::string board = fixture::kBoard;
    board.replace(board.find("5,\"4,\""), 6, "5,\"4,8,\"");
    WriteData("SpielPlanHM", board);
    ToolRun r = Author(Fixture() + " import");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("SpielPlanHM.txt, line 6, cell 2 (Verbindungen_Taxi): the destination 8 is no location"),
              std::string::npos)
        << r.err;
}

TEST_F(AuthorToolTest, ImportNamesAMissingFile) {
    // SetUp wrote all three board files, so removing one leaves the other two readable and the
    // missing file as the only problem.
    std::filesystem::remove(root_ / "data" / "Landmarks.txt");
    ToolRun r = Author(Fixture() + " import");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Landmarks.txt: the file is missing"), std::string::npos) << r.err;
}

// Exit code 2 means that the command line was wrong; 1 is kept for a command that ran and failed.
TEST_F(AuthorToolTest, WrongCommandLinesExitWithTwo) {
    // In order: an unknown option, an unknown command, no command at all, one argument too many,
    // and two commands without the output path they need. save-csv may go without one, as it then
    // prints to standard output.
    for (const char* args : {"--bogus import", "frobnicate", "", "save-csv a b", "create-xml", "print-board"}) {
        ToolRun r = Author(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
    // Asking for help is not an error: it exits with 0 and prints to standard output, not to the
    // error stream.
    ToolRun help = Author("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* command : {"import", "save-csv", "save-landmark-csv", "create-xml", "read-positions-from-scene",
                                "print-board", "--resources"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

TEST_F(AuthorToolTest, SaveCsvOfTheShippedSceneIsTheShippedFile) {
    std::string shipped = std::string("--resources '") + NYXOR_RESOURCE_DIR + "'";
    ToolRun board = Author(shipped + " save-csv");
    ASSERT_EQ(board.code, 0) << board.err;
    std::string file = *engine::Resources::ReadFile(std::filesystem::path(NYXOR_RESOURCE_DIR) / "data/SpielPlanHM.txt");
    EXPECT_EQ(board.out + "\n", file) << "the shipped file ends with a line feed, the export does not";
    // With an output path the export goes to the file, and standard output must stay empty.
    ToolRun landmarks = Author(shipped + " save-landmark-csv '" + (root_ / "Landmarks.txt").string() + "'");
    ASSERT_EQ(landmarks.code, 0) << landmarks.err;
    EXPECT_TRUE(landmarks.out.empty());
    EXPECT_NE(engine::Resources::ReadFile(root_ / "Landmarks.txt")->find("1,Gaslight Quay,\"1257\",\"1192\""),
              std::string::npos);
}

TEST_F(AuthorToolTest, ReadPositionsFromTheSceneGivesBackTheBoard) {
    ToolRun r = Author(std::string("--resources '") + NYXOR_RESOURCE_DIR + "' read-positions-from-scene");
    ASSERT_EQ(r.code, 0) << r.err;
    // The summary goes to the error stream, so standard output holds nothing but the board text
    // and can be compared with the shipped file. No location moved means that scene and file
    // agree.
    EXPECT_NE(r.err.find("0 of 199 locations moved"), std::string::npos) << r.err;
    std::string file = *engine::Resources::ReadFile(std::filesystem::path(NYXOR_RESOURCE_DIR) / "data/SpielPlanHM.txt");
    EXPECT_EQ(r.out + "\n", file);
}

TEST_F(AuthorToolTest, PrintBoardWritesPosterAndTexture) {
    std::string shipped = std::string("--resources '") + NYXOR_RESOURCE_DIR + "'";
    auto png = root_ / "texture.png", pdf = root_ / "poster.pdf";
    ToolRun texture = Author(shipped + " print-board '" + png.string() + "' --texture --width 1024");
    ASSERT_EQ(texture.code, 0) << texture.err;
    std::string bytes = *engine::Resources::ReadFile(png);
    // The checks below read up to byte 23: the signature in the first 8 bytes, the width at 16 and
    // the height at 20.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // PNG stores numbers with the high byte first. Each char is cast to uint8_t before widening,
    // because a signed char of 0x80 or more would otherwise fill the upper bits with ones. The
    // bytes 00 00 04 00 give 4 * 256 = 1024.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(be32(16), 1024u);
    // The board is 100 units wide and 75 high, so a width of 1024 gives 1024 * 75 / 100 = 768.
    EXPECT_EQ(be32(20), 768u) << "as high as the board's proportions ask";

    ToolRun poster = Author(shipped + " print-board '" + pdf.string() + "'");
    ASSERT_EQ(poster.code, 0) << poster.err;
    EXPECT_EQ(engine::Resources::ReadFile(pdf)->substr(0, 5), "%PDF-");

    // The command line is well formed, so an output type that the tool does not write fails with
    // 1, not 2, and must leave no file behind.
    ToolRun wrong = Author(shipped + " print-board '" + (root_ / "board.gif").string() + "'");
    EXPECT_EQ(wrong.code, 1);
    EXPECT_FALSE(std::filesystem::exists(root_ / "board.gif"));
}

// Every export writes through a new temporary file of its own: a link planted where the old
// temporary name was is never written through (its target stays as it was), and what a killed
// export left beside the output is gone after the next one.
TEST_F(AuthorToolTest, ExportsNeverWriteThroughAPlantedTemporaryAndLeaveNoneBehind) {
    const std::string shipped = std::string("--resources '") + NYXOR_RESOURCE_DIR + "'";
    struct Case {
        const char* command;
        const char* out;
        const char* begins;  // what the written file begins with
    };
    // An empty begins matches any content, so the landmarks are checked only for not being empty.
    // The output names all differ, so a link or leftover planted for one case cannot clash with
    // that of another.
    const Case cases[] = {
        {"save-csv", "board.txt", "Ortspunkt"},
        {"save-landmark-csv", "landmarks.txt", ""},
        {"create-xml", "tracking.xml", "<"},
        {"read-positions-from-scene", "positions.txt", "Ortspunkt"},
        {"print-board", "poster.pdf", "%PDF-"},
        {"print-board", "texture.png", "\x89PNG"},
    };
    const std::filesystem::path victim = root_ / "victim.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + std::string(" ") + c.out);
        // Written afresh for each case, so damage from one cannot show up in the next. The unnamed
        // stream closes at the end of the statement, which puts the text on disk before the tool
        // runs.
        std::ofstream(victim) << "keep me";
        const std::filesystem::path out = root_ / c.out;
        std::filesystem::remove(out);
        // The link is planted at the output's name plus ".part". An export that opened that fixed
        // name for writing would follow the link and overwrite the victim.
        std::filesystem::create_symlink(victim, out.string() + ".part");
        std::ofstream(out.string() + ".partAb3dEf") << "left by a killed export";
        std::string extra = std::string(c.out) == "texture.png" ? " --texture --width 256" : "";
        ToolRun r = Author(shipped + " " + c.command + " '" + out.string() + "'" + extra);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(*engine::Resources::ReadFile(victim), "keep me") << "the planted link's target is left alone";
        std::string written = *engine::Resources::ReadFile(out, engine::Resources::Kind::Picture);
        EXPECT_FALSE(written.empty());
        const std::string begins = c.begins;
        EXPECT_EQ(written.substr(0, begins.size()), begins);
        // The search matches the planted link, the killed export's leftover and any temporary of
        // this run, so all of them have to be gone. The victim and the earlier outputs do not
        // contain this name and may stay.
        for (auto& e : std::filesystem::directory_iterator(root_))
            EXPECT_EQ(e.path().filename().string().find(std::string(c.out) + ".part"), std::string::npos)
                << "left behind: " << e.path();
    }
}

}  // namespace
