// The fugitive's special tickets at the start of a game, for one difficulty.
#pragma once

#include <cstdint>

#include "board/Difficulty.h"
#include "platform/engine/Reflect.h"

class DifficultySettings {
public:
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    Difficulty m_Difficulty = Difficulty::easy;  // the difficulty the record is for
    int32_t m_iBlackTicketCount = 3;             // black tickets
    int32_t m_iHeliCount = 3;                    // helicopter tickets
    int32_t m_iDoubleCount = 3;                  // double-move tickets
};
