/*
 * Skips null objects and calls SetActive only when the object's own active flag differs.
 */
#include "utility/SceneObjectHelper.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

void SceneObjectHelper::EnableSceneObject(engine::SceneObject* go, bool enabled) {
    if (go && go->activeSelf() != enabled) go->SetActive(enabled);
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
