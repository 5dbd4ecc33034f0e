#include "ui/GUI_PanelManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

ENGINE_REGISTER_COMPONENT(GUI_PanelManager);

GUI_PanelManager* GUI_PanelManager::instance() { return engine::Singleton<GUI_PanelManager>::instance(); }

void GUI_PanelManager::ShowPanel(const std::string& name, bool Additional, bool SaveCurAsLastPanel) {
    engine::Log::Debug("ShowPanel " + name + (Additional ? " (additional)" : ""), this);
}
