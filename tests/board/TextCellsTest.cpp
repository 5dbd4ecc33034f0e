// The line cutter shared by the board files (",") and the localisation file (";"), and the
// readers of numbers and flags.
#include <gtest/gtest.h>

#include <cmath>

#include "board/Map.h"
#include "board/TextCells.h"

namespace {

// Checks the cutting of text into lines and cells, the readers of numbers and flags, and the
// writers that must undo them. Most of the checks are tables of input and expected result. Failed
// reads are tested with a preset value that must survive, and the writers are tested by reading
// their output back, so a change to the cutter's quote rules also affects what the cell writer has
// to produce.
struct CutCase {
    const char* line;
    char separator;
    std::vector<std::string> cells;
};

class CutLineTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutLineTest, CutsAtSeparatorsOutsideQuotes) {
    const CutCase& c = GetParam();
    EXPECT_EQ(TextCells::CutLine(c.line, c.separator), c.cells) << "line: " << c.line;
}

// The rule for doubled quotes matters most: in \"a\"\",b the first quote opens, the pair copies
// one quote and ends the quoting, so the comma then cuts. In \"a\"\"b\" the b is already outside
// and the last quote merely opens an empty quotation at the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Table, CutLineTest,
    ::testing::Values(CutCase{"a,b,c", ',', {"a", "b", "c"}},
                      CutCase{"", ',', {""}},                       // an empty line is one empty cell
                      CutCase{"a,", ',', {"a", ""}},                // a trailing separator gives a last empty cell
                      CutCase{"\"13,23,\",x", ',', {"13,23,", "x"}}, // a separator inside quotes is copied
                      CutCase{"\"a\"\"b\"", ',', {"a\"b"}},         // a doubled quote copies one quote
                      CutCase{"\"a\"\",b", ',', {"a\"", "b"}},      // ...and leaves the state outside quotes
                      CutCase{"a\"b,c\"d", ',', {"ab,cd"}},         // quotes toggle anywhere in a cell
                      CutCase{"a,b\r", ',', {"a", "b\r"}},          // a carriage return stays in the last cell
                      CutCase{"$_K;\"x;y\";z", ';', {"$_K", "x;y", "z"}},
                      CutCase{"a,b;c", ';', {"a,b", "c"}}));

TEST(TextCellsLines, CutAtLineFeedsOnlyAndKeepTheEmptyLastLine) {
    // SplitLines drops the carriage return that CutLine would keep in the last cell, even on a
    // last line without a line feed, as the next check shows.
    EXPECT_EQ(TextCells::SplitLines("h\r\n1\n"), (std::vector<std::string>{"h", "1", ""}));
    EXPECT_EQ(TextCells::SplitLines("a,\r\nb,\r"), (std::vector<std::string>{"a,", "b,"})) << "an empty last cell stays empty";
    EXPECT_EQ(TextCells::SplitLines("only"), (std::vector<std::string>{"only"}));
    // The header is left out; the empty line after the last line feed is a row of one empty cell.
    TextRows rows = Map::SepearteValues(TextCells::SplitLines("ID,Name\n1,A\n"), ',');
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (TextRow{"1", "A"}));
    // Code that walks the rows therefore has to expect a row with a single empty cell.
    EXPECT_EQ(rows[1], (TextRow{""}));
    EXPECT_TRUE(Map::SepearteValues({"header only"}, ',').empty());
    EXPECT_EQ(TextCells::LineOfRow(0), 2);
}

struct IntCase {
    const char* cell;
    bool reads;
    int32_t value;
};

TEST(TextCellsReaders, Integers) {
    // Surrounding blanks and a carriage return are ignored, but the rest of the cell must be a
    // number in full. 2147483648 is one above the largest int32_t and is refused, not wrapped,
    // while the smallest value still reads.
    const IntCase cases[] = {{"12", true, 12},      {" -3 ", true, -3},      {"+4", true, 4},
                             {"7\r", true, 7},      {"1.5", false, 0},       {"", false, 0},
                             {" ", false, 0},       {"abc", false, 0},       {"12a", false, 0},
                             {"-", false, 0},       {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN}};
    for (const IntCase& c : cases) {
        // 99 is not the value of any case, so an accidental write of 0 on failure would be
        // noticed.
        int32_t v = 99;
        EXPECT_EQ(TextCells::ReadInt(c.cell, v), c.reads) << "\"" << c.cell << "\"";
        if (c.reads) {
            EXPECT_EQ(v, c.value) << "\"" << c.cell << "\"";
        } else {
            EXPECT_EQ(v, 99) << "a failed read leaves the value: \"" << c.cell << "\"";
        }
    }
}

