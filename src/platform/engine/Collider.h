// The shape of an object for ray casts (Physics::Raycast). Concrete shapes: BoxCollider and
// SphereCollider. A ray that starts inside a collider does not hit it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

struct RaycastHit;

class Collider : public Component {
    ENGINE_COMPONENT(Collider)
public:
    // Where `ray` (unit direction) first enters this shape within `maxDistance` world units;
    // fills `hit` and returns true, or leaves `hit` alone and returns false.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

}  // namespace engine
