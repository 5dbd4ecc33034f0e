// The localisation table: cutting the file into rows, reporting short rows and empty keys, and
// looking keys up with their parameters.
#include <gtest/gtest.h>

#include "LokaFixture.h"

namespace {

// Follows the localisation table from its raw text to the text a label shows. ImportLoka cuts the
// text into the rows of m_Loka and returns the problems it found; GetText and LocaThis then search
// those rows using the board's activeLanguage. Faulty rows are imported as well, so lookups have
// to cope with short rows and empty keys, and they answer with the key itself when there is no
// text. MakeMap gives a board that already holds a table, while the tests of file loading call
// ImportLoka or LoadPrefs themselves.
struct CutCase {
    const char* name;
    const char* line;  // one row after the header
    std::vector<std::string> cells;
};

class LokaCutTest : public LokaFixture, public ::testing::WithParamInterface<CutCase> {};

TEST_P(LokaCutTest, RowHoldsKeyAndTexts) {
    Map* map = MakeMap(std::string("ID;German;English;French;Dutch;Italian\n") + GetParam().line);
    ASSERT_EQ(map->m_Loka.size(), 1u);
    // The key goes in front of the texts, so one comparison checks the number, the order and the
    // content of the cells.
    std::vector<std::string> cells{map->m_Loka[0].m_ID};
    cells.insert(cells.end(), map->m_Loka[0].m_Languages.begin(), map->m_Loka[0].m_Languages.end());
    EXPECT_EQ(cells, GetParam().cells);
}

// In the paired quotes case the outer quotes are dropped and each doubled quote inside gives one,
// so the cell reads say "hi". A quote also shields a separator: "eins; zwei" stays one text. An
// empty line still gives a row, with an empty key and no texts.
INSTANTIATE_TEST_SUITE_P(
    Cutter, LokaCutTest,
    ::testing::Values(
        CutCase{"Plain", "$_K;de;en;fr;nl;it", {"$_K", "de", "en", "fr", "nl", "it"}},
        CutCase{"QuotedSeparatorStaysInOneText", "$_K;\"eins; zwei\";one;fr;nl;it",
                {"$_K", "eins; zwei", "one", "fr", "nl", "it"}},
        CutCase{"PairedQuotesGiveOneQuote", "$_K;\"say \"\"hi\"\"\";en;fr;nl;it",
                {"$_K", "say \"hi\"", "en", "fr", "nl", "it"}},
        // CR LF ends a line as LF does (a file saved on another system reads the same).
        CutCase{"CarriageReturnEndsTheLineAsLineFeedDoes", "$_K;de;en;fr;nl;it\r", {"$_K", "de", "en", "fr", "nl", "it"}},
        CutCase{"CarriageReturnInsideATextStays", "$_K;de;e\rn;fr;nl;it", {"$_K", "de", "e\rn", "fr", "nl", "it"}},
        CutCase{"BlanksAreKept", " $_K ; de;en;fr;nl;it ", {" $_K ", " de", "en", "fr", "nl", "it "}},
        CutCase{"FurtherTextsAreStored", "$_K;de;en;fr;nl;it;extra", {"$_K", "de", "en", "fr", "nl", "it", "extra"}},
        CutCase{"EmptyLineIsARowWithoutTexts", "", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LokaFixture, EveryLineAfterTheHeaderIsARowInFileOrder) {
    // kThreeRows has no line end after its last row, so the added one opens an empty fourth line.
    Map* map = MakeMap(std::string(kThreeRows) + "\n");
    ASSERT_EQ(map->m_Loka.size(), 4u);
    EXPECT_EQ(map->m_Loka[0].m_ID, "$_Menu_Yes");
    EXPECT_EQ(map->m_Loka[2].m_ID, "$_Pair");
    EXPECT_EQ(map->m_Loka[3].m_ID, "");  // the empty last line
}

TEST_F(LokaFixture, ImportReplacesTheTable) {
    Map* map = MakeMap();
    (void)map->ImportLoka("ID;German;English;French;Dutch;Italian\n$_Only;a;b;c;d;e");
    // The board held three rows before; appending would have given four.
    ASSERT_EQ(map->m_Loka.size(), 1u);
    EXPECT_EQ(map->m_Loka[0].m_ID, "$_Only");
}

// One faulty or sound text and the exact report expected for it.
struct ProblemCase {
    const char* name;
    const char* rows;     // after the header
    const char* report;   // the whole failure, "" when the rows are sound
    // Counts the faulty rows too, since a problem is reported but does not keep its row out.
    size_t imported;      // rows in the table afterwards
};

class LokaProblemTest : public LokaFixture, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(LokaProblemTest, ReportsFileLineAndCellAndImportsEveryRow) {
    Map* map = MakeMap();
    // The rows are passed in as text, and the second argument is merely the name that the reports
    // print.
    auto r = map->ImportLoka(std::string("ID;German;English;French;Dutch;Italian\n") + GetParam().rows, "t/Loka.txt");
    // The report must be empty on success, so it is compared for sound rows as well.
    EXPECT_EQ(r.error(), GetParam().report);
    EXPECT_EQ(r.ok(), std::string(GetParam().report).empty());
    EXPECT_EQ(map->m_Loka.size(), GetParam().imported);
}

INSTANTIATE_TEST_SUITE_P(
    Import, LokaProblemTest,
    ::testing::Values(
        ProblemCase{"Sound", "$_A;a;b;c;d;e\n$_B;a;b;c;d;e", "", 2},
        ProblemCase{"ShortRowNamesFirstMissingCell", "$_A;a;b;c;d;e\n$_B;a;b;c",
                    "t/Loka.txt, line 3, cell 5 (Dutch): missing; a row holds a key and five texts separated by \";\" "
                    "(German, English, French, Dutch, Italian)",
                    2},
        ProblemCase{"KeyWithoutTexts", "$_A",
                    "t/Loka.txt, line 2, cell 2 (German): missing; a row holds a key and five texts separated by \";\" "
                    "(German, English, French, Dutch, Italian)",
                    1},
        ProblemCase{"EmptyKey", ";a;b;c;d;e",
                    "t/Loka.txt, line 2, cell 1 (ID): the key is empty; the row's texts can never be looked up", 1},
        ProblemCase{"EmptyLines", "$_A;a;b;c;d;e\n\n$_B;a;b;c;d;e\n",
                    "t/Loka.txt, line 3, cell 1 (ID): empty line; it gives a row with an empty key and no texts\n"
                    "t/Loka.txt, line 5, cell 1 (ID): empty line; it gives a row with an empty key and no texts",
                    4},
        ProblemCase{"QuotedSeparatorDoesNotCount", "$_A;\"a;b;c;d\";e", 
                    "t/Loka.txt, line 2, cell 4 (French): missing; a row holds a key and five texts separated by \";\" "
                    "(German, English, French, Dutch, Italian)",
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

// A value as a label holds it, and what must be shown for it in the given language.
struct LookupCase {
    const char* name;
    Loka::Language language;
    const char* value;
    const char* shown;
};

class LocaThisTest : public LokaFixture, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LocaThisTest, ResolvesKeysAndParameters) {
    // Without a start language the board neither picks nor stores one, and the case sets its own
    // on the next line.
    Map* map = MakeMap(kThreeRows, [](Map& m) { m.setStartLanguage = false; });
    map->activeLanguage = GetParam().language;
    EXPECT_EQ(map->LocaThis(GetParam().value), GetParam().shown);
}

using L = Loka::Language;
// Values follow "//", are separated by ";" and fill the markers in order. "$_Pair//7;" gives "7"
// and an empty second value, so "a $%0 b $%1 c" becomes "a 7 b  c" with two blanks. With the
// values "$%1" and "z" the first step gives "a $%1 b $%1 c", and the second then fills both
// markers: "a z b z c".
INSTANTIATE_TEST_SUITE_P(
    Lookup, LocaThisTest,
    ::testing::Values(
        LookupCase{"KeyInEnglish", L::English, "$_Menu_Yes", "Yes"},
        LookupCase{"KeyInItalian", L::Italian, "$_Menu_Yes", "S\xC3\xAC"},
        LookupCase{"KeysAreCaseSensitive", L::English, "$_menu_yes", "$_menu_yes"},
        LookupCase{"UnknownKeyShowsItself", L::English, "$_Nope", "$_Nope"},
        LookupCase{"ConsoleLineShowsItself", L::English, "$:> 100 % Done", "$:> 100 % Done"},
        LookupCase{"TextWithoutDollarIsUnchangedEvenWithMarks", L::English, "Menu//Yes;", "Menu//Yes;"},
        LookupCase{"EmptyText", L::English, "", ""},
        LookupCase{"HourFillsMarkerZero", L::English, "$_Nyxor_ShowYourSelf//08:00;", "Show yourself at 08:00!"},
        LookupCase{"HourInGerman", L::German, "$_Nyxor_ShowYourSelf//08:00;", "Zeig dich um 08:00!"},
        LookupCase{"TrailingSeparatorGivesEmptyLastValue", L::English, "$_Pair//7;", "a 7 b  c"},
        LookupCase{"TwoValues", L::English, "$_Pair//x;y;", "a x b y c"},
        LookupCase{"ValuesAreNotLookedUp", L::English, "$_Pair//$_Menu_Yes;;", "a $_Menu_Yes b  c"},
        LookupCase{"ReplacementsWorkOnTheGrowingText", L::English, "$_Pair//$%1;z;", "a z b z c"},
        LookupCase{"EmptyPiecesAreDropped", L::English, "$_Pair////x;y;", "a x b y c"},
        LookupCase{"FurtherPiecesAreIgnored", L::English, "$_Pair//x;y;//w;", "a x b y c"},
        LookupCase{"MarkWithNothingAfterShowsTheText", L::English, "$_Menu_Yes//", "Yes"},
        LookupCase{"UnknownKeyWithValuesShowsTheKey", L::English, "$_Nope//3;", "$_Nope"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LokaFixture, FirstRowOfADuplicateKeyWins) {
    // The added line starts with a line end because kThreeRows closes without one; otherwise it
    // would continue the $_Pair row.
    Map* map = MakeMap(std::string(kThreeRows) + "\n$_Menu_Yes;J;Y;O;J;S", [](Map& m) { m.setStartLanguage = false; });
    map->activeLanguage = Loka::Language::English;
    EXPECT_EQ(map->GetText("$_Menu_Yes"), "Yes");
}

// The row has a German text and nothing more, so German finds it while Italian, the fifth
// language, lies past the end of the row and must give the key.
TEST_F(LokaFixture, ShortRowAndEmptyKeyNeverCrashALookup) {
    Map* map = MakeMap("ID;German;English;French;Dutch;Italian\n$_Short;nur deutsch\n", [](Map& m) {
        m.setStartLanguage = false;
    });
    map->activeLanguage = Loka::Language::German;
    EXPECT_EQ(map->GetText("$_Short"), "nur deutsch");
    map->activeLanguage = Loka::Language::Italian;
    EXPECT_EQ(map->GetText("$_Short"), "$_Short");
    EXPECT_EQ(map->GetText(""), "");  // the empty last line's row: no texts
    // There are five languages, so 9 lies outside every row, and the lookup must fall back to the
    // key here too.
    map->activeLanguage = static_cast<Loka::Language>(9);  // a damaged scene value
    EXPECT_EQ(map->LocaThis("$_Short"), "$_Short");
}

TEST_F(LokaFixture, MissingFileKeepsTheTableAndSaysWhere) {
    Map* map = MakeMap();
    // The folder is changed after the board has its three rows, so the import has something to
    // lose. A file that cannot be read leaves the table as it was, whereas a text with faulty rows
    // replaces it.
    engine::Resources::SetRoot(std::filesystem::temp_directory_path() / "nyxor-no-such-folder");
    map->ImportLoka();
    EXPECT_EQ(map->m_Loka.size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "data/Loka: the localisation table cannot be read"));
}

TEST_F(LokaFixture, ShippedTableImportsWithoutProblems) {
    engine::SceneObject* holder = engine::SceneObject::Create("Map");
    holder->SetActive(false);
    Map* map = holder->AddComponent<Map>();
    map->ImportLoka();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // A lower bound, not the exact size: it catches a table that was cut short but lets rows be
    // added or removed.
    EXPECT_GT(map->m_Loka.size(), 200u);
}

}  // namespace

namespace {

TEST_F(LokaFixture, BoardImportReadsTheTableWhenItIsAmongTheFiles) {
    UseSceneFolder();
    engine::SceneObject* holder = engine::SceneObject::Create("Map");
    holder->SetActive(false);
    Map* map = holder->AddComponent<Map>();
    // The entry is the table's bare name, without folder or extension; LoadPrefs imports the table
    // because it is listed here.
    map->m_LoadFiles = {"Loka"};
    EXPECT_TRUE(map->LoadPrefs());
    ASSERT_EQ(map->m_Loka.size(), 3u);
    EXPECT_EQ(map->m_Loka[1].m_ID, "$_Nyxor_ShowYourSelf");
}

TEST_F(LokaFixture, BoardImportPassesTheTablesProblemsOn) {
    UseSceneFolder();
    // Written over the sound table that UseSceneFolder has just made, so this must come after that
    // call. "$_A;a;b" has three cells, which makes cell 4, French, the first missing one.
    std::ofstream(engine::Resources::Root() / "data/Loka.txt") << "ID;German;English;French;Dutch;Italian\n$_A;a;b";
    engine::SceneObject* holder = engine::SceneObject::Create("Map");
    holder->SetActive(false);
    Map* map = holder->AddComponent<Map>();
    map->m_LoadFiles = {"Loka"};
    auto r = map->LoadPrefs();
    // Searched for as a part of the error, so the test does not depend on how the path before the
    // file name is written.
    EXPECT_NE(r.error().find("Loka.txt, line 2, cell 4 (French): missing"), std::string::npos) << r.error();
    // The short row is in the table even though LoadPrefs reports it.
    EXPECT_EQ(map->m_Loka.size(), 1u);
}

}  // namespace
