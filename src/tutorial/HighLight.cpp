/*
 * Ties each highlight field to the key that scene files store it under.
 */
#include "tutorial/HighLight.h"

void HighLight::Reflect(engine::Reflector& r) {
    r("m_GUIElementName", m_GUIElementName);
    r("m_HighlightType", m_HighlightType);
    r("m_Parent", m_Parent);
    r("m_Parent2", m_Parent2);
    r("m_Position", m_Position);
}
