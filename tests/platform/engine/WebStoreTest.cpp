// The settings store of the browser build, run under node, where it keeps its items in a file.
#include <cmath>
#include <filesystem>
#include <limits>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "platform/engine/KeptRecords.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

using engine::Prefs;

namespace {

class WebStoreTest : public EngineFixture {
protected:
    // The store is closed here, before the folder member is destroyed and its files are removed.
    void TearDown() override { Prefs::Close(); }
    TempFolder folder;
};

TEST_F(WebStoreTest, EveryKindOfValueIsKeptAcrossARestart) {
    const auto file = folder / "store.json";
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetInt("Games", 3);
    Prefs::SetInt("Low", std::numeric_limits<int>::min());
    // 0.1 has no exact binary form, so the stored text must carry enough digits to give back the
    // very same float, as the exact comparison below demands.
    Prefs::SetFloat("Volume", 0.1f);
    Prefs::SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
    // The quotes and the line break need escaping in JSON and the ë takes more than one byte, so a
    // slip in writing or reading would change the text.
    Prefs::SetString("Name", "Zoë; \"quoted\"\nsecond line");
    Prefs::SetString("Empty", "");
    Prefs::SetInt("Gone", 1);
    Prefs::DeleteKey("Gone");
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("Games")) << "after Close the empty in-memory store serves";

    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("Games"), 3);
    EXPECT_EQ(Prefs::GetInt("Low"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.1f);
    // NaN is not equal even to itself, so it needs isnan. The default of 2 would show up if the
    // item had been lost.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("Broken", 2)));
    EXPECT_EQ(Prefs::GetString("Name"), "Zoë; \"quoted\"\nsecond line");
    EXPECT_EQ(Prefs::KindOf("Empty"), Prefs::Kind::String);
    EXPECT_FALSE(Prefs::HasKey("Gone"));
    // A key read as another kind gives the default, as the desktop store does.
    EXPECT_EQ(Prefs::GetInt("Name", 7), 7);
    EXPECT_EQ(Prefs::GetString("Games", "none"), "none");
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Volume"));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_FALSE(Prefs::HasKey("Games")) << "DeleteAll is kept too";
}

TEST_F(WebStoreTest, ADamagedStoreIsMovedAsideAndReported) {
    const auto file = folder / "store.json";
    folder.Write("store.json", "{not json");
    // The capture must exist before Open, which is where the damage is noticed and reported.
    engine::LogCapture log;
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "was damaged"));
    EXPECT_FALSE(Prefs::HasKey("anything"));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().rfind("store.json.damaged-", 0) == 0) {
            ++aside;
            EXPECT_EQ(TempFolder::Read(entry.path()), "{not json") << "the damaged file is kept as it was";
        }
    EXPECT_EQ(aside, 1);
    Prefs::SetInt("Games", 1);
    EXPECT_EQ(Prefs::GetInt("Games"), 1);
}

TEST_F(WebStoreTest, ItemsThisAppDidNotWriteReadAsMissingAndAreReportedOnce) {
    // An item is stored as a letter for its kind, a colon and the value, so "i:5" is the int 5.
    // "x:1" has an unknown kind. "i:12abc" and "f:loud" have a known kind but no proper number, so
    // they give the caller's default; the 12 is not taken from the first.
    folder.Write("store.json", R"({"Games":"x:1","Count":"i:12abc","Volume":"f:loud","Ok":"i:5"})");
    engine::LogCapture log;
    ASSERT_TRUE(Prefs::Open(folder / "store.json"));
    EXPECT_EQ(Prefs::KindOf("Games"), Prefs::Kind::None);
    EXPECT_EQ(Prefs::GetInt("Games", 4), 4);
    EXPECT_EQ(Prefs::GetInt("Count", 4), 4);
    EXPECT_EQ(Prefs::GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetInt("Ok"), 5);
    // Games is asked for twice above but warned about once, and the two items with bad numbers add
    // no warning of their own.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "the foreign item once, however often it is read";
}

TEST_F(WebStoreTest, WithoutANameTheSettingsLastOnlyThisRun) {
    engine::LogCapture log;
    // Open fails, yet the store goes on working in memory, so callers can set and get values
    // without looking at the result. IsOpen tells the two states apart.
    EXPECT_FALSE(Prefs::Open(""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept in memory"));
    Prefs::SetInt("Games", 2);
    EXPECT_EQ(Prefs::GetInt("Games"), 2);
    EXPECT_FALSE(Prefs::IsOpen());
}

// A counted removal that a killed program left half done is finished at the next start and counted
// once, wherever it stopped: before the count was raised, or after it.
TEST_F(WebStoreTest, AHalfDoneCountedRemovalIsFinishedOnceAtOpen) {
    // The note holds the count to arrive at, 3, and not a step to add. Carrying it out turns 2
    // into 3 and leaves 3 as it is, so it does not matter on which side of the raise the program
    // stopped.
    const std::string journal = R"("#journal/remove":"{\"name\":\"game\",\"count\":\"Quits\",\"value\":3}")";
    const std::string record = R"("#kept/game":"{\"schema\":1}")";
    for (const char* quits : {"i:2", "i:3"}) {
        SCOPED_TRACE(quits);
        folder.Write("store.json", "{" + journal + "," + record + R"(,"Quits":")" + quits + "\"}");
        ASSERT_TRUE(Prefs::Open(folder / "store.json"));
        EXPECT_EQ(Prefs::GetInt("Quits"), 3);
        EXPECT_TRUE(engine::KeptRecords::Names().empty());
        Prefs::Close();
        // A second start shows that the note was removed as well and that nothing is counted
        // again.
        ASSERT_TRUE(Prefs::Open(folder / "store.json"));
        EXPECT_EQ(Prefs::GetInt("Quits"), 3) << "the note is gone once it is carried out";
        Prefs::Close();
    }
}

TEST_F(WebStoreTest, ARecordThisAppDidNotWriteFailsToReadAndCanBeSetAside) {
    // The first record is valid JSON with a text where the other test has a number for the schema;
    // the second is not JSON at all. Both must fail to read.
    folder.Write("store.json", R"({"#kept/game":"{\"schema\":\"one\"}","#kept/other":"not json"})");
    ASSERT_TRUE(Prefs::Open(folder / "store.json"));
    for (const char* name : {"game", "other"}) {
        auto read = engine::KeptRecords::Read(name);
        EXPECT_FALSE(read) << name;
        auto aside = engine::KeptRecords::SetAside(name);
        ASSERT_TRUE(aside) << aside.error();
    }
    // Setting aside renames and does not delete: there are still two records, but the old key is
    // free again.
    EXPECT_EQ(engine::KeptRecords::Names().size(), 2u);
    EXPECT_FALSE(Prefs::HasKey("#kept/game"));
}

}  // namespace
