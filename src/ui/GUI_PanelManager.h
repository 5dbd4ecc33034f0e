// Shows, hides and toggles the app's screens by their panel names.
// Filled in by the screens/panels/sound work; for now it only notes which panel was asked for.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class GUI_PanelManager : public engine::Component {
    ENGINE_COMPONENT(GUI_PanelManager)
public:
    // The one panel manager of the loaded scene, or null.
    static GUI_PanelManager* instance();

    // Shows the panel `name`, as an overlay when `Additional`, saving the current one for going
    // back when `SaveCurAsLastPanel`.
    void ShowPanel(const std::string& name, bool Additional, bool SaveCurAsLastPanel);
};
