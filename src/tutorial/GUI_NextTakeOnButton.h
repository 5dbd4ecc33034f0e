// The click handler that the dialog system adds to a control or landmark for one take: a click
// on its object moves the story on by one take, and the handler then removes itself.
// The handler is added last to its object, so the control's own action runs first; the click
// still reaches the handler when that action hides the control (a yes button that closes its
// drawer).
#pragma once

#include "platform/engine/Component.h"
#include "platform/toolkit/PointerHandler.h"

class GUI_NextTakeOnButton : public engine::Component, public toolkit::PointerHandler {
    ENGINE_COMPONENT(GUI_NextTakeOnButton)
public:
    // Calls NextTake of the dialog system, then removes this handler.
    void OnClick() override;
};
