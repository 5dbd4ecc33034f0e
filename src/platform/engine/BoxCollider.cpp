#include "platform/engine/BoxCollider.h"

#include <cmath>
#include <limits>

#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

static float Determinant3x3(const Matrix4x4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// A quick test against a sphere around the box (its centre and the sum of its turned and scaled
// half edges) that rules out most boxes before the matrix is inverted.
static bool MayHit(const Matrix4x4& toWorld, Vector3 localCenter, const float half[3], const Ray& ray, float maxDistance) {
    float radius = 0;
    for (int axis = 0; axis < 3; ++axis)
        radius += half[axis] * Vector3{toWorld.at(0, axis), toWorld.at(1, axis), toWorld.at(2, axis)}.magnitude();
    Vector3 toCenter = toWorld.MultiplyPoint3x4(localCenter) - ray.origin;
    float along = Vector3::Dot(toCenter, ray.direction);
    if (along + radius < 0 || along - radius > maxDistance) return false;
    return toCenter.sqrMagnitude() - along * along <= radius * radius;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Matrix4x4 toWorld = transform().localToWorldMatrix();
    const float half[3] = {std::fabs(size.x) / 2, std::fabs(size.y) / 2, std::fabs(size.z) / 2};
    if (!MayHit(toWorld, center, half, ray, maxDistance)) return false;
    // A box flattened by a zero scale has no inside to hit (and no inverse).
    if (std::fabs(Determinant3x3(toWorld)) < 1e-12f) return false;
    Matrix4x4 toLocal = toWorld.inverse();
    // The map to local space is affine, so the local ray origin + t * direction is the image of
    // the world point at the same t: distances along the world ray carry over unchanged.
    Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    Vector3 d = toLocal.MultiplyVector(ray.direction);
    const float oc[3] = {o.x, o.y, o.z};
    const float dc[3] = {d.x, d.y, d.z};
    const float cc[3] = {center.x, center.y, center.z};
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        float lo = cc[axis] - half[axis], hi = cc[axis] + half[axis];
        if (std::fabs(dc[axis]) < 1e-20f) {
            if (oc[axis] < lo || oc[axis] > hi) return false;
            continue;
        }
        float t1 = (lo - oc[axis]) / dc[axis];
        float t2 = (hi - oc[axis]) / dc[axis];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
    // The face normal goes to world space through the inverse transpose: row `axis` of toLocal.
    float sign = dc[enterAxis] > 0 ? -1.0f : 1.0f;
    Vector3 normal{toLocal.at(enterAxis, 0), toLocal.at(enterAxis, 1), toLocal.at(enterAxis, 2)};
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    hit.normal = (normal * sign).normalized();
    return true;
}

void BoxCollider::Reflect(Reflector& r) {
    r("center", center);
    r("size", size);
}

}  // namespace engine
