/*
 * Reports a failed start of the AR engine to the log and to the player. Awake hooks the handler to
 * the tracker's start-up result, and the result code then decides between doing nothing and
 * showing the error panel.
 */
#include "ar/ArInitErrorHandler.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/tracking/Tracker.h"
#include "ui/GUI_PanelManager.h"

ENGINE_REGISTER_COMPONENT(ArInitErrorHandler);

void ArInitErrorHandler::Awake() {
    tracking::Tracker::AddInitCallback([this](int code) { OnArInitializationError(code); }, this);
}

// The code is logged before the panel manager is looked up, so a failure is on record even in a
// scene that has no manager to show it.
void ArInitErrorHandler::OnArInitializationError(int initError) {
    if (initError == tracking::Tracker::kSuccess) return;
    engine::Log::Error("ArInitErrorHandler: the AR engine could not start, result code " + std::to_string(initError),
                       this);
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    if (!panels) {
        engine::Log::Error("ArInitErrorHandler: the scene has no GUI_PanelManager to show \"ArInitError\"", this);
        return;
    }
    panels->ShowPanel(kErrorPanel, true, false);
}

const engine::MethodTable* ArInitErrorHandler::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<ArInitErrorHandler>().Add(
        "OnArInitializationError", &ArInitErrorHandler::OnArInitializationError);
    return &table;
}
