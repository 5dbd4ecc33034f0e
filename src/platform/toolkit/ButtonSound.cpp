/*
 * Translates each pointer callback into one trigger value and passes it to Fire, the single place
 * that compares it with the chosen trigger and calls Play.
 */
#include "platform/toolkit/ButtonSound.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(ButtonSound);

void ButtonSound::Fire(PointerTrigger event) {
    if (event == trigger && isActiveAndEnabled()) Play();
}

void ButtonSound::OnClick() { Fire(PointerTrigger::OnClick); }
void ButtonSound::OnDoubleClick() { Fire(PointerTrigger::OnDoubleClick); }
// Entering and leaving are separate triggers, so one hover plays at most one of them.
void ButtonSound::OnHover(bool over) { Fire(over ? PointerTrigger::OnMouseOver : PointerTrigger::OnMouseOut); }
void ButtonSound::OnPress(bool down) { Fire(down ? PointerTrigger::OnPress : PointerTrigger::OnRelease); }

void ButtonSound::Reflect(engine::Reflector& r) {
    r("trigger", trigger);
    r("clip", clip);
    r("volume", volume);
    r("pitch", pitch);
}

}  // namespace toolkit
