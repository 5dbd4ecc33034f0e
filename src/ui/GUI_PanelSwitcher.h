// A button that shows, hides or toggles a panel by name, or goes back to the last panel, when
// its trigger event happens on its scene object.
#pragma once

#include <string>

#include "ui/GUI_PanelManager.h"
#include "ui/PanelButton.h"

class GUI_PanelSwitcher : public PanelButton {
    ENGINE_COMPONENT(GUI_PanelSwitcher)
public:
    // The scene's panel manager.
    GUI_PanelManager* m_PanelManager() const { return GUI_PanelManager::instance(); }

    // The first that applies: back to the last panel, hide the panel, toggle it, else show it
    // (pushing the current panel onto the stack).
    void Play(bool forward) override;

    void Reflect(engine::Reflector& r) override;

    std::string m_PanelName;
    bool m_Additionally = false;  // show or toggle it as the overlay
    bool m_HideThis = false;
    bool m_ShowLastPanel = false;
    bool m_Toggle = false;
};
