/*
 * Checks a key-value settings store that lives in memory until Prefs::Open ties it to a SQLite
 * file. Tests set values and read them back at once, after closing and reopening, or after the
 * writing process was killed. Others put damaged or foreign files in the store's place and check
 * that Open moves them aside, reports it and starts empty. Prefs is static state, so the fixture
 * closes it before and after a test.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "platform/engine/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::Close();
    }
    // Members are destroyed after TearDown, so the database is closed before the temporary folder
    // object goes.
    void TearDown() override {
        Prefs::Close();
        EngineFixture::TearDown();
    }

    // Writes a SQLite database at `file` with the statements `sql`.
    static void MakeDatabase(const fs::path& file, const std::string& sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper alone, not from the test. sqlite3_open creates
        // the file but not its folder, which has to exist already.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    TempFolder folder;
    fs::path file = folder / "store/settings.sqlite";
};

TEST_F(PrefsTest, ValuesReadBackAsTheirKind) {
    Prefs::SetInt("count", -42);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("name", "Grüße, 'quoted'; DROP TABLE prefs; --");
    Prefs::SetString("empty", "");
    // The lengths 8 and 3 are given by hand, because a string built from the plain literal would
    // end at the zero byte.
    Prefs::SetString(std::string("with\0nul", 8), std::string("a\0b", 3));
    EXPECT_EQ(Prefs::GetInt("count"), -42);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("name"), "Grüße, 'quoted'; DROP TABLE prefs; --");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    // A stored empty string counts as a value, so the default is not used.
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString(std::string("with\0nul", 8)), std::string("a\0b", 3));
    EXPECT_EQ(Prefs::GetInt("count"), -42) << "the table survives a hostile value";
}

TEST_F(PrefsTest, ReadingAnotherKindGivesTheDefault) {
    Prefs::SetInt("i", 7);
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetString("s", "12");
    struct Case {
        const char* key;
        Prefs::Kind kind;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Values are not converted between kinds: "12" stored as text reads as the default -1 through
    // GetInt. The defaults differ from the stored values, so one cannot be mistaken for the other.
    const Case cases[] = {
        {"i", Prefs::Kind::Int, 7, -1.0f, "none"},
        {"f", Prefs::Kind::Float, -1, 1.5f, "none"},
        {"s", Prefs::Kind::String, -1, -1.0f, "12"},
        {"missing", Prefs::Kind::None, -1, -1.0f, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Prefs::KindOf(c.key), c.kind) << c.key;
        EXPECT_EQ(Prefs::HasKey(c.key), c.kind != Prefs::Kind::None) << c.key;
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(Prefs::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(Prefs::GetString(c.key, "none"), c.asString) << c.key;
    }
}

TEST_F(PrefsTest, SettingAgainReplacesValueAndKind) {
    Prefs::SetInt("k", 1);
    Prefs::SetString("k", "now text");
    EXPECT_EQ(Prefs::KindOf("k"), Prefs::Kind::String);
    EXPECT_EQ(Prefs::GetInt("k", 99), 99);
    EXPECT_EQ(Prefs::GetString("k"), "now text");
}

TEST_F(PrefsTest, DeleteOneOrAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteKey("never there");
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, ValuesSurviveCloseAndOpen) {
    ASSERT_TRUE(Prefs::Open(file).ok());
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::Path(), file);
    Prefs::SetInt("MusicVol", 3);
    Prefs::SetFloat("SfxVol", 0.25f);
    Prefs::SetString("Language", "German");
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_FALSE(Prefs::HasKey("MusicVol")) << "after Close the in-memory store serves";

    ASSERT_TRUE(Prefs::Open(file).ok());
    EXPECT_EQ(Prefs::GetInt("MusicVol"), 3);
    EXPECT_EQ(Prefs::GetFloat("SfxVol"), 0.25f);
    EXPECT_EQ(Prefs::GetString("Language"), "German");
    EXPECT_FALSE(fs::exists(file.string() + "-journal")) << "the store is one file at rest";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideReportedAndReplaced) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
    };
    // The last two cases are healthy SQLite files, one without a prefs table and one whose prefs
    // table lacks the kind column. They are set aside just like broken bytes.
    const Case cases[] = {
        {"garbage bytes", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(3000, '\x5a') << "not a database"; }},
        {"a truncated database", [](const fs::path& f) {
             // 400 values of 200 characters fill about 80 KB, so cutting the file in half leaves
             // its header whole but loses pages it accounts for. The single transaction spares a
             // commit for each row.
             std::string sql = "BEGIN; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
             for (int i = 0; i < 400; ++i)
                 sql += "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', 3, '" + std::string(200, 'x') + "');";
             MakeDatabase(f, sql + "COMMIT;");
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"a cut-off header", [](const fs::path& f) {
             MakeDatabase(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);");
             // The header of a SQLite file is 100 bytes long, so 60 ends inside it.
             fs::resize_file(f, 60);
         }},
        {"a database of something else", [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE scores (who TEXT, points INTEGER);"); }},
        {"a settings table of the wrong shape", [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE prefs (key TEXT, value TEXT);"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copy set aside by the previous case, as exactly one is expected below.
        fs::remove_all(folder.path());
        fs::create_directories(file.parent_path());
        c.make(file);
        std::string original = TempFolder::Read(file);
        log.Clear();

        Result<> opened = Prefs::Open(file);
        EXPECT_TRUE(opened.ok()) << opened.error();
        std::vector<fs::path> aside;
        for (auto& e : fs::directory_iterator(file.parent_path()))
            if (e.path().filename().string().rfind("settings.sqlite.damaged-", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempFolder::Read(aside[0]), original) << "the damaged file is kept as it was";
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside[0].string()));

        // The truncated database did contain key1, so getting 5 also shows that nothing is carried
        // over from it.
        EXPECT_EQ(Prefs::GetInt("key1", 5), 5) << "the new store is empty";
        EXPECT_EQ(Prefs::GetString("key1", "default"), "default");
        Prefs::SetInt("after", 1);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(file).ok());
        EXPECT_EQ(Prefs::GetInt("after"), 1) << "the new store keeps what is set";
        Prefs::Close();
    }
}

TEST_F(PrefsTest, EachDamageKeepsItsOwnCopy) {
    fs::create_directories(file.parent_path());
    for (const char* junk : {"first junk", "second junk"}) {
        // Overwrites the fresh store that the previous round left at this path. The rounds follow
        // each other at once, so a name for the copy that could repeat within a short time would
        // lose the first one.
        folder.Write("store/settings.sqlite", std::string(2048, '#') + junk);
        ASSERT_TRUE(Prefs::Open(file).ok());
        Prefs::Close();
    }
    std::vector<std::string> contents;
    for (auto& e : fs::directory_iterator(file.parent_path()))
        if (e.path().filename().string().rfind("settings.sqlite.damaged-", 0) == 0) contents.push_back(TempFolder::Read(e.path()));
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_NE(contents[0], contents[1]);
}

TEST_F(PrefsTest, APathThatCannotHoldAStoreRunsInMemoryAndSaysSo) {
    fs::create_directories(file);  // a folder where the file should be
    Result<> opened = Prefs::Open(file);
    EXPECT_FALSE(opened.ok());
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
    EXPECT_TRUE(fs::is_directory(file)) << "nothing is moved or removed";
    Prefs::SetInt("still", 4);
    EXPECT_EQ(Prefs::GetInt("still"), 4);
}

TEST_F(PrefsTest, WritesThatReturnedSurviveAKilledProcess) {
    fs::create_directories(file.parent_path());
    // The pipe carries confirmations: the child sends an index only after SetString for that key
    // has returned, so an index the parent reads stands for a finished write.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // Forked while no store is open, because a SQLite connection must not be carried into a child
    // process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        if (!Prefs::Open(file).ok()) _exit(2);
        for (int i = 0;; ++i) {
            Prefs::SetString("key" + std::to_string(i), std::string(500, 'v'));
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    // If the parent kept its write end open, read would block forever once the child died early;
    // closed, read returns 0 and the loop ends.
    close(pipeFds[1]);
    int confirmed = -1, got;
    while (confirmed < 30 && read(pipeFds[0], &got, sizeof got) == sizeof got) confirmed = got;
    // SIGKILL cannot be caught, so the child gets no chance to close its store. Waiting for it
    // then ensures that its file locks are gone before the parent opens the file.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeFds[0]);
    ASSERT_GE(confirmed, 30);

    ASSERT_TRUE(Prefs::Open(file).ok());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a killed writer does not damage the store";
    for (int i = 0; i <= confirmed; ++i) EXPECT_TRUE(Prefs::HasKey("key" + std::to_string(i))) << i;
}

TEST_F(PrefsTest, DefaultPathFollowsTheDataFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, as a later setenv may invalidate the pointer that getenv returned.
    std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Prefs::DefaultPath(), fs::path("/data/home/nyxor/settings.sqlite"));
    // A relative XDG_DATA_HOME is treated as if unset, so the path falls back to .local/share
    // under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Prefs::DefaultPath(), fs::path("/home/player/.local/share/nyxor/settings.sqlite"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::DefaultPath(), fs::path("/home/player/.local/share/nyxor/settings.sqlite"));

    // The checks above use EXPECT, so these lines are reached even after a mismatch. If
    // XDG_DATA_HOME was unset at the start, the unsetenv has already left it so.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
