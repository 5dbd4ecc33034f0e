// The game's difficulty (easy 0, medium 1, hard 2). GameData names it GameData::Difficulty
// (`using Difficulty = ::Difficulty;`), so that the board's per-difficulty ticket settings and the
// rules share one type without the board depending on the rules.
#pragma once

#include <cstdint>

#include "platform/engine/Reflect.h"

enum class Difficulty : int32_t { easy = 0, medium = 1, hard = 2 };

ENGINE_ENUM_NAMES(Difficulty, {Difficulty::easy, "easy"}, {Difficulty::medium, "medium"}, {Difficulty::hard, "hard"});
