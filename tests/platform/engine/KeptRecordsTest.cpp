// The kept records beside the settings, on the store of this build (SQLite on the desktop, the
// browser's store in the web build): the same calls give the same answers on both.
#include "platform/engine/KeptRecords.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "platform/engine/Prefs.h"

using engine::KeptRecord;
using engine::KeptRecords;
using engine::Prefs;

namespace {

class KeptRecordsTest : public EngineFixture {
protected:
    // Closes the store while the folder it lies in still exists: the folder is a member and goes
    // only when the fixture is destroyed, after TearDown.
    void TearDown() override {
        Prefs::Close();
        EngineFixture::TearDown();
    }
    // Fills each field with something other than its default, so a field lost on the way shows up
    // in ExpectSame.
    static KeptRecord Sample() {
        KeptRecord r;
        r.schema = 3;
        r.boardHash = "b0a4";
        r.difficulty = "normal";
        r.seed = -(int64_t(1) << 40) - 7;  // more than 32 bits, and negative
        // In a raw string the backslashes stay as written, so the text holds escaped quotes and a
        // written-out \n beside a letter outside ASCII. It has to come back unchanged.
        r.state = R"({"hour":14,"note":"Zoë \"quoted\"\nnext line"})";
        r.secretHash = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA";
        return r;
    }
    // Compares field by field, so a failure names the field. A field added to KeptRecord needs a
    // line here and a value in Sample, or its loss goes unnoticed.
    static void ExpectSame(const KeptRecord& a, const KeptRecord& b) {
        EXPECT_EQ(a.schema, b.schema);
        EXPECT_EQ(a.boardHash, b.boardHash);
        EXPECT_EQ(a.difficulty, b.difficulty);
        EXPECT_EQ(a.seed, b.seed);
        EXPECT_EQ(a.state, b.state);
        EXPECT_EQ(a.secretHash, b.secretHash);
    }
    TempFolder folder;
};

TEST_F(KeptRecordsTest, ARecordIsKeptAcrossARestartAndReplacedWhole) {
    const auto store = folder / "store";
    ASSERT_TRUE(Prefs::Open(store));
    ASSERT_TRUE(KeptRecords::Write("game", Sample()));
    Prefs::SetInt("Games", 4);
    // Closing and opening again makes the read come from the store and not from anything still in
    // memory.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(store));
    auto read = KeptRecords::Read("game");
    // The answer has two layers: the outer one says whether reading worked, the inner one whether
    // there is a record.
    ASSERT_TRUE(read) << read.error();
    ASSERT_TRUE(read->has_value());
    ExpectSame(**read, Sample());

    // Only the state is set. Comparing all fields then shows that Write replaces the old record
    // and does not merge the new one into it.
    KeptRecord other;
    other.state = "{}";
    ASSERT_TRUE(KeptRecords::Write("game", other));
    read = KeptRecords::Read("game");
    ASSERT_TRUE(read && read->has_value());
    ExpectSame(**read, other);
    EXPECT_EQ(KeptRecords::Names(), std::vector<std::string>{"game"}) << "the settings are no records";
}

TEST_F(KeptRecordsTest, AMissingRecordIsNoneAndRemovingItIsNoFault) {
    auto read = KeptRecords::Read("game");
    // A missing record is a successful read with nothing in it, so callers can tell it from a
    // failed one.
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->has_value());
    EXPECT_TRUE(KeptRecords::Remove("game"));
    EXPECT_FALSE(KeptRecords::SetAside("game")) << "nothing to set aside";
}

TEST_F(KeptRecordsTest, ACountedRemovalCountsOnceAndKeepsTheSettings) {
    ASSERT_TRUE(Prefs::Open(folder / "store"));
    Prefs::SetInt("Quits", 2);
    Prefs::SetString("Odd", "text");
    ASSERT_TRUE(KeptRecords::Write("game", Sample()));
    // Removing with the name of a setting also adds one to that setting, here 2 + 1 = 3.
    ASSERT_TRUE(KeptRecords::Remove("game", "Quits"));
    EXPECT_EQ(Prefs::GetInt("Quits"), 3);
    auto read = KeptRecords::Read("game");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->has_value());
    // A count of another kind starts again.
    ASSERT_TRUE(KeptRecords::Remove("game", "Odd"));
    EXPECT_EQ(Prefs::GetInt("Odd"), 1);
    // A setting that does not exist counts from 0. The record has been gone since the first
    // removal, yet each counted call still adds one.
    ASSERT_TRUE(KeptRecords::Remove("game", "New"));
    EXPECT_EQ(Prefs::GetInt("New"), 1);
}

TEST_F(KeptRecordsTest, DeletingTheSettingsLeavesTheRecords) {
    ASSERT_TRUE(Prefs::Open(folder / "store"));
    ASSERT_TRUE(KeptRecords::Write("game", Sample()));
    Prefs::SetInt("Games", 1);
    // Settings and records share one store, but clearing the settings must touch only their part
    // of it.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Games"));
    auto read = KeptRecords::Read("game");
    ASSERT_TRUE(read && read->has_value());
}

TEST_F(KeptRecordsTest, SettingAsideKeepsEveryCopyUnderANewName) {
    ASSERT_TRUE(Prefs::Open(folder / "store"));
    ASSERT_TRUE(KeptRecords::Write("game", Sample()));
    // Moves the record to a new name that begins with the old one and returns that name; the old
    // name is free for the next Write.
    auto first = KeptRecords::SetAside("game");
    ASSERT_TRUE(first) << first.error();
    EXPECT_TRUE(first->starts_with("game.aside-")) << *first;
    ASSERT_TRUE(KeptRecords::Write("game", Sample()));
    auto second = KeptRecords::SetAside("game");
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second) << "a second one in the same second gets a number";
    // Only the two copies are listed, in the order they were made. "game" itself is gone, as the
    // last read confirms.
    EXPECT_EQ(KeptRecords::Names(), (std::vector<std::string>{*first, *second}));
    auto read = KeptRecords::Read(*second);
    ASSERT_TRUE(read && read->has_value());
    ExpectSame(**read, Sample());
    auto gone = KeptRecords::Read("game");
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->has_value());
}

}  // namespace
