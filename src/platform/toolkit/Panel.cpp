/*
 * Walks from the object itself up through its parents, so a nested panel wins over an outer one.
 */
#include "platform/toolkit/Panel.h"

#include "platform/engine/SceneObject.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(Panel);

const Panel* Panel::Of(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (auto* p = o->GetComponent<Panel>()) return p;
    return nullptr;
}

}  // namespace toolkit
