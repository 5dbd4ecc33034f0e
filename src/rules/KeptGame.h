// The kept game: the running game written to the store after every change that matters, so that a
// crash, a closed window or a flat battery loses nothing, and read back when the players continue.
//
// The record (engine::KeptRecords, name "game") holds the schema version, the board's hash, the
// difficulty, the seed of the continued game's random draws, the state as versioned JSON (the
// rules' state, the screen of the side to move, the detectives' start locations) and the
// fugitive's code only as a slow salted hash (engine::SecretHash). His locations are in the state,
// as the detectives' specials need them; the state is never logged or shown.
//
// Keeping: GameData::LateUpdate calls KeepIfChanged each frame; the state is encoded and written
// only when it differs from the last written, one transaction per change. A game is kept from the
// moment his code is set until it ends (removed) or is abandoned (removed and counted as a
// premature quit, in one transaction).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/Difficulty.h"

class KeptGame {
public:
    // The version of the state this program writes; it reads every version from 1 up to it.
    static constexpr int kSchemaVersion = 2;
    // The record's name in the store.
    static constexpr const char* kRecordName = "game";
    // The counter of games broken off.
    static constexpr const char* kPrematureQuitKey = "PREMATUREQUIT";

    // What the main menu shows about a kept game before it is continued.
    struct Summary {
        int32_t hour = 0;  // as shown on the clock (the display offset added)
        Difficulty difficulty = Difficulty::easy;
    };

    // Writes the running game when it changed since the last write; nothing outside a running,
    // kept game (before the code is set, in the tutorial, after the end).
    static void KeepIfChanged();
    // The kept game that can be continued, or nullopt. A kept game that cannot be read (another
    // schema version, another board, damaged JSON, a code hash that is not one) is set aside
    // under a timestamped name and reported once, in the log and by an alert.
    static std::optional<Summary> Offer();
    // Continues the kept game: sets back the rules' state and the screen controller's (the code
    // pad at his login, the detectives' start locations) and returns the screen to open: the code
    // pad in the fugitive's turn, the detectives' screen as they left it in theirs. Nullopt (and
    // nothing changed) when there is no readable kept game.
    static std::optional<std::string> Continue();
    // The running game ends: its record is removed and, with a `countKey`, its ending counted
    // (that integer setting up by one) in the same transaction, so that a program that dies at
    // that moment leaves either the game to continue and end again or its ending counted, never
    // both.
    static void Discard(std::string_view countKey = {});
    // The running game is abandoned: its record is removed and the premature quit counted, once.
    static void Abandon();
    // True when a record exists (readable or not).
    static bool Exists();
    // The board's hash as kept with a game: its locations, their marks and their links.
    static std::string BoardHash();
    // Forgets what was last written (a new scene, a test).
    static void ForgetLastWritten();
};
