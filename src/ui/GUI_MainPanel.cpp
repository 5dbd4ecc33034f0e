/*
 * Looks sub-panels up by exact name and lists the panel's fields for the reflector.
 */
#include "ui/GUI_MainPanel.h"

#include "platform/engine/Log.h"

GUI_Panel* GUI_MainPanel::GetSubPanelByName(std::string_view PanelName) {
    // Iterates by reference because the result points into m_SubPanels; it stays valid only until
    // that vector is reallocated or changed.
    for (GUI_Panel& sub : m_SubPanels)
        if (sub.m_Name == PanelName) return &sub;
    engine::Log::Error("Could not find SubPanel " + std::string(PanelName) + " in Panel " + m_Name);
    return nullptr;
}

void GUI_MainPanel::Reflect(engine::Reflector& r) {
    r("m_Name", m_Name);
    r("m_SubPanels", m_SubPanels);
    r("m_MainPanel", m_MainPanel);
    r("m_AdditionalStartPanel", m_AdditionalStartPanel);
    r("m_DontHideOnAdditionalSwitch", m_DontHideOnAdditionalSwitch);
    r("m_FunctionCallOnShow", m_FunctionCallOnShow);
    r("m_FunctionTarget", m_FunctionTarget);
    r("m_bState", m_bState);
}
