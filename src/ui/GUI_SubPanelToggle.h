// A button that slides one sub-panel of a panel in or out when its trigger event happens on its
// scene object.
#pragma once

#include <string>

#include "ui/GUI_PanelManager.h"
#include "ui/PanelButton.h"

class GUI_SubPanelToggle : public PanelButton {
    ENGINE_COMPONENT(GUI_SubPanelToggle)
public:
    // The scene's panel manager.
    GUI_PanelManager* m_PanelManager() const { return GUI_PanelManager::instance(); }

    // Toggles the sub-panel m_SubPanelName of the panel m_PanelName.
    void Play(bool forward) override;

    void Reflect(engine::Reflector& r) override;

    std::string m_PanelName;
    std::string m_SubPanelName;
};
