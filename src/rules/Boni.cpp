/*
 * Hands a bonus row's fields to the reflector under fixed names.
 */
#include "rules/Boni.h"

void Boni::Reflect(engine::Reflector& r) {
    r("m_i_when_CheckpointCount", m_i_when_CheckpointCount);
    r("m_bGameOver", m_bGameOver);
    r("m_iBlackTicket", m_iBlackTicket);
    r("m_iDoubleTicket", m_iDoubleTicket);
}
