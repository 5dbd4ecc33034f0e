// Damaged resource files met by the program and by the authoring tool: a board, localisation or
// scene file that is missing, empty, cut off, with a wrong cell or a stray quote. Each is reported
// with its file (and line and cell where there is one); the program goes on with what it could
// read or stops with that message; the authoring tool says the same and exits with 1; neither
// writes over the damaged file.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgramFixture.h"

namespace fs = std::filesystem;

namespace {

// The text with line `n` (1-based) replaced.
std::string WithLine(const std::string& text, int n, const std::string& line) {
    // Steps past n - 1 newlines to the first character of line `n`. The text must hold at least
    // `n` lines: a failed find gives npos, and npos + 1 wraps to 0, so the count would begin again
    // at the top of the text.
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
    // `end` stays on the newline, which is kept from the old text, so the number of lines does not
    // change and reported line numbers after this one still match. A last line without a newline
    // has nothing after it to append.
    size_t end = text.find('\n', start);
    return text.substr(0, start) + line + (end == std::string::npos ? "" : text.substr(end));
}

// The text cut right before the `k`-th (1-based) `c` of line `n`; k = 0 cuts before line `n`.
std::string CutInLine(const std::string& text, int n, char c, int k) {
    // The search for `c` does not stop at the end of line `n`, so that line must hold at least `k`
    // of them, or the cut lands in a later line.
    size_t at = 0;
    for (int i = 1; i < n; ++i) at = text.find('\n', at) + 1;
    // The round steps past a match except on the last one, which leaves `at` on the k-th `c`
    // itself. With k = 2 and a quote, round 0 moves behind the opening quote and round 1 stops on
    // the next one, so the text ends inside the quoted cell. With k = 0 the loop does not run and
    // the text ends with the newline of line n - 1.
    for (int i = 0; i < k; ++i) at = text.find(c, at) + (i + 1 < k ? 1 : 0);
    return text.substr(0, at);
}

// Line `n` (1-based) of the text.
std::string LineOf(const std::string& text, int n) {
    // Same walk and same precondition as in WithLine; the newline is left out, so a caller that
    // appends the line has to add one.
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
    // On a last line without a newline, npos - start is longer than what remains, and substr cuts
    // it down to the end of the text.
    return text.substr(start, text.find('\n', start) - start);
}

// The text with the first `what` replaced by `with`.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    // When `what` does not occur, the text comes back unchanged. A case built on this then has no
    // damage, and shows it by failing on the message it expects.
    size_t at = text.find(what);
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// One row drives both programs over the same damaged file: the game is held to `programSays` and
// `programExit`, the authoring tool to `authorSays` and an exit code of 1. A new row needs no new
// test code.
struct Damage {
    // Shown by SCOPED_TRACE when a check fails, to tell which row it was.
    const char* what;
    const char* file;                                                // under the resource folder
    // Gets the shipped file's text and returns the damaged text. An empty string is therefore a
    // different case from none: the first leaves an empty file, the second no file.
    std::function<std::optional<std::string>(const std::string&)> make;  // none: the file is removed
    const char* programSays;  // in the program's log (after the file's path where it starts with ",")
    int programExit;          // 0: it goes on; 1: it stops with the message
    // Pasted into the tool's command line as it stands, without quotes.
    const char* author;       // the authoring command that reads the file
    const char* authorSays;   // in the tool's messages
};

const Damage kDamages[] = {
    {"board file missing", "data/SpielPlanHM.txt", [](const std::string&) { return std::nullopt; },
     "data/SpielPlanHM: the board import cannot find this file", 0, "import", "data/SpielPlanHM.txt: the file is missing"},
    {"board file empty", "data/SpielPlanHM.txt", [](const std::string&) { return std::string(); },
     ": the board file holds no location", 0, "import", ": the board file holds no location"},
    {"board file cut after its header", "data/SpielPlanHM.txt", [](const std::string& t) { return t.substr(0, t.find('\n')); },
     ": the board file holds no location", 0, "import", ": the board file holds no location"},
    {"board file cut inside a row", "data/SpielPlanHM.txt", [](const std::string& t) { return CutInLine(t, 11, '"', 2); },
     ", line 11, cell 3 (Verbindungen_Bus): missing; a board row has 12 cells", 0, "import",
     ", line 11, cell 3 (Verbindungen_Bus): missing; a board row has 12 cells"},
    {"board row with a wrong cell", "data/SpielPlanHM.txt",
     [](const std::string& t) { return WithLine(t, 5, "4,\"3,5,17,\",,,,-1,False,\"10x73\",\"132\",False,True,True"); },
     ", line 5, cell 8 (PosX): \"10x73\" is not a number", 0, "import", ", line 5, cell 8 (PosX): \"10x73\" is not a number"},
    {"board row with a stray quote", "data/SpielPlanHM.txt",
     [](const std::string& t) { return WithLine(t, 5, "4,\"3,5,17,,,,,-1,False,\"1073\",\"132\",False,True,True"); },
     ", line 5, cell 3 (Verbindungen_Bus): missing; a board row has 12 cells", 0, "import",
     ", line 5, cell 3 (Verbindungen_Bus): missing; a board row has 12 cells"},
    // What the authoring tool rejects, the program reports in the same words as it starts.
    {"board with a location defined twice", "data/SpielPlanHM.txt", [](const std::string& t) { return t + LineOf(t, 6) + "\n"; },
     ", line 201, cell 1 (Ortspunkt): location 5 is defined again (first on line 6)", 0, "import",
     ", line 201, cell 1 (Ortspunkt): location 5 is defined again (first on line 6)"},
    {"board row whose stray quote drops location 1 while links to it remain", "data/SpielPlanHM.txt",
     [](const std::string& t) { return WithLine(t, 2, "\"" + LineOf(t, 2)); },
     ", line 3, cell 2 (Verbindungen_Taxi): the destination 1 is no location of the board.", 0, "import",
     ", line 3, cell 2 (Verbindungen_Taxi): the destination 1 is no location of the board."},
    {"board link cell \"47;\"", "data/SpielPlanHM.txt",
     [](const std::string& t) { return WithLine(t, 2, "1,\"2,13,47;\",,,,-1,True,\"209\",\"131\",False,False,False"); },
     ", line 2, cell 2 (Verbindungen_Taxi): \"47;\" is no location number; the import skips it.", 0, "import",
     ", line 2, cell 2 (Verbindungen_Taxi): \"47;\" is no location number; the import skips it."},
    {"map size 0", "data/MapScales.txt", [](const std::string& t) { return WithLine(t, 2, "MeasureMapSize,0,3000"); },
     ", line 2, cell 2: \"0\" is not a whole number above 0 (the measured map size)", 0, "import",
     ", line 2, cell 2: \"0\" is not a whole number above 0 (the measured map size)"},
    {"map size -75", "data/MapScales.txt", [](const std::string& t) { return WithLine(t, 3, "FinalMapSize,100,-75"); },
     ", line 3, cell 3: \"-75\" is not a whole number above 0 (the final map size)", 0, "import",
     ", line 3, cell 3: \"-75\" is not a whole number above 0 (the final map size)"},
    {"map size NaN", "data/MapScales.txt", [](const std::string& t) { return WithLine(t, 2, "MeasureMapSize,NaN,3000"); },
     ", line 2, cell 2: \"NaN\" is not a whole number above 0 (the measured map size)", 0, "import",
     ", line 2, cell 2: \"NaN\" is not a whole number above 0 (the measured map size)"},
    {"binary landmarks file", "data/Landmarks.txt",
     [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n12,,,\n", 21); },
     ": the file holds a NUL byte at byte 8 and is not read as a board file, which is text.", 0, "import",
     ": the file holds a NUL byte at byte 8 and is not read as a board file, which is text."},

    {"localisation file missing", "data/Loka.txt", [](const std::string&) { return std::nullopt; },
     "data/Loka: the localisation table cannot be read", 0, "import-loka", "there is no data/Loka.txt"},
    {"localisation file empty", "data/Loka.txt", [](const std::string&) { return std::string(); },
     ": the table holds no rows after the header line", 0, "import-loka", ": the table holds no rows after the header line"},
    {"localisation file cut inside a row", "data/Loka.txt", [](const std::string& t) { return CutInLine(t, 4, ';', 3); },
     ", line 4, cell 4 (French): missing; a row holds a key and five texts", 0, "import-loka",
     ", line 4, cell 4 (French): missing; a row holds a key and five texts"},
    {"localisation row with an empty key", "data/Loka.txt", [](const std::string& t) { return WithLine(t, 3, ";Nein;No;Non;Nee;No"); },
     ", line 3, cell 1 (ID): the key is empty", 0, "import-loka", ", line 3, cell 1 (ID): the key is empty"},
    {"localisation row with a stray quote", "data/Loka.txt",
     [](const std::string& t) { return WithLine(t, 3, "$_Menu_No;\"Nein;No;Non;Nee;No"); },
     ", line 3, cell 3 (English): missing; a row holds a key and five texts", 0, "import-loka",
     ", line 3, cell 3 (English): missing; a row holds a key and five texts"},

    {"scene file missing", "scenes/main_board.json", [](const std::string&) { return std::nullopt; },
     "the included scene file \"main_board\" does not exist", 1, "read-positions-from-scene", "no scene named \"main_board\""},
    {"scene file empty", "scenes/main_board.json", [](const std::string&) { return std::string(); },
     ", line 1, column 1: the scene file is not valid JSON", 1, "read-positions-from-scene",
     ", line 1, column 1: the scene file is not valid JSON"},
    {"scene file cut off", "scenes/main_board.json", [](const std::string& t) { return CutInLine(t, 41, '\n', 0); },
     ", line 41, column 1: the scene file is not valid JSON", 1, "read-positions-from-scene",
     ", line 41, column 1: the scene file is not valid JSON"},
    {"scene file with a stray quote", "scenes/main_board.json", [](const std::string& t) { return WithLine(t, 3, "\""); },
     ", line 3, column 2: the scene file is not valid JSON", 1, "read-positions-from-scene",
     ", line 3, column 2: the scene file is not valid JSON"},
    {"scene field with a wrong kind of value", "scenes/main_board.json",
     [](const std::string& t) { return Replaced(t, "\"m_LoadFiles\": [", "\"m_LoadFiles\": 5, \"m_unused\": ["); },
     ": object \"Map\", component Map, field m_LoadFiles: wrong kind of value 5", 0, "read-positions-from-scene",
     ": object \"Map\", component Map, field m_LoadFiles: wrong kind of value 5"},
};

// GoogleTest makes a new fixture object for each test, so the damaged copy of the resources is not
// shared between tests. The cases inside one test do share it, and have to put back or overwrite
// what they changed.
class ResourceFaultsTest : public ProgramFixture {
protected:
    // The copy lies at "resources" in the test's folder, which is why the tests write to it
    // through folder.Write with a "resources/" prefix and pass `resources` to the programs.
    void SetUp() override { resources = CopyResources(); }

    // The authoring tool on the test's resources.
    ProgramRun Author(const std::string& command) {
        // The same file serves every call: the shell's redirection empties it first, and it is
        // read back before the next call can start.
        fs::path err = folder / "author-err.txt";
        // Capture collects standard output only, so the messages go through a file. `command` may
        // carry arguments after its first word, and the caller quotes them where needed. Unlike in
        // Run, `prefix` with its time limit is not put before the tool.
        ProgramRun r = Capture(Quote(NYXOR_AUTHOR) + " --resources " + Quote(resources.string()) + " " + command + " 2>" +
                               Quote(err.string()));
        r.err = TempFolder::Read(err);
        return r;
    }

    // The folder both programs get as --resources; set in SetUp.
    fs::path resources;
};

// For each row: damage one file, run the game, run the tool, then compare the file and restore it.
// The comparison comes after both runs, so it covers a write by either program.
TEST_F(ResourceFaultsTest, EachDamageIsReportedTheProgramGoesOnOrStopsAndTheFileIsLeftAsItIs) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        const fs::path file = resources / d.file;
        // Read from the shipped folder and not from the copy, so a case starts from sound text
        // whatever the case before it left behind.
        const std::string original = TempFolder::Read(fs::path(NYXOR_RESOURCE_DIR) / d.file);
        std::optional<std::string> damaged = d.make(original);
        if (damaged) folder.Write("resources/" + std::string(d.file), *damaged);
        else fs::remove(file);
        const std::string shown = d.programSays[0] == ',' || d.programSays[0] == ':' ? file.string() + d.programSays : d.programSays;
        const std::string authorShown = d.authorSays[0] == ',' || d.authorSays[0] == ':' ? file.string() + d.authorSays : d.authorSays;

        ProgramRun run = Run("get-scene\n", "--resources " + Quote(resources.string()) + " --scene main");
        EXPECT_EQ(run.exitCode, d.programExit) << run.out << run.err;
        // Exactly one log line: a report that is left out fails here, and so does one that is
        // repeated.
        EXPECT_EQ(run.LinesWith(shown), 1) << run.err;
        // The answer to get-scene shows that the game reached the main scene in spite of the
        // damage. For a row that stops the game, the answers are not checked.
        if (d.programExit == 0) EXPECT_EQ(run.out, "ok main\n");

        ProgramRun author = Author(d.author);
        // The tool has to fail on every row, also on those where the game plays on with exit code
        // 0.
        EXPECT_EQ(author.exitCode, 1) << author.out << author.err;
        // Unlike the game, the tool may give the message on more than one line.
        EXPECT_GE(author.LinesWith(authorShown), 1) << author.err;

        if (damaged) EXPECT_EQ(TempFolder::Read(file), *damaged) << "the damaged file is left as it was";
        else EXPECT_FALSE(fs::exists(file)) << "a missing file is not made";
        // Also brings back a file that was removed. Without this the next row would run with two
        // damaged files, and its messages and exit code could come from the wrong one.
        folder.Write("resources/" + std::string(d.file), original);
    }
}

