#include "platform/engine/Prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "platform/engine/AsideStamp.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// ---- the open database and its statements ----

constexpr int kIntKind = 1;
constexpr int kFloatKind = 2;
constexpr int kStringKind = 3;

struct Store {
    sqlite3* db = nullptr;
    std::filesystem::path file;  // empty: in memory
    int lockFd = -1;             // holds the store's one-instance lock while a file is open
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
};

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

Store& TheStore() {
    static Store s;
    return s;
}

// Why settings are not being kept ("" while they are), and the messages the player has seen.
struct StoreTrouble {
    std::string why;
    int generation = 0;
};

StoreTrouble& TheTrouble() {
    static StoreTrouble t;
    return t;
}

void CloseStore(Store& s) {
    for (sqlite3_stmt* st : {s.put, s.get, s.remove, s.removeAll}) sqlite3_finalize(st);
    sqlite3_close(s.db);
    // Released only after SQLite has closed the file: closing another descriptor of it earlier
    // would drop SQLite's own locks on it.
    if (s.lockFd >= 0) ::close(s.lockFd);
    s = Store{};
}

// How opening a file went: usable, damaged (move it aside), or unusable for another reason
// (locked by another program, no permission for the folder, ...), which is not the file's fault.
enum class Outcome { Ok, Damaged, Unavailable };

struct Opened {
    Outcome outcome;
    std::string reason;
};

// Only a file that SQLite reads and finds broken is damaged. A file it cannot open, read or
// write (another owner's, a read-only folder, a full disk, a lock) is not the file's fault: it is
// left as it is.
bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Opened Classify(sqlite3* db, int rc) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {IsDamageCode(rc) ? Outcome::Damaged : Outcome::Unavailable, why};
}

// Runs a statement that returns no rows of interest.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The first column of the first row of `sql` as text; sets `rc` to the outcome.
std::string QueryText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    std::string out;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (const unsigned char* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return out;
}

