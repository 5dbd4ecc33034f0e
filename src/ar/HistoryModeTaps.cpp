/*
 * Watches the screen controller's history flag and passes its changes to the ClickBuilding beside
 * it. A scene without a controller counts as history mode off.
 */
#include "ar/HistoryModeTaps.h"

#include "ar/ClickBuilding.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "screens/GUIfunc.h"

ENGINE_REGISTER_COMPONENT(HistoryModeTaps);

void HistoryModeTaps::Start() {
    taps_ = GetComponent<ClickBuilding>();
    if (!taps_) engine::Log::Error("HistoryModeTaps: put it on the object that has the ClickBuilding", this);
}

void HistoryModeTaps::Update() {
    ClickBuilding* taps = taps_.get();
    if (!taps) return;
    GUIfunc* screens = GUIfunc::instance();
    const bool on = screens && screens->m_bHistoryMode;
    // Acts on changes only: Activate resets the landmark ID to -1, so calling it every frame would
    // wipe each tap's result.
    if (on == historyMode_) return;
    historyMode_ = on;
    if (on) taps->Activate();
    else taps->Deactivate();
}