// Reuses the board rows of kDamages, but hands the damaged board to the tool as the path argument
// of its export commands. Each must exit with 1 and leave that file byte for byte as it was.
TEST_F(ResourceFaultsTest, TheBoardExportsRefuseABoardThatDidNotReadAndKeepTheAuthorsFile) {
    for (const Damage& d : kDamages) {
        if (std::string(d.file) != "data/SpielPlanHM.txt") continue;
        SCOPED_TRACE(d.what);
        const fs::path file = resources / d.file;
        const std::string original = TempFolder::Read(fs::path(NYXOR_RESOURCE_DIR) / d.file);
        std::optional<std::string> damaged = d.make(original);
        if (!damaged) continue;  // with no board file there is nothing to write over
        folder.Write("resources/" + std::string(d.file), *damaged);
        // The file is not written anew between the two commands, so the second one relies on the
        // first having left it alone.
        for (const char* command : {"save-csv", "read-positions-from-scene"}) {
            ProgramRun r = Author(std::string(command) + " " + Quote(file.string()));
            EXPECT_EQ(r.exitCode, 1) << command << ": " << r.out << r.err;
            EXPECT_EQ(TempFolder::Read(file), *damaged) << command << " left the author's file as it was";
        }
        folder.Write("resources/" + std::string(d.file), original);
    }
}

