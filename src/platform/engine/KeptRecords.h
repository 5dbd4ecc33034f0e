// Records kept beside the settings, in the same store but in a table of their own ("kept"): one
// row per name, holding a schema version, the hash of the content the record belongs to (a board),
// a short label (a difficulty), a seed, the state as text (JSON) and a secret's hash. The app keeps
// its running game here so that it survives a crash.
//
// Every call is one SQLite transaction: a process killed in the middle of a write leaves the row as
// it was before or as it is after, never a mixture (the store's rollback journal, see Prefs.h).
// Like the settings, the records live in memory until Prefs::Open names a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Result.h"

namespace engine {

// One kept record as it stands in the table.
struct KeptRecord {
    int schema = 0;           // the writer's schema version of `state`
    std::string boardHash;    // what the state belongs to; a reader compares it with its own
    std::string difficulty;   // a label shown before the record is opened
    int64_t seed = 0;         // the seed of the record's random draws
    std::string state;        // the state itself, as the writer encoded it (JSON)
    std::string secretHash;   // a slow salted hash (SecretHash), never a secret in the clear
};

class KeptRecords {
public:
    // Writes `record` under `name`, replacing the row that was there, in one transaction.
    static Result<> Write(std::string_view name, const KeptRecord& record);
    // The record under `name`; nullopt when there is none. Fails when the table cannot be read
    // (a table of another shape, say), which the caller treats as a damaged record.
    static Result<std::optional<KeptRecord>> Read(std::string_view name);
    // Removes the record under `name` (nothing when it is missing). With a `countKey`, the integer
    // setting of that name goes up by one in the same transaction, so that a removal is counted
    // exactly once even when the process dies at that moment.
    static Result<> Remove(std::string_view name, std::string_view countKey = {});
    // Renames the record under `name` to NAME.aside-YYYYMMDD-HHMMSS (with -2, -3... when taken),
    // keeping it for a look by hand. The new name, or a failure when there was no such record.
    static Result<std::string> SetAside(std::string_view name);
    // The names of every kept record, set-aside ones included, in name order.
    static std::vector<std::string> Names();
};

}  // namespace engine
