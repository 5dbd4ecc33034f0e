// The settings store at the program's start: a store file that is damaged or locked by another
// process is reported once; the program goes on with defaults; a damaged file is kept aside as it
// was and a locked one is left alone.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

    // The run goes on in memory: a set is kept for the run, and answered as not kept in the file.
    ProgramRun locked = Run("expect-pref Kept missing\nset-pref After int 1\n");
    EXPECT_EQ(locked.exitCode, 1) << locked.out << locked.err;
    EXPECT_NE(locked.out.find("ok\nfail line 2: the settings file did not keep it"), std::string::npos) << locked.out;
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

// A store the program may read but not write, or not even open: each is left exactly as it
// was, the program says why once and runs on in memory, and a set answers that it was not kept.
// As root, who may open every file, the program runs as the user "nobody" instead.
TEST_F(StoreFaultsTest, AStoreThatCannotBeOpenedOrWrittenIsLeftUntouchedAndSaidOnce) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        fs::perms file, folder;  // for a program that runs as another user than the store's owner (root)
        fs::perms ownFile, ownFolder;  // for a program that runs as the store's owner
        const char* says;
        bool readable;  // the program still reads the stored settings
    };
    using P = fs::perms;
    const P rw = P::owner_read | P::owner_write, r = P::owner_read, rwx = P::owner_all, rx = P::owner_read | P::owner_exec;
    const P all_r = P::owner_read | P::group_read | P::others_read;
    const P all_rw = all_r | P::owner_write | P::group_write | P::others_write;
    const P all_rx = all_r | P::owner_exec | P::group_exec | P::others_exec;
    const Case cases[] = {
        {"another user's store", rw, all_rx | P::owner_write, P::none, rwx, "cannot be opened (Permission denied); it is left as it is", false},
        {"a read-only store", all_r, all_rx | P::owner_write, r, rwx, "is read-only; it is left as it is", true},
        {"a store in a read-only folder", all_rw, all_rx, rw, rx, "cannot be written", true},
    };
    if (root) {
        fs::permissions(folder.path(), all_rx | P::owner_write);
        prefix += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(store.parent_path());
        prefix = root ? "" : prefix;
        MakeFullStore();
        if (root) prefix = "timeout 120 setpriv --reuid=65534 --regid=65534 --clear-groups ";
        const std::string before = TempFolder::Read(store);
        fs::permissions(store, root ? c.file : c.ownFile);
        fs::permissions(store.parent_path(), root ? c.folder : c.ownFolder);

        ProgramRun run = Run(std::string(c.readable ? "expect-pref Kept 7\n" : "expect-pref Kept missing\n") + "set-pref After int 1\n");
        fs::permissions(store.parent_path(), rwx);
        fs::permissions(store, rw);
        EXPECT_EQ(run.exitCode, 1) << "the set is answered with a failure: " << run.out << run.err;
        EXPECT_NE(run.out.find("ok\nfail line 2: the settings file did not keep it"), std::string::npos) << run.out;
        EXPECT_EQ(run.LinesWith(store.string()), 1) << run.err;
        EXPECT_EQ(run.LinesWith(c.says), 1) << run.err;
        EXPECT_EQ(run.LinesWith("damaged"), 0) << run.err;
        EXPECT_TRUE(FilesStartingWith(store.parent_path(), "settings.sqlite.").empty()) << "nothing is moved aside or left beside it";
        EXPECT_EQ(TempFolder::Read(store), before) << "the store is left as it was";
        prefix = "timeout 120 ";
    }
}