// Checks that the table has the shape this store writes, creating it in an empty database.
Opened CheckSchema(sqlite3* db) {
    int rc;
    std::string prefsTables = QueryText(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'", rc);
    if (rc != SQLITE_OK) return Classify(db, rc);
    if (prefsTables == "0") {
        std::string others = QueryText(db, "SELECT count(*) FROM sqlite_master", rc);
        if (rc != SQLITE_OK) return Classify(db, rc);
        if (others != "0") return {Outcome::Damaged, "it holds other tables than the settings table"};
        rc = Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        return rc == SQLITE_OK ? Opened{Outcome::Ok, {}} : Classify(db, rc);
    }
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Classify(db, rc);
    std::string columns;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (const unsigned char* t = sqlite3_column_text(st, 1)) columns += std::string(reinterpret_cast<const char*>(t)) + ",";
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Classify(db, rc);
    if (columns != "key,kind,value,") return {Outcome::Damaged, "its settings table has the columns " + columns + " instead of key, kind and value"};
    return {Outcome::Ok, {}};
}

Opened Prepare(Store& s) {
    auto prepare = [&](const char* sql, sqlite3_stmt** st) { return sqlite3_prepare_v2(s.db, sql, -1, st, nullptr); };
    int rc = prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", &s.put);
    if (rc == SQLITE_OK) rc = prepare("SELECT kind, value FROM prefs WHERE key = ?1", &s.get);
    if (rc == SQLITE_OK) rc = prepare("DELETE FROM prefs WHERE key = ?1", &s.remove);
    if (rc == SQLITE_OK) rc = prepare("DELETE FROM prefs", &s.removeAll);
    return rc == SQLITE_OK ? Opened{Outcome::Ok, {}} : Classify(s.db, rc);
}

// Opens `name` (a file or ":memory:") into `s`, checking that it reads as a settings store.
Opened OpenInto(Store& s, const std::string& name) {
    int rc = sqlite3_open_v2(name.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    auto fail = [&](Opened o) {
        CloseStore(s);
        return o;
    };
    if (rc != SQLITE_OK) return fail(Classify(s.db, rc));
    sqlite3_extended_result_codes(s.db, 0);
    sqlite3_busy_timeout(s.db, 2000);
    // Reading the whole file once finds a foreign or truncated file now rather than at the
    // first read of a setting.
    std::string check = QueryText(s.db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return fail(Classify(s.db, rc));
    if (check != "ok") return fail({Outcome::Damaged, "its integrity check reports: " + check});
    if ((rc = Exec(s.db, "PRAGMA journal_mode=DELETE")) != SQLITE_OK) return fail(Classify(s.db, rc));
    if ((rc = Exec(s.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(Classify(s.db, rc));
    if (Opened o = CheckSchema(s.db); o.outcome != Outcome::Ok) return fail(o);
    if (Opened o = Prepare(s); o.outcome != Outcome::Ok) return fail(o);
    return {Outcome::Ok, {}};
}

void OpenMemory(Store& s) {
    Opened o = OpenInto(s, ":memory:");
    assert(o.outcome == Outcome::Ok && "an in-memory SQLite database always opens");
    (void)o;
}

// The in-memory store serves until a file is opened.
Store& Ready() {
    Store& s = TheStore();
    if (!s.db) OpenMemory(s);
    return s;
}

// A name next to `file` that nothing uses yet: FILE.damaged-YYYYMMDD-HHMMSS, with "-2", "-3"...
// when the store was damaged more than once within a second.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::string base = file.string() + ".damaged-" + AsideStamp();
    std::error_code ec;
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate, ec) || std::filesystem::exists(candidate.string() + "-journal", ec); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Renames the store and the journal files SQLite keeps beside it, so that a stale journal is
// never rolled into the new store. Nothing is deleted.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) return Failure{"cannot rename " + file.string() + " to " + aside.string() + ": " + ec.message()};
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, aside.string() + suffix, ec);
    }
    return aside;
}

// An in-memory store that starts with what `file` holds, so that the run keeps the player's
// settings it cannot write; an empty one when the file cannot be read either.
void OpenMemoryCopy(Store& s, const std::filesystem::path& file) {
    sqlite3* from = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(file.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(from, 500);
        if (sqlite3_open_v2(":memory:", &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) == SQLITE_OK) {
            sqlite3_backup* b = sqlite3_backup_init(s.db, "main", from, "main");
            copied = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
            if (sqlite3_backup_finish(b) != SQLITE_OK) copied = false;
            sqlite3_extended_result_codes(s.db, 0);
            copied = copied && CheckSchema(s.db).outcome == Outcome::Ok && Prepare(s).outcome == Outcome::Ok;
        }
    }
    sqlite3_close(from);
    if (!copied) {
        CloseStore(s);
        OpenMemory(s);
    }
}

// Says once, in the log and to whoever shows Prefs::Trouble, that settings are not being kept.
void Report(const std::string& why) {
    Log::Error(why + " Settings and statistics are kept in memory for this run and will be lost when it ends.");
    StoreTrouble& t = TheTrouble();
    if (t.why.empty()) t.why = why;
}

Result<> RunInMemory(Store& s, const std::string& why) {
    CloseStore(s);
    OpenMemory(s);
    Report(why);
    return Failure{why};
}

Result<> RunInMemoryWithCopy(Store& s, const std::filesystem::path& file, const std::string& why) {
    CloseStore(s);
    OpenMemoryCopy(s, file);
    Report(why);
    return Failure{why};
}

// Makes the missing folders of `folder`, each readable by the user alone; folders that exist
// are left as they are.
Result<> MakeFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return {};
    if (folder.has_parent_path() && folder.parent_path() != folder)
        if (auto r = MakeFolders(folder.parent_path()); !r) return r;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Failure{"The folder " + folder.string() + " for the settings cannot be made: " + std::strerror(errno) + "."};
    return {};
}

// Opens the store file for its lock, creating it readable and writable by the user alone.
// Sets `readOnly` when the file can only be read. -1 with `why` when it cannot be opened.
int OpenForLock(const std::filesystem::path& file, bool& readOnly, std::string& why) {
    readOnly = false;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) return fd;
    int writeErr = errno;
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
        readOnly = true;
        return fd;
    }
    why = std::strerror(writeErr);
    return -1;
}

