// The detectives' special counts at the start of a game, for one difficulty.
#pragma once

#include <cstdint>

#include "board/Difficulty.h"
#include "platform/engine/Reflect.h"

class SpezialCountsPerDiff {
public:
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    Difficulty m_Difficulty = Difficulty::easy;  // the difficulty the record is for
    int32_t m_iDetective_OrtungCount = 2;        // location fixes
    int32_t m_iDetective_AnalyseCount = 2;       // movement analyses
    int32_t m_iDetective_OldHMCount = 2;         // checkpoint-distance hints
    int32_t m_iDetective_MonumentCount = 2;      // landmark inspections
};