// Where the table test looks at messages, this one looks at the values the game ends up with after
// reading damaged map sizes and a damaged board together.
TEST_F(ResourceFaultsTest, ABoardTheToolRejectsPlaysOnWithWhatIsSound) {
    // Map sizes that are no sizes keep the scene's; a link to a location the board lacks is
    // dropped, so the fugitive's options from location 2 by taxi leave out the dropped location 1.
    const std::string scales = TempFolder::Read(fs::path(NYXOR_RESOURCE_DIR) / "data/MapScales.txt");
    const std::string board = TempFolder::Read(fs::path(NYXOR_RESOURCE_DIR) / "data/SpielPlanHM.txt");
    // Both cells of the measured size are bad, but only the first of the final size. The expected
    // answers are still 4000 by 3000 and 100 by 75.
    folder.Write("resources/data/MapScales.txt", WithLine(WithLine(scales, 2, "MeasureMapSize,0,NaN"), 3, "FinalMapSize,-100,75"));
    folder.Write("resources/data/SpielPlanHM.txt", WithLine(board, 2, "\"" + LineOf(board, 2)));
    ProgramRun run = Run("get Map m_v2MeasureMapSize\nget Map m_v2FinalMapSize\nget Map m_Connections\n",
                         "--resources " + Quote(resources.string()) + " --scene main");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // A prefix check, since the third answer is long: the two sizes must come first, in the order
    // of the script's get lines, followed by the start of a list.
    EXPECT_EQ(run.out.rfind("ok [4000.0,3000.0]\nok [100.0,75.0]\nok [", 0), 0u) << run.out.substr(0, 200);
    // The last "ok [" begins the answer about the connections; adding 3 skips "ok " and leaves the
    // JSON list.
    const size_t last = run.out.rfind("ok [");
    // With exceptions turned off, text that does not parse gives a discarded value, which fails
    // the is_array check below instead of throwing.
    auto links = nlohmann::json::parse(run.out.substr(last + 3), nullptr, false);
    ASSERT_TRUE(links.is_array());
    // Keeps the loop below from passing on an empty or nearly empty list: the rest of the board
    // must have been read.
    EXPECT_GT(links.size(), 400u);
    for (const auto& link : links) EXPECT_NE(link.value("m_iTo", 0), 1) << link.dump();
}

