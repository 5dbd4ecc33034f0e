/*
 * Hands the entry's name to the reflector first, then its clips.
 */
#include "audio/Sounds.h"

void Sounds::Reflect(engine::Reflector& r) {
    r("m_sName", m_sName);
    r("m_Clip", m_Clip);
}
