// The click handler that the dialog system adds to a control or landmark for one take: a click
// on its object moves the story on by one take, and the handler then removes itself.
//
// The handler is added last to its object, so the control's own action runs first. When that
// action hides the control (a yes button that closes its drawer), the event system passes the
// click on to no handler after it; so the handler tells the dialog system at the release that a
// click is under way, and the dialog system moves on at the frame's end if the click never
// arrived (DialogSystem::ExpectClick).
#pragma once

#include "platform/engine/Component.h"
#include "platform/toolkit/PointerHandler.h"

class GUI_NextTakeOnButton : public engine::Component, public toolkit::PointerHandler {
    ENGINE_COMPONENT(GUI_NextTakeOnButton)
public:
    // Calls NextTake of the dialog system, then removes this handler.
    void OnClick() override;
    // At the release of a press that will be a click on this object, tells the dialog system
    // to expect the click.
    void OnPress(bool down) override;
    void OnDrag(engine::Vector2 delta) override;

private:
    bool dragged_ = false;  // the press has been dragged: its release is no click
};