// The atlas index with the value after `"field": ` in the entry of `sprite` replaced by `value`;
// an empty sprite name changes the index's own field.
std::string AtlasWith(const std::string& atlas, const std::string& sprite, const std::string& field, const std::string& value) {
    // With no sprite the search starts at the top and takes the first field of that name, so the
    // index's own width, height and scale must stand before any sprite's field of the same name.
    // With a sprite it is not bounded by the entry's end, so the sprite must have the field or a
    // later sprite's is changed.
    const size_t entry = sprite.empty() ? 0 : atlas.find("\"" + sprite + "\": {");
    // The 4 counts the two quotes, the colon and the space: "w" with its quotes, colon and space
    // is 1 + 4 = 5 characters, so `at` lands on the value's first character.
    const size_t at = atlas.find("\"" + field + "\": ", entry) + field.size() + 4;
    // A list is replaced up to and including its closing bracket, because the commas inside a
    // border would end it too early. Another value ends before the next comma or closing brace.
    const size_t end = atlas[at] == '[' ? atlas.find(']', at) + 1 : atlas.find_first_of(",}", at);
    return atlas.substr(0, at) + value + atlas.substr(end);
}

// A damaged atlas index is refused with the reason, naming the sprite where one is at fault: the
// controls are drawn as placeholders and still take taps where they stand.
TEST_F(ResourceFaultsTest, ADamagedAtlasIsRefusedWithItsReasonAndTheControlsStillTakeTaps) {
    // All cases are cut from this one shipped text, so their damages do not add up.
    const std::string atlas = TempFolder::Read(fs::path(NYXOR_RESOURCE_DIR) / "atlas/atlas.json");
    const std::string sprite = "The sprite \"button_primary\" in atlas/atlas.json ";
    const std::string inside = "needs a size above 0 (w and h) and must lie inside the atlas";
    struct Case {
        const char* what;
        std::string damaged;
        std::string says;
    };
    // 1e39 is valid JSON and fits a double, but lies above the largest float, about 3.4e38. The
    // cases on the index's own fields pass an empty sprite name and expect messages that name no
    // sprite.
    const Case cases[] = {
        {"a negative width", AtlasWith(atlas, "button_primary", "w", "-96"), sprite + inside},
        {"a height of 0", AtlasWith(atlas, "button_primary", "h", "0"), sprite + inside},
        {"a sprite reaching out of the atlas", AtlasWith(atlas, "button_primary", "x", "2000"), sprite + inside},
        {"a negative place", AtlasWith(atlas, "button_primary", "y", "-5"), sprite + inside},
        {"an endless width", AtlasWith(atlas, "button_primary", "w", "1e39"), sprite + "needs numbers x, y, w and h"},
        {"a border wider than the sprite", AtlasWith(atlas, "button_primary", "border", "[28, 28, 90, 28]"),
         sprite + "has a border below 0 or wider than the sprite"},
        {"a negative border", AtlasWith(atlas, "button_primary", "border", "[28, -1, 28, 28]"),
         sprite + "has a border below 0 or wider than the sprite"},
        {"an atlas of endless width", AtlasWith(atlas, "", "width", "1e39"),
         "The sprite atlas index atlas/atlas.json needs a positive \"width\" and \"height\""},
        {"an atlas of no height", AtlasWith(atlas, "", "height", "0"),
         "The sprite atlas index atlas/atlas.json needs a positive \"width\" and \"height\""},
        {"a negative scale", AtlasWith(atlas, "", "scale", "-2"),
         "The sprite atlas index atlas/atlas.json has a \"scale\" that is not a positive number"},
        {"an index cut in half", atlas.substr(0, atlas.size() / 2), "The sprite atlas index atlas/atlas.json is not a JSON object"},
    };
    // The buttons before the last step are clicked by name, but OK is tapped by its position,
    // which tests that a placeholder takes taps in the control's place. The point 776, 552 holds
    // for the 1280x720 size given to Run; if the layout moves, both must change together.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole index, so nothing has to be restored between cases.
        folder.Write("resources/atlas/atlas.json", c.damaged);
        // The code pad's OK (a primary button) tapped where it stands on the 1280 x 720 layout.
        ProgramRun run = Run(R"(frames 30
click Main_Players_4to5
frames 30
click Code_9
click Code_0
click Code_7
tap-at 776 552
frames 5
expect-field GUIfunc m_State Repeat
)", "--resources " + Quote(resources.string()) + " --scene main --size 1280x720");
        // The script's answers are not compared here, so the exit code is what tells whether the
        // script went through.
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.LinesWith(c.says), 1) << run.err;
        EXPECT_EQ(TempFolder::Read(resources / "atlas/atlas.json"), c.damaged) << "the index is left as it was";
    }
}

