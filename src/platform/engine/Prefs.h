// The persistent key-value store: integers, floats and strings under text keys, kept in one
// SQLite database file. Every set is written to the file before the call returns.
//
// Durability: the database uses SQLite's rollback journal (journal_mode DELETE) with
// synchronous FULL, so each set is its own transaction, synced to disk when it commits, and a
// process killed in the middle of one leaves a hot journal that the next Open rolls back: the
// store then holds every set that had returned. A rollback journal keeps the store one file at
// rest, which is what moving a damaged store aside relies on.
//
// One program at a time keeps a store file: Open takes a lock on it, and a second program that
// opens the same file reads the settings into memory and keeps its changes there. A store that
// cannot be opened or written (another owner's file, a read-only folder, a full disk) is left as
// it is; so is every file but a damaged one. A new store file is readable by the user alone
// (0600), in folders made readable by the user alone (0700).
//
// Until Open is called (and after Close) an empty in-memory store serves, as in tests. All calls
// are guarded by one lock, so background tasks may use the store too.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Result.h"

struct sqlite3;

namespace engine {

class Prefs {
public:
    // What a key holds.
    enum class Kind { None, Int, Float, String };

    // Opens (or creates) the store file and its folders. A file that SQLite finds damaged (not
    // a database, or corrupt), or whose table has the wrong shape, is renamed to
    // FILE.damaged-YYYYMMDD-HHMMSS (never deleted), reported once in the log, and a new empty
    // store takes its place. Fails when the file cannot be opened, locked or written: the store
    // then runs in memory, starting from what the file holds where it can be read, the file is
    // left untouched, the log says why once and Trouble() tells it to the player.
    static Result<> Open(const std::filesystem::path& file);
    // Why settings and statistics are not being kept in the store file this run, for a notice
    // to the player; "" while every set is written. Open clears it.
    static std::string Trouble();
    // Closes the file; an empty in-memory store serves from now on.
    static void Close();
    // True while a store file is open (false for the in-memory store).
    static bool IsOpen();
    // The open store file; empty for the in-memory store.
    static std::filesystem::path Path();
    // $XDG_DATA_HOME/nyxor/settings.sqlite, else ~/.local/share/nyxor/settings.sqlite.
    static std::filesystem::path DefaultPath();

    // Store `value` under `key` at once, replacing whatever the key held. False when the file
    // refused the write: the value is then kept in memory only, the store goes on in memory for
    // the rest of the run, and Trouble() says why.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, const std::string& value);
    // The value under `key`, or `def` when the key is missing or holds another kind.
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string def = "");
    // True when the key holds a value of any kind.
    static bool HasKey(std::string_view key);
    // The kind of value the key holds; None when it is missing.
    static Kind KindOf(std::string_view key);
    // Removes one key (nothing when it is missing), or every key; false as for the sets.
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Nothing to do: every set is already written.
    static void Save() {}

    // For stores that keep a table of their own in the same database (engine::KeptRecords):
    // runs `use` with the open database (the in-memory one before Open) under the store's lock.
    // `use` must not call back into Prefs.
    static void WithDatabase(const std::function<void(sqlite3*)>& use);
};

}  // namespace engine
