// A box for ray casts: `center` and `size` in the object's local space, so the box turns,
// scales and moves with the transform (and its parents), skewed ones included.
#pragma once

#include "platform/engine/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    // The box's middle in local coordinates.
    Vector3 center;
    // Full edge lengths in local units; the sign of an axis does not matter.
    Vector3 size = Vector3::one();

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
