// Panel-table entries for tests: a main panel whose sub-panels are new objects, each with a panel
// and an animation player for the manager's fades and slides.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Panel.h"
#include "ui/GUI_PanelManager.h"

// Adds the panel `name` with sub-panels named `subs` (objects "name_sub") to the manager's table.
inline GUI_MainPanel& AddTestPanel(GUI_PanelManager& manager, const std::string& name,
                                   const std::vector<std::string>& subs) {
    auto panel = std::make_shared<GUI_MainPanel>();
    panel->m_Name = name;
    for (const std::string& subName : subs) {
        engine::SceneObject* object = engine::SceneObject::Create(name + "_" + subName);
        object->AddComponent<toolkit::Panel>();
        GUI_Panel sub;
        sub.m_Name = subName;
        sub.m_Panel = object->AddComponent<engine::Animation>();
        panel->m_SubPanels.push_back(std::move(sub));
    }
    manager.m_Panels.push_back(panel);
    return *panel;
}
