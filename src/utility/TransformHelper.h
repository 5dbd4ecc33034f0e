// Replacing one coordinate of a local or world position, keeping the other two. Null objects
// are left alone.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class TransformHelper {
public:
    // Sets x of the local position.
    static void SetLocalPositionX(engine::Component* component, float x);
    static void SetLocalPositionX(engine::SceneObject* go, float x);
    // Sets y of the local position.
    static void SetLocalPositionY(engine::Component* component, float y);
    static void SetLocalPositionY(engine::SceneObject* go, float y);
    // Sets z of the local position.
    static void SetLocalPositionZ(engine::Component* component, float z);
    static void SetLocalPositionZ(engine::SceneObject* go, float z);
    // Sets x of the world position.
    static void SetWorldPositionX(engine::Component* component, float x);
    static void SetWorldPositionX(engine::SceneObject* go, float x);
    // Sets y of the world position.
    static void SetWorldPositionY(engine::Component* component, float y);
    static void SetWorldPositionY(engine::SceneObject* go, float y);
    // Sets z of the world position.
    static void SetWorldPositionZ(engine::Component* component, float z);
    static void SetWorldPositionZ(engine::SceneObject* go, float z);

private:
    enum class Space { Local, World };
    static void SetCoordinate(engine::SceneObject* go, Space space, int axis, float value);
    static engine::SceneObject* ObjectOf(engine::Component* component);
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
