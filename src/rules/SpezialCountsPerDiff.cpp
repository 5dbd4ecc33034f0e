/*
 * Lists one difficulty's special counts by name for reflection.
 */
#include "rules/SpezialCountsPerDiff.h"

void SpezialCountsPerDiff::Reflect(engine::Reflector& r) {
    // Scene files use these strings, so keep them when renaming members.
    r("m_Difficulty", m_Difficulty);
    r("m_iDetective_OrtungCount", m_iDetective_OrtungCount);
    r("m_iDetective_AnalyseCount", m_iDetective_AnalyseCount);
    r("m_iDetective_OldHMCount", m_iDetective_OldHMCount);
    r("m_iDetective_MonumentCount", m_iDetective_MonumentCount);
}
