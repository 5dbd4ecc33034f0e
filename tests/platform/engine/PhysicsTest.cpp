/*
 * Checks ray casts against box and sphere colliders placed in a live scene. Tests build objects
 * through the fixture's helpers, mostly along the +z axis, then cast rays past or through them and
 * compare the results with geometry worked out by hand. Raycast reports the nearest hit,
 * RaycastAll the whole list in order of distance. Cases that build their own colliders are
 * separated by FrameLoop::Reset, which empties the scene.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/TypeRegistry.h"

using namespace engine;

namespace {

class PhysicsTest : public EngineFixture {
protected:
    // Position, rotation and scale are local, so a parent's transform comes on top of them. The
    // size is the full edge length before scaling: a unit box at z = 5 has its near face at 4.5.
    BoxCollider* Box(const char* name, Vector3 at, Vector3 size = Vector3::one(), Vector3 euler = {}, Vector3 scale = Vector3::one(),
                     SceneObject* parent = nullptr) {
        auto* o = SceneObject::Create(name, parent);
        o->transform().localPosition(at);
        o->transform().localEulerAngles(euler);
        o->transform().localScale(scale);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
    SphereCollider* Sphere(const char* name, Vector3 at, float radius, Vector3 scale = Vector3::one()) {
        auto* o = SceneObject::Create(name);
        o->transform().localPosition(at);
        o->transform().localScale(scale);
        auto* s = o->AddComponent<SphereCollider>();
        s->radius = radius;
        return s;
    }
    static Ray Forward(Vector3 from = {}) { return {from, Vector3::forward()}; }
};

TEST_F(PhysicsTest, NearestOfSeveralIsHit) {
    // Added out of distance order, so that creation order cannot pass for sorting.
    Box("far", {0, 0, 15});
    Box("near", {0, 0, 5});
    Sphere("middle", {0, 0, 10}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.transform()->gameObject()->name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);

    // Sorted by the distance to the surface: 4.5, 9.5 and 14.5.
    auto all = Physics::RaycastAll(Forward());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->name(), "near");
    EXPECT_EQ(all[1].collider->name(), "middle");
    EXPECT_EQ(all[2].collider->name(), "far");
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersAreSkipped) {
    // The colliders to be skipped stand in front of the valid one, so a wrongly kept one would
    // show up as the nearest hit.
    Box("inactive", {0, 0, 3})->gameObject()->SetActive(false);
    Box("disabled", {0, 0, 4})->enabled(false);
    auto* parent = SceneObject::Create("hidden parent");
    Box("under an inactive parent", {0, 0, 5}, Vector3::one(), {}, Vector3::one(), parent);
    parent->SetActive(false);
    Box("hit", {0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider->name(), "hit");
    EXPECT_EQ(Physics::RaycastAll(Forward()).size(), 1u);
}

// Rays cast frame after frame see every change made in between: the colliders are looked up
// again whenever an object or a collider comes, goes, or is switched on or off.
TEST_F(PhysicsTest, EachCastSeesTheChangesMadeSinceTheLast) {
    struct Change {
        const char* what;
        std::function<void(BoxCollider& near, BoxCollider& far)> change;
        const char* hit;  // nullptr: nothing
        size_t hits;      // all along the ray
    };
    const std::vector<Change> changes = {
        {"nothing", [](BoxCollider&, BoxCollider&) {}, "near", 2},
        {"the near box switched off", [](BoxCollider& n, BoxCollider&) { n.enabled(false); }, "far", 1},
        {"the near object hidden", [](BoxCollider& n, BoxCollider&) { n.gameObject()->SetActive(false); }, "far", 1},
        {"the near object destroyed", [](BoxCollider& n, BoxCollider&) { DestroyImmediate(n.gameObject()); }, "far", 1},
        {"the near object moved aside", [](BoxCollider& n, BoxCollider&) { n.transform().localPosition({5, 0, 5}); }, "far", 1},
        {"the near object put under a hidden parent",
         [](BoxCollider& n, BoxCollider&) {
             auto* hidden = SceneObject::Create("hidden");
             hidden->SetActive(false);
             n.transform().SetParent(&hidden->transform());
         },
         "far", 1},
        {"a nearer box added",
         [](BoxCollider&, BoxCollider&) { SceneObject::Create("nearer")->AddComponent<BoxCollider>()->transform().localPosition({0, 0, 2}); },
         "nearer", 3},
        {"both switched off", [](BoxCollider& n, BoxCollider& f) { n.enabled(false), f.enabled(false); }, nullptr, 0},
    };
    for (const Change& c : changes) {
        auto* near = Box("near", {0, 0, 5});
        auto* far = Box("far", {0, 0, 10});
        RaycastHit hit;
        // This first cast is essential: it lets a lookup kept from cast to cast fill up with both
        // boxes, so that the cast after the change would expose a stale entry.
        ASSERT_TRUE(Physics::Raycast(Forward(), hit)) << c.what;
        EXPECT_EQ(hit.collider->name(), "near") << c.what;
        // The change may destroy the near object, so from here on the pointers are left alone and
        // results are compared by name.
        c.change(*near, *far);
        // A fresh hit, because a miss does not clear an old one.
        RaycastHit after;
        const bool found = Physics::Raycast(Forward(), after);
        EXPECT_EQ(found, c.hit != nullptr) << c.what;
        if (found && c.hit) EXPECT_EQ(after.collider->name(), c.hit) << c.what;
        EXPECT_EQ(Physics::RaycastAll(Forward()).size(), c.hits) << c.what;
        FrameLoop::Reset();
    }
}

TEST_F(PhysicsTest, MaximumDistanceLimitsTheCast) {
    Box("box", {0, 0, 5});  // front face at 4.5
    Sphere("ball", {0, 0, 10}, 1);  // front at 9
    struct Case {
        float maxDistance;
        const char* hit;  // null: nothing
        size_t all;
    };
    // The limit is inclusive: 4.5 still reaches the face of the box while 4.49 does not. Zero and
    // negative limits find nothing, and 9.5 also takes in the ball.
    const Case cases[] = {{INFINITY, "box", 2}, {4.5f, "box", 1}, {4.49f, nullptr, 0}, {0, nullptr, 0}, {-1, nullptr, 0}, {9.5f, "box", 2}};
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(Forward(), hit, c.maxDistance);
        EXPECT_EQ(got, c.hit != nullptr) << c.maxDistance;
        if (got && c.hit) {
            EXPECT_EQ(hit.collider->name(), c.hit) << c.maxDistance;
        }
        EXPECT_EQ(Physics::RaycastAll(Forward(), c.maxDistance).size(), c.all) << c.maxDistance;
    }
}

TEST_F(PhysicsTest, BoxesTurnAndScaleWithTheirTransform) {
    struct Case {
        const char* what;
        Vector3 euler, scale, size, rayFrom;
        float distance;  // < 0: a miss
    };
    // Turned 45 degrees about y, a unit box points an edge at the ray. Half its diagonal is
    // 0.7071, so the edge is met at 4.2929.
    const float corner = 5 - std::sqrt(2.0f) / 2;
    // Half extents are size x scale / 2 on each axis. Scale 4 on x gives 2, so a ray at 1.9 hits
    // and one at 2.1 misses; size 2 with scale 2 on z also gives 2, so the face is at 5 - 2 = 3. A
    // scale of zero on one axis makes the box impossible to hit, even through its centre.
    const Case cases[] = {
        {"turned 45 degrees, hit on its edge", {0, 45, 0}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, corner},
        {"turned 45 degrees, beyond its half width", {0, 45, 0}, {1, 1, 1}, {1, 1, 1}, {0.75f, 0, 0}, -1},
        {"unturned, the same ray hits", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0.45f, 0, 0}, 4.5f},
        {"stretched along x", {0, 0, 0}, {4, 1, 1}, {1, 1, 1}, {1.9f, 0, 0}, 4.5f},
        {"stretched along x, beside it", {0, 0, 0}, {4, 1, 1}, {1, 1, 1}, {2.1f, 0, 0}, -1},
        {"deep box scaled in z", {0, 0, 0}, {1, 1, 3}, {1, 1, 1}, {0, 0, 0}, 3.5f},
        {"size field and scale multiply", {0, 0, 0}, {1, 1, 2}, {1, 1, 2}, {0, 0, 0}, 3},
        {"turned 90 about x, tall size becomes deep", {90, 0, 0}, {1, 1, 1}, {1, 4, 1}, {0, 0, 0}, 3},
        {"flattened to nothing", {0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        FrameLoop::Reset();
        Box("box", {0, 0, 5}, c.size, c.euler, c.scale);
        RaycastHit hit;
        bool got = Physics::Raycast(Forward(c.rayFrom), hit);
        EXPECT_EQ(got, c.distance >= 0) << c.what;
        if (got && c.distance >= 0) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
            EXPECT_NEAR(Vector3::Distance(hit.point, c.rayFrom + Vector3::forward() * c.distance), 0, 1e-4f) << c.what;
        }
    }
}

TEST_F(PhysicsTest, AScaledParentScalesTheBox) {
    auto* parent = SceneObject::Create("parent");
    parent->transform().localScale({2, 2, 2});
    parent->transform().localPosition({0, 0, 10});
    // At the local origin the child sits at z = 10, and the parent's scale makes its edges 2 long,
    // which puts the near face at 10 - 1 = 9.
    Box("child", {0, 0, 0}, Vector3::one(), {}, Vector3::one(), parent);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
}

// A sphere stays round under uneven scale: the radius is multiplied by the largest axis, so scale
// (1, 3, 1) turns 0.5 into 1.5 even for a ray along z, which then hits at 3.5.
TEST_F(PhysicsTest, SpheresGrowWithTheirLargestScale) {
    struct Case {
        const char* what;
        Vector3 scale, rayFrom, dir;
        float distance;
    };
    // At 1.4 off-centre the surface lies sqrt(2.25 - 1.96) = 0.5385 before the centre, giving
    // 4.4615. Distance is in world units whatever the length of the direction, so (0, 0, 7) still
    // yields 4.5. A ray that starts inside the ball or has no direction is a miss.
    const Case cases[] = {
        {"plain", {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, 4.5f},
        {"scaled by 3 on y", {1, 3, 1}, {0, 0, 0}, {0, 0, 1}, 3.5f},
        {"scaled, hit off-centre", {1, 3, 1}, {1.4f, 0, 0}, {0, 0, 1}, 5 - std::sqrt(1.5f * 1.5f - 1.4f * 1.4f)},
        {"scaled, passing beside", {1, 3, 1}, {1.6f, 0, 0}, {0, 0, 1}, -1},
        {"a direction that is not unit length", {1, 1, 1}, {0, 0, 0}, {0, 0, 7}, 4.5f},
        {"pointing away", {1, 1, 1}, {0, 0, 0}, {0, 0, -1}, -1},
        {"starting inside", {1, 1, 1}, {0, 0, 5}, {0, 0, 1}, -1},
        {"no direction at all", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        FrameLoop::Reset();
        Sphere("ball", {0, 0, 5}, 0.5f, c.scale);
        RaycastHit hit;
        bool got = Physics::Raycast({c.rayFrom, c.dir}, hit);
        EXPECT_EQ(got, c.distance >= 0) << c.what;
        if (got && c.distance >= 0) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        }
    }
}

TEST_F(PhysicsTest, LayerMaskChoosesTheLayers) {
    // A layer is an index while the mask holds bits: layer 3 is 1 << 3 = 8. This box is the nearer
    // one, so the first cast can only reach the other by filtering.
    Box("on layer 3", {0, 0, 5})->gameObject()->layer(3);
    Box("on layer 0", {0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit, INFINITY, ~(1 << 3)));
    EXPECT_EQ(hit.collider->name(), "on layer 0");
    ASSERT_TRUE(Physics::Raycast(Forward(), hit, INFINITY, 1 << 3));
    EXPECT_EQ(hit.collider->name(), "on layer 3");
}

TEST_F(PhysicsTest, MissLeavesTheHitAlone) {
    RaycastHit hit;
    // A marker value: a failed cast must leave an earlier result in the same variable untouched.
    hit.distance = 123;
    EXPECT_FALSE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.distance, 123);
    EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(PhysicsTest, CollidersCanBeNamedInSceneFiles) {
    EXPECT_TRUE(TypeRegistry::Has("BoxCollider"));
    EXPECT_TRUE(TypeRegistry::Has("SphereCollider"));
    EXPECT_FALSE(TypeRegistry::Has("Collider")) << "the abstract base is not a shape";
}

}  // namespace