// Separates a file that cannot be loaded, which is reported once, from one that loads with odd
// contents, which must give no such report. In both cases the game has to reach the main scene.
TEST_F(ResourceFaultsTest, TheCreditsShowWhatTheFileHoldsOrSayThatItIsMissing) {
    std::string garbage = "#\x00\x01\xff\xfe+\xc3\n-\xe2\x82\n";
    // In UTF-8 a byte 0x80 can only continue a character, so none of these 300 can start one.
    garbage += std::string(300, '\x80');
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: the file is removed
        int reports;                      // error lines about the credits
    };
    // An empty file counts as loaded and expects 0 reports, unlike a removed one. The byte 0xC3
    // that ends the third text opens a two-byte UTF-8 character whose second byte is not there.
    const Case cases[] = {
        {"missing", std::nullopt, 1},
        {"empty", std::string(), 0},
        {"cut inside a character", std::string("#Credits\n+Spieldesign\nJos\xc3"), 0},
        {"with a stray quote", std::string("#\"Credits\n+\"\n\"\"\"\n"), 0},
        {"binary garbage", garbage, 0},
    };
    const fs::path file = resources / "credits.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text) folder.Write("resources/credits.txt", *c.text);
        else fs::remove(file);
        // Three frames run before the question, so the two answers are "ok" for the frames and "ok
        // main" for the scene.
        ProgramRun run = Run("frames 3\nget-scene\n", "--resources " + Quote(resources.string()) + " --scene main");
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.out, "ok\nok main\n");
        // For the cases with 0 this checks that the message does not appear at all.
        EXPECT_EQ(run.LinesWith("could not load the credits file \"credits\""), c.reports) << run.err;
        if (c.text) EXPECT_EQ(TempFolder::Read(file), *c.text) << "the credits file is left as it was";
        else EXPECT_FALSE(fs::exists(file));
    }
}

}  // namespace

