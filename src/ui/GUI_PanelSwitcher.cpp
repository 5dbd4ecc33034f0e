/*
 * Turns a button's trigger into one call on the panel manager, chosen by the button's flags;
 * without a manager it logs its scene path and does nothing.
 */
#include "ui/GUI_PanelSwitcher.h"

#include "platform/engine/Log.h"

ENGINE_REGISTER_COMPONENT(GUI_PanelSwitcher);

void GUI_PanelSwitcher::Play(bool forward) {
    GUI_PanelManager* panels = m_PanelManager();
    if (!panels) {
        engine::Log::Error("GUI_PanelSwitcher on " + gameObject()->Path() + ": the scene has no GUI_PanelManager.", this);
        return;
    }
    // The order decides when several flags are set. m_HideThis leaves the stack alone, while
    // m_Toggle pushes the panel it hides.
    if (m_ShowLastPanel) panels->ShowLastPanel();
    else if (m_HideThis) panels->HidePanel(m_PanelName, false);
    else if (m_Toggle) panels->TogglePanel(m_PanelName, m_Additionally);
    else panels->ShowPanel(m_PanelName, m_Additionally, true);
}

void GUI_PanelSwitcher::Reflect(engine::Reflector& r) {
    r("m_PanelName", m_PanelName);
    r("trigger", trigger);
    r("m_Additionally", m_Additionally);
    r("m_HideThis", m_HideThis);
    r("m_ShowLastPanel", m_ShowLastPanel);
    r("m_Toggle", m_Toggle);
    r("mStarted", mStarted);
    r("mHighlighted", mHighlighted);
}
