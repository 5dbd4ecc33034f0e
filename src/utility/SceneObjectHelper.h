// Switching scene objects and their components on and off, and component searches that include
// inactive objects.
#pragma once

#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class SceneObjectHelper {
public:
    // Sets the object's own active flag when it differs; nothing for a null object.
    static void EnableSceneObject(engine::SceneObject* go, bool enabled);
    // Switches the behaviour of type T on `go`, if it has one.
    template <class T> static void EnableBehaviour(engine::SceneObject* go, bool enabled) { Switch<T>(go, enabled); }
    // Switches the renderer of type T on `go`, if it has one.
    template <class T = engine::Renderer> static void EnableRenderer(engine::SceneObject* go, bool enabled) { Switch<T>(go, enabled); }
    // The first T on `go` or a descendant, inactive ones included; null when there is none.
    template <class T> static T* GetInactiveComponentInChildren(const engine::SceneObject* go) {
        return go ? go->GetComponentInChildren<T>(engine::Inactive::Include) : nullptr;
    }
    // The first T on `go` or an ancestor, inactive ones included; null when there is none.
    template <class T> static T* GetInactiveComponentInParent(const engine::SceneObject* go) {
        return go ? go->GetComponentInParent<T>(engine::Inactive::Include) : nullptr;
    }

private:
    template <class T> static void Switch(engine::SceneObject* go, bool enabled) {
        if (!go) return;
        if (T* c = go->GetComponent<T>()) c->enabled(enabled);
    }
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
