// One screen of the app: a named group of sub-panels that the panel manager shows and hides
// together. The first sub-panel's scene object stands for the whole panel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "ui/GUI_Panel.h"

class GUI_MainPanel {
public:
    // The sub-panel of that name (first match), or null with "Could not find SubPanel ..." logged.
    GUI_Panel* GetSubPanelByName(std::string_view PanelName);

    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r);

    std::string m_Name;                                 // the key everything addresses it by
    std::vector<GUI_Panel> m_SubPanels;                 // at least one, in the order they animate
    bool m_MainPanel = false;                           // shown as the current panel at start-up
    bool m_AdditionalStartPanel = false;                // shown as an overlay at start-up
    bool m_DontHideOnAdditionalSwitch = false;          // stays when another overlay is shown
    std::string m_FunctionCallOnShow;                   // method called each time it is shown; "" none
    engine::Ref<engine::SceneObject> m_FunctionTarget;  // its receiver; null: the manager's object
    bool m_bState = false;                              // shown, from ShowPanel until it is hidden
};
