// The settings store at the program's start: a store file that is damaged or locked by another
// process is reported once; the program goes on with defaults; a damaged file is kept aside as it
// was and a locked one is left alone.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramFixture.h"

namespace fs = std::filesystem;

namespace {

class StoreFaultsTest : public ProgramFixture {
protected:
    // A store as the program writes it, holding "Kept" and many long values.
    void MakeFullStore() {
        std::string script = "set-pref Kept int 7\n";
        for (int i = 0; i < 40; ++i) script += "set-pref Key" + std::to_string(i) + " string " + std::string(900, 'v') + "\n";
        ProgramRun r = Run(script);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    }
    // The script of a start on a store that must read as empty: defaults, and settings still work.
    static constexpr const char* kFreshStart = "expect-pref Kept missing\nset-pref After int 1\nexpect-pref After 1\n";
};

TEST_F(StoreFaultsTest, ADamagedStoreIsReportedOnceKeptAsideAndReplaced) {
    struct Case {
        const char* what;
        void (*damage)(const fs::path& store);
    };
    const Case cases[] = {
        {"garbage", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(5000, '\x9c') << "junk"; }},
        {"cut in half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"cut inside the header", [](const fs::path& f) { fs::resize_file(f, 50); }},
        {"a header and garbage after it", [](const fs::path& f) {
             std::string head = TempFolder::Read(f).substr(0, 100);
             std::ofstream(f, std::ios::binary) << head << std::string(8000, '\x01');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(store.parent_path());
        MakeFullStore();
        c.damage(store);
        const std::string damaged = TempFolder::Read(store);

        ProgramRun start = Run(kFreshStart);
        EXPECT_EQ(start.exitCode, 0) << start.out << start.err;
        EXPECT_EQ(start.LinesWith(store.string()), 1) << start.err;
        EXPECT_EQ(start.LinesWith("damaged"), 1) << start.err;
        auto aside = FilesStartingWith(store.parent_path(), "settings.sqlite.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempFolder::Read(aside[0]), damaged) << "the damaged file is kept as it was";

        ProgramRun next = Run("expect-pref After 1\nexpect-pref Kept missing\n");
        EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
        EXPECT_EQ(next.LinesWith(store.string()), 0) << "the new store opens quietly: " << next.err;
    }
}

TEST_F(StoreFaultsTest, AStoreLockedByAnotherProcessIsReportedOnceAndLeftAlone) {
    MakeFullStore();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 8 WHERE key = 'Kept';", nullptr, nullptr, nullptr), SQLITE_OK);

    ProgramRun locked = Run(kFreshStart);
    EXPECT_EQ(locked.exitCode, 0) << locked.out << locked.err;
    EXPECT_EQ(locked.LinesWith(store.string()), 1) << locked.err;
    EXPECT_EQ(locked.LinesWith("locked"), 1) << locked.err;
    EXPECT_EQ(locked.LinesWith("in memory"), 1) << locked.err;
    EXPECT_TRUE(FilesStartingWith(store.parent_path(), "settings.sqlite.damaged-").empty()) << "a locked store is not damaged";

    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ProgramRun after = Run("expect-pref Kept 8\nexpect-pref After missing\n");
    EXPECT_EQ(after.exitCode, 0) << "the other process's write is kept, the locked run's is not: " << after.out << after.err;
    EXPECT_EQ(after.LinesWith(store.string()), 0) << after.err;
}

// Starts the program on `script` with its answers on a pipe, reads `confirmed` "ok" answers (each
// one a set that has returned) and kills it with SIGKILL while it goes on writing. Returns how many
// answers were read, or -1 when the program could not be started.
int KillAfter(const std::string& script, const std::string& store, int confirmed) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(NYXOR_PROGRAM, NYXOR_PROGRAM, "--headless", "--script", script.c_str(), "--prefs", store.c_str(), (char*)nullptr);
        _exit(127);
    }
    close(fds[1]);
    FILE* answers = fdopen(fds[0], "r");
    int read = 0;
    char line[256];
    while (read < confirmed && std::fgets(line, sizeof line, answers))
        if (std::string(line) == "ok\n") ++read;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::fclose(answers);
    return WIFSIGNALED(status) ? read : -1;
}

TEST_F(StoreFaultsTest, EverySetThatReturnedSurvivesKillingTheProgram) {
    // Three runs on one store, each killed at another point of its writing.
    const int kKillAfter[] = {40, 150, 400};
    std::string check;
    for (int run = 0; run < 3; ++run) {
        std::string script;
        for (int i = 0; i < 5000; ++i)
            script += "set-pref Run" + std::to_string(run) + "Key" + std::to_string(i) + " int " + std::to_string(i) + "\n";
        fs::path file = folder.Write("writer-" + std::to_string(run) + ".nyx", script);
        int confirmed = KillAfter(file.string(), store.string(), kKillAfter[run]);
        ASSERT_EQ(confirmed, kKillAfter[run]) << "the program was killed while it wrote";
        for (int i = 0; i < confirmed; ++i)
            check += "expect-pref Run" + std::to_string(run) + "Key" + std::to_string(i) + " " + std::to_string(i) + "\n";
    }
    ProgramRun after = Run(check);
    EXPECT_EQ(after.exitCode, 0) << after.out.substr(after.out.find("fail") == std::string::npos ? 0 : after.out.find("fail"));
    EXPECT_EQ(after.LinesWith(store.string()), 0) << "the store opens without a report: " << after.err;
}

}  // namespace
