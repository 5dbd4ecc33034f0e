#include "tutorial/GUI_NextTakeOnButton.h"

#include "platform/engine/SceneObject.h"
#include "tutorial/DialogSystem.h"

ENGINE_REGISTER_COMPONENT(GUI_NextTakeOnButton);

void GUI_NextTakeOnButton::OnClick() {
    if (DialogSystem* dialogs = DialogSystem::instance()) dialogs->NextTake();
    // NextTake removes the remembered handlers, this one among them; a handler that was not
    // remembered goes here.
    if (alive()) engine::DestroyImmediate(this);
}