TEST_F(StoreFaultsTest, ANewStoreAndTheFoldersItNeedsAreTheUsersAlone) {
    store = folder / "made/for/it/settings.sqlite";
    ProgramRun run = Run("set-pref Kept int 7\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    auto mode = [](const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(store), 0600u);
    for (const char* dir : {"made", "made/for", "made/for/it"}) EXPECT_EQ(mode(folder / dir), 0700u) << dir;
    EXPECT_EQ(mode(folder.path()), 0700u) << "a folder that was there is left as it is";
}

// A full disk, made here by a file size limit that the store's growth runs into: the set that
// cannot be written answers with a failure, the program says so once and goes on in memory with
// every value, and the file holds every set that answered ok.
TEST_F(StoreFaultsTest, AWriteTheDiskRefusesIsAnsweredAsAFailureAndSaidOnce) {
    MakeFullStore();
    const auto sizeBefore = fs::file_size(store);
    std::string script;
    for (int i = 0; i < 60; ++i) script += "set-pref Big" + std::to_string(i) + " string " + std::string(900, 'w') + "\n";
    script += "expect-pref Big59 " + std::string(900, 'w') + "\nexpect-pref Kept 7\n";
    fs::path file = folder.Write("full.nyx", script);
    fs::path err = folder / "full-err.txt";
    // 512-byte blocks: the store may grow by a few pages, not by 60 values.
    const std::string blocks = std::to_string(sizeBefore / 512 + 24);
    ProgramRun run = Capture("ulimit -f " + blocks + "; timeout 120 " + Quote(NYXOR_PROGRAM) + " --headless --script - --prefs " +
                             Quote(store.string()) + " < " + Quote(file.string()) + " 2>" + Quote(err.string()));
    run.err = TempFolder::Read(err);
    ASSERT_EQ(run.exitCode, 1) << "the program is not killed by the limit, and ends with the failures: " << run.err;
    std::vector<std::string> answers;
    for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1) answers.push_back(run.out.substr(at, end - at));
    ASSERT_EQ(answers.size(), 62u) << run.out;
    size_t firstFail = 0;
    while (firstFail < 60 && answers[firstFail] == "ok") ++firstFail;
    ASSERT_LT(firstFail, 60u) << "the limit is reached";
    ASSERT_GT(firstFail, 0u);
    for (size_t i = firstFail; i < 60; ++i)
        EXPECT_NE(answers[i].find("did not keep it"), std::string::npos) << "answer " << i << ": " << answers[i];
    EXPECT_EQ(answers[60], "ok") << "the value is kept in memory for the run";
    EXPECT_EQ(answers[61], "ok");
    EXPECT_EQ(run.LinesWith("kept in memory"), 1) << run.err;

    std::string check = "expect-pref Kept 7\n";
    for (size_t i = 0; i < firstFail; ++i) check += "expect-pref Big" + std::to_string(i) + " " + std::string(900, 'w') + "\n";
    check += "expect-pref Big" + std::to_string(firstFail) + " missing\n";
    ProgramRun after = Run(check);
    EXPECT_EQ(after.exitCode, 0) << after.out << after.err;
    EXPECT_EQ(after.LinesWith(store.string()), 0) << "the store opens quietly: " << after.err;
}

