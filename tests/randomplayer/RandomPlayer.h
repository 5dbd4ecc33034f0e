// A player who taps at random: enabled, visible controls and lit board points, biased towards
// each turn's main buttons so that games end, with now and then a hurried double tap, a pause, a
// tap at an empty spot or the back key. It taps only what a finger can reach: on the screen and
// not covered by another control (a lit point under a question is out of reach). It acts only
// through the script runner's commands, so a game it plays is a script that the headless program
// replays on a fresh settings store (commands that were refused stay in it as comments):
//
//   nyxor --headless --scene main --seed SEED --prefs /tmp/fresh.sqlite --script TAPS.nyx
//
// After every tap it checks what must always hold: no ticket count below zero, no double move or
// helicopter inside a double move, no detectives' turn skipped, some control that can move the
// game on (but on the game-over screen), nothing that shows where the fugitive stands while the
// detectives hold the device (his figure, or his location in a text of his own screens), and no
// way back to the main menu without a yes to a question (a yes the player never taps).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace randomplayer {

struct GameResult {
    uint32_t seed = 0;
    int taps = 0;
    bool ended = false;              // the game reached the newspaper or was left for the menu
    std::string ending;              // how it ended: "captured", "surrendered", "out of time",
                                     // "escaped" or "left for the menu", and the hour
    std::vector<std::string> findings;  // each a sentence saying what broke, after which tap
    std::vector<std::string> script;    // the commands played, replayable as a script
};

// Plays one game of at most `maxTaps` taps on the shipped main scene, the app seeded with `seed`,
// its settings in a fresh store under `storeFolder`. Stops at the first finding.
GameResult PlayGame(uint32_t seed, int maxTaps, const std::string& storeFolder);

// The script of a game as the headless program reads it (with its "# args:" line).
std::string ScriptText(const GameResult& game);

}  // namespace randomplayer
