/*
 * Reaches a sub-panel's scene object through its animation player, so one without a player has no
 * object either, and lists its fields for the reflector.
 */
#include "ui/GUI_Panel.h"

engine::SceneObject* GUI_Panel::gameObject() const {
    engine::Animation* player = m_Panel.get();
    return player ? player->gameObject() : nullptr;
}

void GUI_Panel::Reflect(engine::Reflector& r) {
    r("m_Name", m_Name);
    r("m_Panel", m_Panel);
    r("m_FadeIn", m_FadeIn);
    r("m_FadeOut", m_FadeOut);
    r("m_ToggleIn", m_ToggleIn);
    r("m_ToggleOut", m_ToggleOut);
    r("m_bToggleState", m_bToggleState);
    r("m_FunctionCallOnShow", m_FunctionCallOnShow);
    r("m_FunctionTarget", m_FunctionTarget);
}
