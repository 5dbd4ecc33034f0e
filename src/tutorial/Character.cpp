/*
 * Ties a guide character's name and pictures to their reflected field names.
 */
#include "tutorial/Character.h"

void Character::Reflect(engine::Reflector& r) {
    r("m_CharcterName", m_CharcterName);
    r("m_Textures", m_Textures);
}
