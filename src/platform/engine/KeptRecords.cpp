/*
 * Stores, reads, renames and deletes rows of the kept table, each public call running as one
 * transaction on the database that Prefs hands over. A call gives InTransaction a body that
 * prepares and steps its statements and returns false when SQLite refuses; InTransaction then
 * rolls back and turns the connection's error message into a Failure. Results beyond success or
 * failure leave the body through captured locals, which are read once the transaction has ended.
 */
#include "platform/engine/KeptRecords.h"

#include <sqlite3.h>

#include <functional>

#include "platform/engine/AsideStamp.h"
#include "platform/engine/Prefs.h"

namespace engine {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS kept (name TEXT PRIMARY KEY NOT NULL, schema INTEGER NOT NULL, "
    "board_hash TEXT NOT NULL, difficulty TEXT NOT NULL, seed INTEGER NOT NULL, state TEXT NOT NULL, "
    "secret_hash TEXT NOT NULL)";

// A prepared statement that finalizes itself.
class Statement {
public:
    // A failed prepare leaves st_ null, which sqlite3_finalize accepts as a no-op, so the
    // destructor needs no check.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* get() const { return st_; }
    // Parameter indexes start at 1, while the column indexes of a result start at 0.
    // SQLITE_TRANSIENT has SQLite copy the bytes at once, so the view need not outlive this call.
    void Text(int index, std::string_view text) {
        sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* st_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// Takes the length from SQLite, so zeros inside the value survive. The pointer is null for NULL
// and for a zero-length value; both come back as an empty string.
std::string Column(sqlite3_stmt* st, int index) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(st, index));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, index))) : std::string();
}

Failure Failed(sqlite3* db, const std::string& what) {
    return Failure{"The kept records could not " + what + ": " + sqlite3_errmsg(db)};
}

// Runs `body` inside BEGIN IMMEDIATE ... COMMIT on the store's database; rolls back when it fails.
Result<> InTransaction(const std::string& what, const std::function<bool(sqlite3*)>& body) {
    Result<> out;
    Prefs::WithDatabase([&](sqlite3* db) {
        // The table is made first, so a body can count on it. BEGIN IMMEDIATE takes the write lock
        // up front, so no other connection can change what a body has read before it writes.
        if (sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            out = Failed(db, what);
            return;
        }
        if (!body(db)) {
            // The message is fetched before ROLLBACK, which would replace the connection's error
            // text with its own outcome.
            out = Failed(db, what);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return;
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            out = Failed(db, what);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    });
    return out;
}

bool Done(Statement& st) { return st.ok() && sqlite3_step(st.get()) == SQLITE_DONE; }

}  // namespace

Result<> KeptRecords::Write(std::string_view name, const KeptRecord& record) {
    return InTransaction("keep " + std::string(name), [&](sqlite3* db) {
        Statement put(db,
                      "INSERT OR REPLACE INTO kept (name, schema, board_hash, difficulty, seed, state, secret_hash) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        if (!put.ok()) return false;
        put.Text(1, name);
        sqlite3_bind_int(put.get(), 2, record.schema);
        put.Text(3, record.boardHash);
        put.Text(4, record.difficulty);
        sqlite3_bind_int64(put.get(), 5, record.seed);
        put.Text(6, record.state);
        put.Text(7, record.secretHash);
        return Done(put);
    });
}

Result<std::optional<KeptRecord>> KeptRecords::Read(std::string_view name) {
    std::optional<KeptRecord> found;
    Result<> read = InTransaction("read " + std::string(name), [&](sqlite3* db) {
        Statement get(db, "SELECT schema, board_hash, difficulty, seed, state, secret_hash FROM kept WHERE name = ?1");
        if (!get.ok()) return false;
        get.Text(1, name);
        const int rc = sqlite3_step(get.get());
        // A missing row is a success with `found` left empty; a result that is neither a row nor
        // the end is a failure.
        if (rc == SQLITE_DONE) return true;
        if (rc != SQLITE_ROW) return false;
        KeptRecord r;
        r.schema = sqlite3_column_int(get.get(), 0);
        r.boardHash = Column(get.get(), 1);
        r.difficulty = Column(get.get(), 2);
        r.seed = sqlite3_column_int64(get.get(), 3);
        r.state = Column(get.get(), 4);
        r.secretHash = Column(get.get(), 5);
        found = std::move(r);
        return true;
    });
    if (!read) return Failure{read.error()};
    return found;
}

Result<> KeptRecords::Remove(std::string_view name, std::string_view countKey) {
    return InTransaction("remove " + std::string(name), [&](sqlite3* db) {
        Statement remove(db, "DELETE FROM kept WHERE name = ?1");
        if (!remove.ok()) return false;
        remove.Text(1, name);
        if (!Done(remove)) return false;
        if (countKey.empty()) return true;
        // The settings table's integer kind is 1; a key holding another kind starts again at 1,
        // as Prefs::GetInt reads it as missing.
        Statement count(db,
                        "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, 1, "
                        "COALESCE((SELECT value FROM prefs WHERE key = ?1 AND kind = 1), 0) + 1)");
        // A failure from here on also undoes the DELETE, so record and count change together. A
        // stored 4 becomes 5; a missing key gives 0 + 1 = 1.
        if (!count.ok()) return false;
        count.Text(1, countKey);
        return Done(count);
    });
}

Result<std::string> KeptRecords::SetAside(std::string_view name) {
    std::string aside;
    bool existed = false;
    Result<> moved = InTransaction("set aside " + std::string(name), [&](sqlite3* db) {
        // The stamp is taken once, so the tries differ just in their suffix: base, base-2, base-3.
        // Search and rename share the transaction, so no other connection can take the free name
        // in between.
        const std::string base = std::string(name) + ".aside-" + AsideStamp();
        for (int n = 1;; ++n) {
            aside = n == 1 ? base : base + "-" + std::to_string(n);
            Statement taken(db, "SELECT 1 FROM kept WHERE name = ?1");
            if (!taken.ok()) return false;
            taken.Text(1, aside);
            const int rc = sqlite3_step(taken.get());
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) return false;
        }
        Statement rename(db, "UPDATE kept SET name = ?2 WHERE name = ?1");
        if (!rename.ok()) return false;
        rename.Text(1, name);
        rename.Text(2, aside);
        if (!Done(rename)) return false;
        // An UPDATE that matches no row still succeeds, so the number of changed rows is what
        // tells a missing record from a renamed one.
        existed = sqlite3_changes(db) > 0;
        return true;
    });
    if (!moved) return Failure{moved.error()};
    if (!existed) return Failure{"There is no kept record " + std::string(name) + " to set aside."};
    return aside;
}

std::vector<std::string> KeptRecords::Names() {
    std::vector<std::string> names;
    (void)InTransaction("list the names", [&](sqlite3* db) {
        Statement all(db, "SELECT name FROM kept ORDER BY name");
        if (!all.ok()) return false;
        while (sqlite3_step(all.get()) == SQLITE_ROW) names.push_back(Column(all.get(), 0));
        return true;
    });
    return names;
}

}  // namespace engine
