/*
 * Hands the picture's path and its widget to a reflector by name.
 */
#include "ui/ToScale.h"

#include "platform/engine/SceneObject.h"

void ToScale::Reflect(engine::Reflector& r) {
    r("m_sName", m_sName);
    r("m_UITexture", m_UITexture);
}
