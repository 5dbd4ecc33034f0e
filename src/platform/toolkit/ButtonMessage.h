// Calls a method by name, with one text argument, on a target object when the pointer event
// chosen by `trigger` happens on this object.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/toolkit/PointerHandler.h"

namespace toolkit {

class ButtonMessage : public engine::Component, public PointerHandler {
    ENGINE_COMPONENT(ButtonMessage)
public:
    engine::Ref<engine::SceneObject> target;  // null: this object
    std::string functionName;                 // empty: the button sends nothing
    std::string argument;
    PointerTrigger trigger = PointerTrigger::OnClick;
    bool includeChildren = false;             // also every active object below the target

    // Sends the message now, when enabled on an active object and a method is named.
    void Send();

    void OnClick() override;
    void OnDoubleClick() override;
    void OnHover(bool over) override;
    void OnPress(bool down) override;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace toolkit
