// Sends a named message with a fixed text argument to a target when the pointer clicks, enters,
// leaves, presses or releases the button's object.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/PointerHandler.h"

class UIButtonMessage_tolvy : public engine::Component, public toolkit::PointerHandler {
    ENGINE_COMPONENT(UIButtonMessage_tolvy)
public:
    // The pointer event that sends.
    enum class Trigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };

    // Calls functionName with Message on the target (or on every active object of its hierarchy
    // with includeChildren); nothing when disabled, inactive or no method is named.
    void Send();

    void OnClick() override;
    void OnHover(bool over) override;
    void OnPress(bool down) override;
    void Reflect(engine::Reflector& r) override;

    engine::Ref<engine::SceneObject> target;  // null: this object, stored on the first send
    std::string functionName;                 // "" sends nothing
    std::string Message;                      // the one argument of the call
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;
};

ENGINE_ENUM_NAMES(UIButtonMessage_tolvy::Trigger, {UIButtonMessage_tolvy::Trigger::OnClick, "OnClick"},
                  {UIButtonMessage_tolvy::Trigger::OnMouseOver, "OnMouseOver"},
                  {UIButtonMessage_tolvy::Trigger::OnMouseOut, "OnMouseOut"},
                  {UIButtonMessage_tolvy::Trigger::OnPress, "OnPress"},
                  {UIButtonMessage_tolvy::Trigger::OnRelease, "OnRelease"});
