/*
 * Stores a checkpoint's location once and reflects its fields.
 */
#include "rules/NyxorCheckPoints.h"

void NyxorCheckPoints::m_iWaypointId(int32_t v) {
    // With 17 stored, 23 is ignored; -1 clears it, after which 23 is accepted.
    if (v == -1 || _iWaypointId == -1) _iWaypointId = v;
}

void NyxorCheckPoints::Reflect(engine::Reflector& r) {
    r("m_i_Pref_Round", m_i_Pref_Round);
    r("m_i_Pref_Distance", m_i_Pref_Distance);
    r.Property("m_iWaypointId", [&] { return m_iWaypointId(); }, [&](int32_t v) { m_iWaypointId(v); });
    r("m_bReached", m_bReached);
}
