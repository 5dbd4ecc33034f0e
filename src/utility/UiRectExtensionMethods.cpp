/*
 * Both lookups end in GetComponent on the object, which the component overload finds first; an
 * object or component no longer alive gives null.
 */
#include "utility/UiRectExtensionMethods.h"

namespace BrisvaldDigital::Tessarin::Plimsy::ExtensionMethods {

Helpers::UiRect* UiRectExtensionMethods::GetUiRect(const engine::Component* component) {
    return component && component->alive() ? GetUiRect(component->gameObject()) : nullptr;
}

Helpers::UiRect* UiRectExtensionMethods::GetUiRect(const engine::SceneObject* go) {
    return go && go->alive() ? go->GetComponent<Helpers::UiRect>() : nullptr;
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::ExtensionMethods
