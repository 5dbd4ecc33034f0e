/*
 * Compares each pointer event with the configured trigger and, on a match, has Send deliver the
 * message. The handlers leave the enabled, active and empty-name checks to Send, so direct calls
 * of Send are held to them too.
 */
#include "ui/UIButtonMessage_tolvy.h"

ENGINE_REGISTER_COMPONENT(UIButtonMessage_tolvy);

void UIButtonMessage_tolvy::Send() {
    if (!enabled() || !gameObject()->activeInHierarchy() || functionName.empty()) return;
    if (!target) target = gameObject();
    if (includeChildren) target->BroadcastMessage(functionName, Message, engine::Receiver::Require);
    else target->SendMessage(functionName, Message, engine::Receiver::Require);
}

void UIButtonMessage_tolvy::OnClick() {
    if (trigger == Trigger::OnClick) Send();
}

void UIButtonMessage_tolvy::OnHover(bool over) {
    // Entering and leaving arrive as one event with a flag, so each trigger needs its own value of
    // it.
    if ((over && trigger == Trigger::OnMouseOver) || (!over && trigger == Trigger::OnMouseOut)) Send();
}

void UIButtonMessage_tolvy::OnPress(bool down) {
    if ((down && trigger == Trigger::OnPress) || (!down && trigger == Trigger::OnRelease)) Send();
}

void UIButtonMessage_tolvy::Reflect(engine::Reflector& r) {
    r("target", target);
    r("functionName", functionName);
    r("Message", Message);
    r("trigger", trigger);
    r("includeChildren", includeChildren);
}
