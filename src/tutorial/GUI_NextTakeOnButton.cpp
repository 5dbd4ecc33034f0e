#include "tutorial/GUI_NextTakeOnButton.h"

#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/EventSystem.h"
#include "tutorial/DialogSystem.h"

ENGINE_REGISTER_COMPONENT(GUI_NextTakeOnButton);

void GUI_NextTakeOnButton::OnClick() {
    if (DialogSystem* dialogs = DialogSystem::instance()) dialogs->NextTake();
    // NextTake removes the remembered handlers, this one among them; a handler that was not
    // remembered goes here.
    if (alive()) engine::DestroyImmediate(this);
}

void GUI_NextTakeOnButton::OnPress(bool down) {
    if (down) {
        dragged_ = false;
        return;
    }
    if (dragged_) return;
    // The event system clicks the pressed object when the release is over it, as here.
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (toolkit::EventSystem::Pick({pointer.x, pointer.y}) != gameObject()) return;
    if (DialogSystem* dialogs = DialogSystem::instance()) dialogs->ExpectClick(*this);
}

void GUI_NextTakeOnButton::OnDrag(engine::Vector2) { dragged_ = true; }
