// Ray casts against the colliders of the active scene.
#pragma once

#include <cmath>
#include <vector>

#include "platform/engine/Collider.h"
#include "platform/engine/Math.h"

namespace engine {

class Transform;

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    // The point hit, in world space.
    Vector3 point;
    // The surface's outward unit normal there.
    Vector3 normal;
    // World units from the ray's origin.
    float distance = 0;
    // The transform of the collider's object; null when nothing was hit.
    Transform* transform() const;
};

class Physics {
public:
    // Every layer, for the layer mask of a cast.
    static constexpr int kAllLayers = -1;

    // The nearest hit within `maxDistance` among enabled colliders on active objects whose layer
    // is in `layerMask`. The direction need not be unit length; a zero one hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY, int layerMask = kAllLayers);
    // Every such hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY, int layerMask = kAllLayers);
};

}  // namespace engine
