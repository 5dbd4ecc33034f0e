// Reaching the UI rectangle of a scene object or component.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "utility/UiRect.h"

namespace BrisvaldDigital::Tessarin::Plimsy::ExtensionMethods {

class UiRectExtensionMethods {
public:
    // The UI rectangle on the component's object; null when it has none or the component is null.
    static Helpers::UiRect* GetUiRect(const engine::Component* component);
    // The UI rectangle on the object; null when it has none or the object is null.
    static Helpers::UiRect* GetUiRect(const engine::SceneObject* go);
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::ExtensionMethods