// Writes and rolls back one row: a store that opens but cannot be written (a read-only folder
// for its journal, a full disk) shows it now rather than at the first setting.
std::string ProbeWrite(sqlite3* db) {
    std::string why;
    if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return sqlite3_errmsg(db);
    if (Exec(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (' write probe', 1, 0)") != SQLITE_OK) why = sqlite3_errmsg(db);
    Exec(db, "ROLLBACK");
    return why;
}

// ---- reading and writing ----

// Runs a writing statement that `bind` prepares; `what` says what it does for the log ("store
// \"Key\""). When the file refuses the write (a full disk, a lock held by another program past
// the wait), the store goes on in memory from what the file holds, the write is made there, the
// player is told once, and the caller learns that the value was not kept: no write is dropped
// silently.
bool Write(Store& s, sqlite3_stmt* Store::*statement, const std::function<void(sqlite3_stmt*)>& bind, const std::string& what) {
    auto run = [&]() -> std::string {
        sqlite3_stmt* st = s.*statement;
        bind(st);
        int rc = sqlite3_step(st);
        std::string why = rc == SQLITE_DONE || rc == SQLITE_ROW ? std::string() : sqlite3_errmsg(s.db);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return why;
    };
    std::string why = run();
    // A run that lost its file keeps values in memory only: the caller learns that each is not kept.
    if (why.empty()) return !s.file.empty() || TheTrouble().why.empty();
    if (s.file.empty()) {
        Log::Error("The settings store could not " + what + ": " + why + ".");
        return false;
    }
    std::filesystem::path file = s.file;
    (void)RunInMemoryWithCopy(s, file, "The settings file " + file.string() + " could not " + what + ": " + why + ".");
    if (std::string again = run(); !again.empty()) Log::Error("The settings store could not " + what + " in memory either: " + again + ".");
    return false;
}

std::string Quoted(std::string_view key) {
    std::string out = "\"";
    out.append(key);
    out += '"';
    return out;
}

void BindKey(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

bool Put(std::string_view key, int kind, const std::function<void(sqlite3_stmt*)>& bindValue) {
    std::lock_guard lock(Lock());
    Store& s = Ready();
    return Write(
        s, &Store::put,
        [&](sqlite3_stmt* st) {
            BindKey(st, key);
            sqlite3_bind_int(st, 2, kind);
            bindValue(st);
        },
        "store " + Quoted(key));
}

// Calls `read` with the statement positioned on the key's row when the key holds `kind`.
template <class Read>
bool Fetch(std::string_view key, int kind, Read read) {
    std::lock_guard lock(Lock());
    Store& s = Ready();
    BindKey(s.get, key);
    int rc = sqlite3_step(s.get);
    bool found = rc == SQLITE_ROW && (kind == 0 || sqlite3_column_int(s.get, 0) == kind);
    if (found) read(s.get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("The settings store could not read " + Quoted(key) + ": " + sqlite3_errmsg(s.db));
    sqlite3_reset(s.get);
    sqlite3_clear_bindings(s.get);
    return found;
}

}  // namespace

Result<> Prefs::Open(const std::filesystem::path& file) {
    std::lock_guard lock(Lock());
    Store& s = TheStore();
    if (s.db) CloseStore(s);
    TheTrouble() = StoreTrouble{};
    if (file.empty()) return RunInMemory(s, "No settings file was named.");
    std::error_code ec;
    if (auto made = MakeFolders(file.parent_path()); !made) return RunInMemory(s, made.error());
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        return RunInMemory(s, "The settings path " + file.string() + " is not a file.");

    // One program per store: two that write one file in turn would block each other's writes.
    bool readOnly = false;
    std::string why;
    int lockFd = OpenForLock(file, readOnly, why);
    if (lockFd < 0) return RunInMemory(s, "The settings file " + file.string() + " cannot be opened (" + why + "); it is left as it is.");
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        return RunInMemoryWithCopy(s, file, "The settings file " + file.string() +
                                                " is in use by another Nyxor; this one reads the settings but cannot keep changes.");
    }
    if (readOnly) {
        ::close(lockFd);
        return RunInMemoryWithCopy(s, file, "The settings file " + file.string() + " is read-only; it is left as it is.");
    }

    Opened first = OpenInto(s, file.string());
    if (first.outcome == Outcome::Unavailable) {
        ::close(lockFd);
        return RunInMemoryWithCopy(s, file, "The settings file " + file.string() + " cannot be used (" + first.reason + "); it is left as it is.");
    }
    if (first.outcome == Outcome::Damaged) {
        auto aside = MoveAside(file);
        ::close(lockFd);  // the lock went with the file
        if (!aside)
            return RunInMemory(s, "The settings file " + file.string() + " is damaged (" + first.reason + ") and " + aside.error() + ".");
        Log::Error("The settings file " + file.string() + " was damaged (" + first.reason + "); it was moved to " +
                   aside->string() + " and a new empty settings file was made.");
        lockFd = OpenForLock(file, readOnly, why);
        if (lockFd < 0 || readOnly || ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
            if (lockFd >= 0) ::close(lockFd);
            return RunInMemory(s, "A new settings file " + file.string() + " cannot be made" + (why.empty() ? "" : " (" + why + ")") + ".");
        }
        Opened fresh = OpenInto(s, file.string());
        if (fresh.outcome != Outcome::Ok) {
            ::close(lockFd);
            return RunInMemory(s, "A new settings file " + file.string() + " cannot be made: " + fresh.reason + ".");
        }
    }
    if (std::string refused = ProbeWrite(s.db); !refused.empty() || sqlite3_db_readonly(s.db, "main") == 1) {
        ::close(lockFd);
        return RunInMemoryWithCopy(s, file, "The settings file " + file.string() + " cannot be written (" +
                                                (refused.empty() ? std::string("read-only") : refused) + "); it is left as it is.");
    }
    s.file = file;
    s.lockFd = lockFd;
    return {};
}

std::string Prefs::Trouble() {
    std::lock_guard lock(Lock());
    return TheTrouble().why;
}

void Prefs::Close() {
    std::lock_guard lock(Lock());
    CloseStore(TheStore());
}

bool Prefs::IsOpen() {
    std::lock_guard lock(Lock());
    return TheStore().db && !TheStore().file.empty();
}

std::filesystem::path Prefs::Path() {
    std::lock_guard lock(Lock());
    return TheStore().file;
}

std::filesystem::path Prefs::DefaultPath() {
    // The XDG rules ignore a relative data folder.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "nyxor" / "settings.sqlite";
    const char* home = std::getenv("HOME");
    std::string homeDir = home && *home ? home : "";
    if (homeDir.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    return std::filesystem::path(homeDir) / ".local" / "share" / "nyxor" / "settings.sqlite";
}

bool Prefs::SetInt(std::string_view key, int value) {
    return Put(key, kIntKind, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
}

bool Prefs::SetFloat(std::string_view key, float value) {
    return Put(key, kFloatKind, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, static_cast<double>(value)); });
}

bool Prefs::SetString(std::string_view key, const std::string& value) {
    return Put(key, kStringKind, [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

int Prefs::GetInt(std::string_view key, int def) {
    int out = def;
    Fetch(key, kIntKind, [&](sqlite3_stmt* st) { out = sqlite3_column_int(st, 1); });
    return out;
}

float Prefs::GetFloat(std::string_view key, float def) {
    float out = def;
    Fetch(key, kFloatKind, [&](sqlite3_stmt* st) {
        switch (sqlite3_column_type(st, 1)) {
            // SQLite keeps a NaN as NULL; it reads back as the NaN that was set, not as 0.
            case SQLITE_NULL: out = std::numeric_limits<float>::quiet_NaN(); break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: out = static_cast<float>(sqlite3_column_double(st, 1)); break;
            default: break;  // text or bytes in a float row (a hand-edited file): no float, the default
        }
    });
    return out;
}

std::string Prefs::GetString(std::string_view key, std::string def) {
    std::string out = std::move(def);
    Fetch(key, kStringKind, [&](sqlite3_stmt* st) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(st, 1));
        out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
    });
    return out;
}

bool Prefs::HasKey(std::string_view key) { return KindOf(key) != Kind::None; }

Prefs::Kind Prefs::KindOf(std::string_view key) {
    int kind = 0;
    Fetch(key, 0, [&](sqlite3_stmt* st) { kind = sqlite3_column_int(st, 0); });
    switch (kind) {
        case kIntKind: return Kind::Int;
        case kFloatKind: return Kind::Float;
        case kStringKind: return Kind::String;
        default: return Kind::None;
    }
}

bool Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(Lock());
    Store& s = Ready();
    return Write(s, &Store::remove, [&](sqlite3_stmt* st) { BindKey(st, key); }, "delete " + Quoted(key));
}

void Prefs::WithDatabase(const std::function<void(sqlite3*)>& use) {
    std::lock_guard lock(Lock());
    use(Ready().db);
}

bool Prefs::DeleteAll() {
    std::lock_guard lock(Lock());
    Store& s = Ready();
    return Write(s, &Store::removeAll, [](sqlite3_stmt*) {}, "delete all settings");
}

}  // namespace engine
