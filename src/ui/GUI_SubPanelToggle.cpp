/*
 * Passes a button's trigger on as one sub-panel toggle; without a manager it logs its scene path
 * and changes nothing.
 */
#include "ui/GUI_SubPanelToggle.h"

#include "platform/engine/Log.h"

ENGINE_REGISTER_COMPONENT(GUI_SubPanelToggle);

void GUI_SubPanelToggle::Play(bool forward) {
    GUI_PanelManager* panels = m_PanelManager();
    if (!panels) {
        engine::Log::Error("GUI_SubPanelToggle on " + gameObject()->Path() + ": the scene has no GUI_PanelManager.", this);
        return;
    }
    // An unknown name changes nothing, because the manager returns before flipping the state.
    panels->ToggleSubPanel(m_PanelName, m_SubPanelName);
}

void GUI_SubPanelToggle::Reflect(engine::Reflector& r) {
    r("m_PanelName", m_PanelName);
    r("m_SubPanelName", m_SubPanelName);
    r("trigger", trigger);
    r("mStarted", mStarted);
    r("mHighlighted", mHighlighted);
}
