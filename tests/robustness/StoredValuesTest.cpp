// Floats in the settings store that are no plain number: each reads back as what was set, and a
// float row that holds no number reads as the default, never as a made-up 0.
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/TempFolder.h"

using engine::Prefs;

namespace {

// Values are set and read back through a store that is either closed, and so kept in memory, or
// open on a file in a temporary folder. Closing it around each test keeps one test's store from
// reaching the next, and lets go of the file before the folder is destroyed.
class StoredValuesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::Close();
    }
    void TearDown() override {
        Prefs::Close();
        EngineFixture::TearDown();
    }
    TempFolder folder;
};

TEST_F(StoredValuesTest, FloatsThatAreNoPlainNumberReadBackAsSet) {
    const float kValues[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), -0.0f, std::numeric_limits<float>::denorm_min()};
    for (bool inFile : {false, true}) {
        if (inFile) ASSERT_TRUE(Prefs::Open(folder / "settings.sqlite").ok());
        for (float v : kValues) {
            SCOPED_TRACE(std::to_string(v) + (inFile ? " in a file" : " in memory"));
            Prefs::SetFloat("Vol", v);
            const float back = Prefs::GetFloat("Vol", 0.5f);
            // A NaN compares unequal even to itself, so equality cannot prove that it came back.
            if (std::isnan(v)) EXPECT_TRUE(std::isnan(back)) << back;
            else EXPECT_EQ(back, v);
            // -0.0f equals 0.0f, so the comparison above would let a lost sign pass.
            EXPECT_EQ(std::signbit(back), std::signbit(v));
        }
        Prefs::SetFloat("Gone", std::numeric_limits<float>::quiet_NaN());
        // Closing here makes the read after the loop come from the file, not from values still
        // held in memory.
        Prefs::Close();
    }
    ASSERT_TRUE(Prefs::Open(folder / "settings.sqlite").ok());
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("Gone", 0.5f))) << "a NaN survives a restart";
}

TEST_F(StoredValuesTest, AFloatRowThatHoldsNoNumberReadsAsTheDefault) {
    const auto file = folder / "settings.sqlite";
    ASSERT_TRUE(Prefs::Open(file).ok());
    Prefs::SetFloat("Text", 1);
    Prefs::SetFloat("Bytes", 1);
    Prefs::SetFloat("Whole", 1);
    Prefs::Close();
    // A hand-edited store: the rows keep the float kind but hold other values.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite turns the text 'loud' into 0 when asked for a number. The default 0.5 differs from
    // that 0 and from the 1 set earlier, so either wrong answer would show. The integer 3 is a
    // number and reads as 3.0.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE prefs SET value = 'loud' WHERE key = 'Text';"
                           "UPDATE prefs SET value = x'00ff' WHERE key = 'Bytes';"
                           "UPDATE prefs SET value = 3 WHERE key = 'Whole';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(Prefs::Open(file).ok());
    EXPECT_EQ(Prefs::GetFloat("Text", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetFloat("Bytes", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetFloat("Whole", 0.5f), 3.0f);
}

}  // namespace
