// The kept game in the store, through the real program: the fugitive's code appears in no form in
// the store's bytes; a kept game that cannot be read is set aside with one message and the menu
// comes up as usual; a game kept by an older schema version continues.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramFixture.h"

namespace fs = std::filesystem;

namespace {

// The fugitive sets 907 as his code, moves to 92 and hands over: the detectives' turn at hour 1.
constexpr const char* kKeepAGame = R"(frames 30
click Main_Players_4to5
frames 30
click Code_9
click Code_0
click Code_7
click Code_Ok
frames 5
click Code_9
click Code_0
click Code_7
click Code_Ok
frames 30
expect-panel NyxorSecret
click NyxorSecret_Continue
frames 30
click AskAR_Ok
frames 30
click Ticket_Taxi
frames 30
tap-waypoint 92
frames 5
click Nyxor_EndTurn
frames 30
expect-panel DetectiveGiveTo
expect-field GameData m_sNyxorCode (set)
)";

// The kept game continued from the menu at the detectives' hand-over, then on to his login.
constexpr const char* kContinueAtTheDetectives = R"(frames 30
click Main_Continue
frames 40
expect-panel DetectiveGiveTo
)";
constexpr const char* kOnToHisLogin = R"(click GiveTo_Start
frames 40
click Det_Done
frames 30
expect-panel NyxorCode
)";
// His code at the login opens his screen.
constexpr const char* kHisCodeOpensHisScreen = R"(click Code_9
click Code_0
click Code_7
frames 30
expect-panel NyxorSecret
)";

class KeptGameFaultsTest : public ProgramFixture {
protected:
    void KeepAGame() {
        ProgramRun r = Run(kKeepAGame, "--scene main --lang English");
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    }
    // Runs `sql` on the store (the program is not running).
    void Edit(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // The names of the kept records.
    std::vector<std::string> KeptNames() {
        std::vector<std::string> names;
        sqlite3* db = nullptr;
        if (sqlite3_open(store.c_str(), &db) != SQLITE_OK) return names;
        sqlite3_exec(
            db, "SELECT name FROM kept ORDER BY name",
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
                return 0;
            },
            &names, nullptr);
        sqlite3_close(db);
        return names;
    }
};

TEST_F(KeptGameFaultsTest, TheCodeIsInNoFormInTheStoreAndOnlyItOpensHisScreen) {
    KeepAGame();
    std::string bytes;
    for (const auto& file : FilesStartingWith(store.parent_path(), "settings.sqlite")) bytes += TempFolder::Read(file);
    ASSERT_NE(bytes.find("$argon2id$"), std::string::npos) << "the kept game holds the code's hash";
    const std::string forms[] = {"907", "9,0,7", "9 0 7", "\"9\",\"0\",\"7\"", std::string("9\0000\0007\0", 6), "OTA3"};
    for (const std::string& form : forms) EXPECT_EQ(bytes.find(form), std::string::npos) << "found the code as " << form;

    // After a restart the pad opens his screen for his code only.
    ProgramRun r = Run(std::string(kContinueAtTheDetectives) + kOnToHisLogin + R"(click Code_7
click Code_0
click Code_9
frames 30
expect-panel NyxorCode
)" + kHisCodeOpensHisScreen,
                       "--scene main --lang English");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("907"), std::string::npos) << "the log never holds the code";
}

TEST_F(KeptGameFaultsTest, AKeptGameThatCannotBeReadIsSetAsideWithOneMessage) {
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"a newer schema version", "UPDATE kept SET schema = 99"},
        {"another board", "UPDATE kept SET board_hash = '0000000000000000'"},
        {"damaged JSON", "UPDATE kept SET state = substr(state, 1, 40)"},
        {"a location of no board", "UPDATE kept SET state = replace(state, '\"position\":92', '\"position\":9999')"},
        {"a code hash that is not one", "UPDATE kept SET secret_hash = 'plain'"},
        {"a hash asking for gigabytes", "UPDATE kept SET secret_hash = replace(secret_hash, 'm=65536', 'm=4194304')"},
    };
    KeepAGame();
    const fs::path good = folder / "good.sqlite";
    fs::copy_file(store, good);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::copy_file(good, store, fs::copy_options::overwrite_existing);
        Edit(c.sql);
        ProgramRun r = Run(R"(frames 30
expect-panel Main
expect-hidden Main_Continue
expect-text AlertMessage The kept game could not be read and was set aside. Please start a new game.
click AlertButton1
frames 2
click Main_Players_4to5
frames 30
expect-panel NyxorCode
)",
                           "--scene main --lang English");
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(r.LinesWith("The kept game cannot be continued"), 1) << r.err;
        const std::vector<std::string> names = KeptNames();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("game.aside-", 0), 0u) << names[0];
    }
}

TEST_F(KeptGameFaultsTest, AGameKeptByTheFirstSchemaVersionContinues) {
    KeepAGame();
    // The first version kept no screen: the side to move starts on its first screen.
    Edit(R"(UPDATE kept SET schema = 1, state = json_set(json_remove(state, '$.screen'), '$.version', 1))");
    ProgramRun r = Run(std::string("frames 30\nexpect-text Main_Continue_Label Continue the game (hour 1, 4–5 players)\n") +
                           kContinueAtTheDetectives + R"(expect-field GameData m_iCurrentNyxorPos 92
expect-field GameData m_NyxorLastPositions [106,92]
expect-field GameData m_iCurrentPlayer 1
)" + kOnToHisLogin + kHisCodeOpensHisScreen,
                       "--scene main --lang English");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST_F(KeptGameFaultsTest, AKilledProgramKeepsTheCodePadsWaitAndItsCount) {
    KeepAGame();
    {
        // Three wrong codes, ten seconds of the wait, and the program is killed.
        LiveProgram live(NYXOR_PROGRAM, "--headless --script - --scene main --lang English --prefs " + store.string(),
                         (folder / "live-err.txt").string());
        ASSERT_EQ(live.Send(std::string(kContinueAtTheDetectives) + kOnToHisLogin + R"(click Code_1
click Code_1
click Code_1
click Code_2
click Code_2
click Code_2
click Code_3
click Code_3
click Code_3
frames 5
expect-text HeadLine Too many wrong codes. Next try in 0:30
seconds 10
expect-text HeadLine Too many wrong codes. Next try in 0:20
)"),
                  "ok");
        live.Kill();
    }
    // Started again, the pad goes on waiting where it stood and takes not even his right code;
    // after the wait the next miss waits twice as long, and his code opens his screen once that
    // wait is over too.
    ProgramRun r = Run(R"(frames 30
click Main_Continue
frames 40
expect-panel NyxorCode
expect-field GameData m_iWrongCodeCount 3
expect-text HeadLine Too many wrong codes. Next try in 0:20
click Code_9
click Code_0
click Code_7
frames 30
expect-panel NyxorCode
seconds 20
expect-text HeadLine Nyxor, enter your code
click Code_4
click Code_4
click Code_4
frames 5
expect-text HeadLine Too many wrong codes. Next try in 1:00
seconds 60
)" + std::string(kHisCodeOpensHisScreen),
                       "--scene main --lang English");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

}  // namespace
