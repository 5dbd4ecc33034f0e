/*
 * Hands the ticket record's fields to the reflector under their fixed names.
 */
#include "board/DifficultySettings.h"

void DifficultySettings::Reflect(engine::Reflector& r) {
    r("m_Difficulty", m_Difficulty);
    r("m_iBlackTicketCount", m_iBlackTicketCount);
    r("m_iHeliCount", m_iHeliCount);
    r("m_iDoubleCount", m_iDoubleCount);
}
