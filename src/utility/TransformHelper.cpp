/*
 * Replaces one coordinate of a scene object's position by reading the whole vector, changing one
 * element and writing it back. The public setters only choose the space and the axis number, 0 for
 * x, 1 for y and 2 for z, and the component overloads first reach their object through ObjectOf.
 * SetCoordinate does the work for all of them.
 */
#include "utility/TransformHelper.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

void TransformHelper::SetLocalPositionX(engine::Component* c, float x) { SetCoordinate(ObjectOf(c), Space::Local, 0, x); }
void TransformHelper::SetLocalPositionX(engine::SceneObject* go, float x) { SetCoordinate(go, Space::Local, 0, x); }
void TransformHelper::SetLocalPositionY(engine::Component* c, float y) { SetCoordinate(ObjectOf(c), Space::Local, 1, y); }
void TransformHelper::SetLocalPositionY(engine::SceneObject* go, float y) { SetCoordinate(go, Space::Local, 1, y); }
void TransformHelper::SetLocalPositionZ(engine::Component* c, float z) { SetCoordinate(ObjectOf(c), Space::Local, 2, z); }
void TransformHelper::SetLocalPositionZ(engine::SceneObject* go, float z) { SetCoordinate(go, Space::Local, 2, z); }
void TransformHelper::SetWorldPositionX(engine::Component* c, float x) { SetCoordinate(ObjectOf(c), Space::World, 0, x); }
void TransformHelper::SetWorldPositionX(engine::SceneObject* go, float x) { SetCoordinate(go, Space::World, 0, x); }
void TransformHelper::SetWorldPositionY(engine::Component* c, float y) { SetCoordinate(ObjectOf(c), Space::World, 1, y); }
void TransformHelper::SetWorldPositionY(engine::SceneObject* go, float y) { SetCoordinate(go, Space::World, 1, y); }
void TransformHelper::SetWorldPositionZ(engine::Component* c, float z) { SetCoordinate(ObjectOf(c), Space::World, 2, z); }
void TransformHelper::SetWorldPositionZ(engine::SceneObject* go, float z) { SetCoordinate(go, Space::World, 2, z); }

// A null component or one no longer alive becomes a null object, which SetCoordinate ignores.
engine::SceneObject* TransformHelper::ObjectOf(engine::Component* component) {
    return component && component->alive() ? component->gameObject() : nullptr;
}

// An axis other than 0 or 1 ends up as z.
void TransformHelper::SetCoordinate(engine::SceneObject* go, Space space, int axis, float value) {
    if (!go || !go->alive()) return;
    engine::Transform& t = go->transform();
    // Reading and writing must use the same space, or the two untouched coordinates would change
    // under a moved parent.
    engine::Vector3 p = space == Space::Local ? t.localPosition() : t.position();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
    if (space == Space::Local) t.localPosition(p);
    else t.position(p);
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
