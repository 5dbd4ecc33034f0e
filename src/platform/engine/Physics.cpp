#include "platform/engine/Physics.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace {

// Visits the enabled colliders on active objects below `o`, in tree order. The walk reads the
// tree without changing it, so it needs no snapshot.
template <class Visit>
void ForEachCollider(const SceneObject& o, Visit& visit) {
    if (!o.alive() || !o.activeSelf()) return;
    for (auto& c : o.components())
        if (c->alive() && c->enabled())
            if (auto* collider = dynamic_cast<const Collider*>(c.get())) visit(*collider);
    for (auto& child : o.children()) ForEachCollider(*child, visit);
}

// Calls `onHit` for each collider that `ray` hits; false when the ray cannot be cast.
template <class OnHit>
bool Cast(const Ray& ray, float maxDistance, int layerMask, OnHit onHit) {
    Vector3 dir = ray.direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    Ray unit{ray.origin, dir};
    auto visit = [&](const Collider& c) {
        int layer = c.gameObject()->layer();
        if (layer >= 0 && layer < 32 && !(static_cast<unsigned>(layerMask) & (1u << layer))) return;
        RaycastHit h;
        if (c.Raycast(unit, maxDistance, h)) onHit(h);
    };
    for (auto& root : Scene::Active().roots()) ForEachCollider(*root, visit);
    return true;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    RaycastHit best;
    Cast(ray, maxDistance, layerMask, [&](const RaycastHit& h) {
        if (!found || h.distance < best.distance) {
            best = h;
            found = true;
        }
    });
    if (found) hit = best;
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    Cast(ray, maxDistance, layerMask, [&](const RaycastHit& h) { hits.push_back(h); });
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
