#include "platform/engine/Physics.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Scene.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace {

// The enabled colliders on active objects below `o`, in tree order.
void CollectColliders(const SceneObject& o, std::vector<const Collider*>& out) {
    if (!o.alive() || !o.activeSelf()) return;
    for (auto& c : o.components())
        if (c->alive() && c->enabled())
            if (auto* collider = dynamic_cast<const Collider*>(c.get())) out.push_back(collider);
    for (auto& child : o.children()) CollectColliders(*child, out);
}

// The enabled colliders on active objects, in tree order. Rays are cast every frame while the
// camera moves: the list is gathered again only after the scene's structure changed (the tree,
// an object's active state, a component's enabled or destroyed state), which is all it depends on.
const std::vector<const Collider*>& ActiveColliders() {
    static uint64_t structure = ~uint64_t{0};
    static std::vector<const Collider*> colliders;
    const Scene& scene = Scene::Active();
    if (scene.structure() != structure) {
        colliders.clear();
        for (auto& root : scene.roots()) CollectColliders(*root, colliders);
        structure = scene.structure();
    }
    return colliders;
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
    // Testing a collider and noting its hit change nothing in the scene, so the list holds.
    for (const Collider* c : ActiveColliders()) visit(*c);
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
