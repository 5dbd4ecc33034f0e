/*
 * Intersects a world-space ray with a sphere by solving a quadratic. Centre and radius are worked
 * out from the transform at each call, so a moved or scaled object is hit where it now stands.
 */
#include "platform/engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

Vector3 SphereCollider::worldCenter() const { return transform().TransformPoint(center); }

float SphereCollider::worldRadius() const {
    Vector3 s = transform().lossyScale();
    return std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c = worldCenter();
    float r = worldRadius();
    // Written as a negation so that a NaN radius fails too; past here the division by r is
    // defined.
    if (!(r > 0)) return false;
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction);
    float cc = oc.sqrMagnitude() - r * r;
    if (cc <= 0) return false;  // starts inside
    // This short form needs a unit-length direction. Origin 5 from the centre, aimed at it, radius
    // 1: b = -5, cc = 24, disc = 1, t = 4.
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    // A negative t means the sphere lies behind the origin. `hit` is written only after this test.
    if (t < 0 || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c) / r;
    return true;
}

void SphereCollider::Reflect(Reflector& r) {
    r("center", center);
    r("radius", radius);
}

}  // namespace engine
