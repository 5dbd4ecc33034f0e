/*
 * Compares each pointer event with the chosen trigger and, on a match, lets Send deliver the named
 * message to the target or to this object.
 */
#include "platform/toolkit/ButtonMessage.h"

#include "platform/engine/SceneObject.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(ButtonMessage);

void ButtonMessage::Send() {
    // Checked here and not in the handlers, because Send is public and can be called without a
    // pointer event.
    if (!isActiveAndEnabled() || functionName.empty()) return;
    engine::SceneObject* receiver = target ? target.get() : gameObject();
    if (includeChildren) receiver->BroadcastMessage(functionName, argument);
    else receiver->SendMessage(functionName, argument);
}

void ButtonMessage::OnClick() {
    if (trigger == PointerTrigger::OnClick) Send();
}

void ButtonMessage::OnDoubleClick() {
    if (trigger == PointerTrigger::OnDoubleClick) Send();
}

void ButtonMessage::OnHover(bool over) {
    // One callback serves two triggers: leaving (over = false) sends only for OnMouseOut, entering
    // only for OnMouseOver.
    if ((over && trigger == PointerTrigger::OnMouseOver) || (!over && trigger == PointerTrigger::OnMouseOut)) Send();
}

void ButtonMessage::OnPress(bool down) {
    if ((down && trigger == PointerTrigger::OnPress) || (!down && trigger == PointerTrigger::OnRelease)) Send();
}

void ButtonMessage::Reflect(engine::Reflector& r) {
    r("target", target);
    r("functionName", functionName);
    r("argument", argument);
    r("trigger", trigger);
    r("includeChildren", includeChildren);
}

}  // namespace toolkit