// A second program on the same store reads it but keeps its changes in memory, says so once,
// and never blocks the first one's writes.
TEST_F(StoreFaultsTest, ASecondProgramOnTheSameStoreKeepsItsChangesInMemory) {
    MakeFullStore();
    int toFirst[2], fromFirst[2];
    ASSERT_EQ(pipe(toFirst), 0);
    ASSERT_EQ(pipe(fromFirst), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        dup2(toFirst[0], STDIN_FILENO);
        dup2(fromFirst[1], STDOUT_FILENO);
        for (int fd : {toFirst[0], toFirst[1], fromFirst[0], fromFirst[1]}) close(fd);
        execl(NYXOR_PROGRAM, NYXOR_PROGRAM, "--headless", "--script", "-", "--prefs", store.c_str(), (char*)nullptr);
        _exit(127);
    }
    close(toFirst[0]);
    close(fromFirst[1]);
    FILE* answers = fdopen(fromFirst[0], "r");
    auto ask = [&](const std::string& line) {
        std::string sent = line + "\n";
        EXPECT_EQ(write(toFirst[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
        char buf[512] = {};
        return std::fgets(buf, sizeof buf, answers) ? std::string(buf) : std::string("(no answer)");
    };
    EXPECT_EQ(ask("set-pref First int 1"), "ok\n");

    ProgramRun second = Run("expect-pref First 1\nexpect-pref Kept 7\nset-pref Second int 2\n");
    EXPECT_EQ(second.exitCode, 1) << second.out << second.err;
    EXPECT_EQ(second.out.substr(0, second.out.find("fail")), "ok\nok\n") << "the second program reads the settings";
    EXPECT_NE(second.out.find("fail line 3: the settings file did not keep it"), std::string::npos) << second.out;
    EXPECT_EQ(second.LinesWith("in use by another Nyxor"), 1) << second.err;

    EXPECT_EQ(ask("set-pref FirstAgain int 3"), "ok\n") << "the first program still writes";
    close(toFirst[1]);
    int status = 0;
    waitpid(first, &status, 0);
    std::fclose(answers);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ProgramRun after = Run("expect-pref First 1\nexpect-pref FirstAgain 3\nexpect-pref Second missing\n");
    EXPECT_EQ(after.exitCode, 0) << after.out << after.err;
    EXPECT_EQ(after.LinesWith(store.string()), 0) << after.err;
}

// The player is told once a run, over the main menu and in the device's language, that settings
// and statistics are not being kept, with the store's own reason under the text. Dismissed, the
// notice stays away, also from the scene that a new language reloads; a sound store shows none.
TEST_F(StoreFaultsTest, TheMainMenuTellsThePlayerOnceThatSettingsAreNotSaved) {
    struct Language {
        const char* name;
        const char* title;
        const char* text;
    };
    const Language languages[] = {
        {"German", "Speichern nicht möglich", "Einstellungen und Statistiken bleiben nur erhalten, bis Nyxor beendet wird. Der Grund:"},
        {"English", "Settings cannot be saved", "Settings and statistics are kept only until Nyxor is closed. The reason:"},
        {"French", "Enregistrement impossible",
         "Les réglages et les statistiques ne sont conservés que jusqu'à la fermeture de Nyxor. La raison :"},
        {"Dutch", "Opslaan niet mogelijk", "Instellingen en statistieken blijven alleen bewaard tot Nyxor wordt gesloten. De reden:"},
        {"Italian", "Salvataggio non possibile", "Impostazioni e statistiche restano solo finché Nyxor non viene chiuso. Il motivo:"},
    };
    MakeFullStore();
    // Another program holds the store, as a second Nyxor would.
    const int holder = ::open(store.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::string inUse = "The settings file " + store.string() +
                              " is in use by another Nyxor; this one reads the settings but cannot keep changes.";
    for (const Language& l : languages) {
        SCOPED_TRACE(l.name);
        ProgramRun run = Run(std::string("frames 30\nexpect-panel Main\nexpect-overlay StoreTrouble\n") +
                                 "expect-text UI/StoreTrouble/Card/Title " + l.title + "\n" +
                                 "expect-text UI/StoreTrouble/Card/Text " + l.text + "\n" +
                                 "expect-text UI/StoreTrouble/Card/Reason " + inUse + "\n",
                             std::string("--scene main --lang ") + l.name);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    }

    // Once: not again on the way back from another screen, nor after the reload for a language.
    ProgramRun once = Run(
        "frames 30\nexpect-overlay StoreTrouble\nclick StoreTrouble_Ok\nframes 20\nexpect-overlay null\n"
        "click Main_Statistics\nframes 20\nexpect-panel Statistics\nclick Statistics_Back\nframes 30\nexpect-panel Main\n"
        "expect-overlay null\nclick Main_Options\nframes 20\nclick MainOptions_Lang_German\nframes 40\n"
        "expect-text UI/MainOptions/Title Optionen\nclick MainOptions_Close\nframes 30\nexpect-panel Main\nexpect-overlay null\n",
        "--scene main --lang English");
    EXPECT_EQ(once.exitCode, 0) << once.out << once.err;
    ::close(holder);

    // Another reason is told in its own words; a store that keeps what is set shows nothing.
    ProgramRun sound = Run("frames 30\nexpect-panel Main\nexpect-overlay null\n", "--scene main --lang English");
    EXPECT_EQ(sound.exitCode, 0) << sound.out << sound.err;
    fs::remove_all(store);
    fs::create_directories(store);
    ProgramRun folderRun = Run("frames 30\nexpect-overlay StoreTrouble\nexpect-text UI/StoreTrouble/Card/Reason The settings path " +
                                   store.string() + " is not a file.\n",
                               "--scene main --lang English");
    EXPECT_EQ(folderRun.exitCode, 0) << folderRun.out << folderRun.err;
}

}  // namespace
