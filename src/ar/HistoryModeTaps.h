// Keeps the board-tap examination of the ClickBuilding on the same object on exactly while the
// screen controller's history mode is on (the mode in which the players tap landmarks on the AR
// board to read their descriptions): Activate when the mode comes on, so that
// m_LandClickedMarkId holds the last landmark tapped in it, Deactivate when it goes off, by the
// history buttons or at the start of a turn. It looks once a frame; placed before the
// ClickBuilding on the object, it does so before that frame's tap is examined.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class ClickBuilding;

class HistoryModeTaps : public engine::Component {
    ENGINE_COMPONENT(HistoryModeTaps)
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<ClickBuilding> taps_;
    bool historyMode_ = false;  // the history mode as last seen
};