namespace {

// Files that are no regular files, or far too large, in the resources; and damaged fonts. The
// program refuses each at once with a message that names it and goes on (or stops, for a scene
// it cannot do without): none hangs it, fills its memory or crashes it.
TEST_F(ResourceFaultsTest, HostileFilesAreRefusedWithAMessageAndNeitherHangNorCrashTheProgram) {
    struct Case {
        const char* what;
        const char* file;
        // Works on the path and not on the text as in Damage, since a FIFO, a link or a 4 GB file
        // cannot be given as a string of contents.
        void (*make)(const fs::path& file);
        const char* says;  // after the file's path
        int exit;
    };
    // 4ull << 30 is 4,294,967,296 bytes, the 4096.0 MB in the messages at 1024 * 1024 bytes each;
    // a plain int could not hold it. Opening a FIFO to read normally waits for a writer, and
    // /dev/zero never ends, so a program that simply read them would hang or fill its memory. The
    // text ": its table" is only the start of the font message.
    const Case cases[] = {
        {"a FIFO as the background sound", "sounds/Background.ogg", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); },
         ": a FIFO is not read as a sound", 0},
        {"the localisation table linked to an endless device", "data/Loka.txt",
         [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, ": a character device is not read as a text file", 0},
        {"a 4 GB localisation table", "data/Loka.txt", [](const fs::path& f) { fs::resize_file(f, 4ull << 30); },
         ": the file holds 4096.0 MB, more than the 8.0 MB read as a text file", 0},
        {"a 4 GB board file", "data/SpielPlanHM.txt", [](const fs::path& f) { fs::resize_file(f, 4ull << 30); },
         ": the file holds 4096.0 MB, more than the 8.0 MB read as a board file", 0},
        {"a FIFO as a scene file", "scenes/main_board.json", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); },
         ": a FIFO is not read as a scene file", 1},
        {"the default font cut to 2,000 bytes", "fonts/DejaVuSans.ttf", [](const fs::path& f) { fs::resize_file(f, 2000); },
         ": its table", 0},
        {"the default font with its table offsets past its end", "fonts/DejaVuSans.ttf",
         [](const fs::path& f) {
             std::string font = TempFolder::Read(f);
             // Bytes 4 and 5 of a TrueType file hold the number of tables, high byte first. The
             // casts keep a byte of 0x80 or more from turning negative where char is signed.
             for (size_t i = 0, n = (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]); i < n; ++i)
                 font[12 + 16 * i + 8] = '\x7f';
             // The temporary stream is closed at the end of this statement, so the font is fully
             // written before the program starts.
             std::ofstream(f, std::ios::binary | std::ios::trunc) << font;
         }, ": its table", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = resources / c.file;
        const std::string original = TempFolder::Read(fs::path(NYXOR_RESOURCE_DIR) / c.file);
        fs::remove(file);
        folder.Write("resources/" + std::string(c.file), original);
        // mkfifo and create_symlink fail when the path exists, while the resizing and font cases
        // need the file there. The choice is made by the words "linked" and "FIFO" in `what`, so a
        // new case of either kind must use that word in its description.
        if (std::string(c.what).find("linked") != std::string::npos || std::string(c.what).find("FIFO") != std::string::npos)
            fs::remove(file);
        c.make(file);

        ProgramRun run = Run("frames 3\nget-scene\n", "--resources " + Quote(resources.string()) + " --scene main");
        // A hang also ends here: the "timeout 120" that Run puts before the program stops it and
        // exits with 124, which matches neither 0 nor 1.
        EXPECT_EQ(run.exitCode, c.exit) << run.out << run.err;
        EXPECT_EQ(run.LinesWith(file.string() + c.says), 1) << run.err;
        if (c.exit == 0) EXPECT_EQ(run.out, "ok\nok main\n");

        // The file must go before it is written again: a write would otherwise follow the link to
        // the device, or wait on the FIFO for a reader.
        fs::remove(file);
        folder.Write("resources/" + std::string(c.file), original);
    }
}

}  // namespace