TEST(TextCellsReaders, FlagsInAnyLetterCase) {
    // An expected -1 stands for a cell that must be refused; digits such as 1 do not count as
    // flags.
    const std::pair<const char*, int> cases[] = {{"True", 1}, {"false", 0}, {"TRUE", 1},  {" False\r", 0},
                                                 {"yes", -1}, {"", -1},     {"1", -1},    {"Truee", -1}};
    for (auto [cell, expected] : cases) {
        bool v = false;
        bool reads = TextCells::ReadFlag(cell, v);
        EXPECT_EQ(reads, expected != -1) << "\"" << cell << "\"";
        if (reads) {
            EXPECT_EQ(v, expected == 1) << "\"" << cell << "\"";
        }
    }
}

TEST(TextCellsReaders, DecimalsWithCommaOrPoint) {
    const std::pair<const char*, float> good[] = {{"1,5", 1.5f}, {"2.25", 2.25f}, {" 3 ", 3.0f},
                                                  {"-0,5", -0.5f}, {"1e2", 100.0f}, {",5", 0.5f}};
    for (auto [cell, expected] : good) {
        float v = 0;
        ASSERT_TRUE(TextCells::ReadFloat(cell, v)) << "\"" << cell << "\"";
        EXPECT_FLOAT_EQ(v, expected) << "\"" << cell << "\"";
    }
    // A cell may hold one decimal sign, so 1,000.5 is refused instead of being read with a
    // thousands separator. The words inf and nan are refused too, although common number parsers
    // accept them.
    for (const char* bad : {"", "abc", "1,000.5", "inf", "nan", "1,5x", "--1"}) {
        float v = 7;
        EXPECT_FALSE(TextCells::ReadFloat(bad, v)) << "\"" << bad << "\"";
        EXPECT_EQ(v, 7);
    }
}

TEST(TextCellsWriters, FloatsWithDecimalCommaReadBackExactly) {
    EXPECT_EQ(TextCells::WriteFloat(1.5f), "1,5");
    EXPECT_EQ(TextCells::WriteFloat(209.0f), "209");
    EXPECT_EQ(TextCells::WriteFloat(-2.25f), "-2,25");
    for (float x : {0.1f, 1234.567f, 3849.0f, 1e-3f, 0.0f}) {
        float back = -1;
        ASSERT_TRUE(TextCells::ReadFloat(TextCells::WriteFloat(x), back)) << x;
        // Exact equality means enough digits must be written to identify the float, even for 0.1,
        // which has no exact binary form.
        EXPECT_EQ(back, x);
    }
}

}  // namespace

namespace {

TEST(TextCellsWriters, AnyCellTextCutsBackToItself) {
    // Plain doubling of quotes is not enough for this cutter. A\"B,C written as \"A\"\"B,C\" would
    // leave the quoting after the pair, so the comma would cut the cell and the closing quote
    // would open a quotation that swallows the next separator.
    const char* const texts[] = {"Old Mill", "Mill, the \"Old\" One", "A\"B,C", "AB\"", "\"A", "\"", "\"\"",
                                 "\"A\"",   "a,b",                     ",",      "",    "x;y", "\"\",\"\""};
    for (const char* t : texts) {
        for (char sep : {',', ';'}) {
            // The second cell proves that the written text ends outside quotes; otherwise the
            // separator would be copied and \"next\" would join the first cell.
            std::string line = TextCells::WriteCell(t, sep) + sep + "next";
            EXPECT_EQ(TextCells::CutLine(line, sep), (TextRow{t, "next"})) << "text: " << t << "  written: " << line;
        }
    }
    EXPECT_EQ(TextCells::WriteCell("Old Mill", ','), "Old Mill") << "plain text is written as it is";
}

}  // namespace
