// A sphere for ray casts: `center` in local coordinates and `radius` in local units, scaled by
// the largest axis of the object's world scale (a sphere stays round).
#pragma once

#include "platform/engine/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    // The middle in local coordinates, and the radius in local units.
    Vector3 center;
    float radius = 0.5f;

    // The sphere's middle and radius in world space.
    Vector3 worldCenter() const;
    float worldRadius() const;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine
