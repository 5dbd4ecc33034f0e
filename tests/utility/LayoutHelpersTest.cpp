/*
 * Exercises the helpers that switch objects and components on and off, search hidden parts of the
 * tree, replace one coordinate of a position and place UI rectangles by their edges. The fixtures
 * build a small scene, a test calls a static helper, and the result is read back from the engine
 * object itself. Several helpers are called both with a scene object and with a component on it,
 * since the two forms must end at the same transform or rectangle. Null and unfit targets are
 * passed as well and must change nothing.
 */
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "utility/SceneObjectHelper.h"
#include "utility/TransformHelper.h"
#include "utility/UiRect.h"
#include "utility/UiRectExtensionMethods.h"
#include "utility/UiRectHelper.h"

using namespace BrisvaldDigital::Tessarin::Plimsy::Helpers;
using BrisvaldDigital::Tessarin::Plimsy::ExtensionMethods::UiRectExtensionMethods;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Counts its OnEnable calls, so a test can tell a real switch from a call that changed nothing.
// Elsewhere it is just a component to pass as a handle.
struct Switchable : engine::Component {
    ENGINE_COMPONENT(Switchable)
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// ---- scene objects ----

class SceneObjectHelperTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        parent = SceneObject::Create("parent");
        child = SceneObject::Create("child", parent);
    }
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
};

TEST_F(SceneObjectHelperTest, EnableSceneObjectChangesOnlyWhatDiffers) {
    // Adding the component to an active object already enables it once, so the count starts at 1
    // and only the trip through inactive and back brings it to 2.
    auto* s = child->AddComponent<Switchable>();
    SceneObjectHelper::EnableSceneObject(child, true);
    EXPECT_EQ(s->enables, 1) << "already active: nothing happens";
    SceneObjectHelper::EnableSceneObject(child, false);
    EXPECT_FALSE(child->activeSelf());
    SceneObjectHelper::EnableSceneObject(child, true);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(s->enables, 2);
    // No expectation follows: the null call passes by returning.
    SceneObjectHelper::EnableSceneObject(nullptr, true);
}

TEST_F(SceneObjectHelperTest, EnableBehaviourAndRendererSwitchTheirComponent) {
    auto* s = child->AddComponent<Switchable>();
    auto* r = child->AddComponent<engine::Renderer>();
    SceneObjectHelper::EnableBehaviour<Switchable>(child, false);
    SceneObjectHelper::EnableRenderer(child, false);
    EXPECT_FALSE(s->enabled());
    EXPECT_FALSE(r->enabled());
    SceneObjectHelper::EnableRenderer(child, true);
    EXPECT_TRUE(r->enabled());
    // The renderer is back on while Switchable is still off, so a call reaches only the component
    // type it is meant for.
    EXPECT_FALSE(s->enabled());

    SceneObjectHelper::EnableBehaviour<Switchable>(parent, false);  // parent has none
    SceneObjectHelper::EnableRenderer(nullptr, false);
}

TEST_F(SceneObjectHelperTest, InactiveSearchesFindHiddenComponents) {
    auto* below = child->AddComponent<Switchable>();
    auto* above = parent->AddComponent<engine::Renderer>();
    // An inactive parent hides the child too, so the searches below run among inactive objects in
    // both directions.
    parent->SetActive(false);
    EXPECT_EQ(SceneObjectHelper::GetInactiveComponentInChildren<Switchable>(parent), below);
    EXPECT_EQ(SceneObjectHelper::GetInactiveComponentInParent<engine::Renderer>(child), above);
    // The only Switchable sits on the child, and a search upwards from the parent must not reach
    // it.
    EXPECT_EQ(SceneObjectHelper::GetInactiveComponentInParent<Switchable>(parent), nullptr);
    EXPECT_EQ(SceneObjectHelper::GetInactiveComponentInChildren<Switchable>(nullptr), nullptr);
}

// ---- positions ----

using ObjectSetter = void (*)(SceneObject*, float);
using ComponentSetter = void (*)(engine::Component*, float);

struct PositionCase {
    const char* name;
    // The same function name is given twice in the table below; these two pointer types make the
    // compiler pick the scene object overload for one and the component overload for the other.
    ObjectSetter onObject;
    ComponentSetter onComponent;
    // Chooses the space in which the result is read back and compared.
    bool world;
    Vector3 expected;  // in the space that is set, after setting 9
};

class TransformHelperTest : public EngineFixture, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(TransformHelperTest, ReplacesOneCoordinateAndKeepsTheOthers) {
    const PositionCase& c = GetParam();
    for (bool viaComponent : {false, true}) {
        // Built anew in both passes, so the component form starts from {1, 2, 3} and not from what
        // the scene object form left behind.
        SceneObject* parent = SceneObject::Create("parent");
        // The offset makes local and world positions differ: the child at local {1, 2, 3} stands
        // at world {1, 12, 3}.
        parent->transform().localPosition({0, 10, 0});
        SceneObject* child = SceneObject::Create("child", parent);
        child->transform().localPosition({1, 2, 3});
        auto* handle = child->AddComponent<Switchable>();
        if (viaComponent) c.onComponent(handle, 9);
        else c.onObject(child, 9);
        Vector3 got = c.world ? child->transform().position() : child->transform().localPosition();
        EXPECT_EQ(got, c.expected) << (viaComponent ? "component" : "scene object");
    }
}

// For WorldY the parent stands at y 10, so reaching world y 9 takes a local y of -1; a setter that
// wrote 9 as the local value would read back as 19. The X and Z rows in world space expect y 12,
// the parent's 10 plus the child's 2.
INSTANTIATE_TEST_SUITE_P(
    Setters, TransformHelperTest,
    ::testing::Values(
        PositionCase{"LocalX", &TransformHelper::SetLocalPositionX, &TransformHelper::SetLocalPositionX, false, {9, 2, 3}},
        PositionCase{"LocalY", &TransformHelper::SetLocalPositionY, &TransformHelper::SetLocalPositionY, false, {1, 9, 3}},
        PositionCase{"LocalZ", &TransformHelper::SetLocalPositionZ, &TransformHelper::SetLocalPositionZ, false, {1, 2, 9}},
        PositionCase{"WorldX", &TransformHelper::SetWorldPositionX, &TransformHelper::SetWorldPositionX, true, {9, 12, 3}},
        PositionCase{"WorldY", &TransformHelper::SetWorldPositionY, &TransformHelper::SetWorldPositionY, true, {1, 9, 3}},
        PositionCase{"WorldZ", &TransformHelper::SetWorldPositionZ, &TransformHelper::SetWorldPositionZ, true, {1, 12, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformHelperNullTest, NullObjectsAreLeftAlone) {
    // The casts choose an overload; a bare nullptr would fit the scene object form and the
    // component form equally well.
    TransformHelper::SetLocalPositionX(static_cast<SceneObject*>(nullptr), 1);
    TransformHelper::SetWorldPositionZ(static_cast<engine::Component*>(nullptr), 1);
}

// ---- UI rectangles ----

class UiRectHelperTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        go = SceneObject::Create("panel");
        rect = go->AddComponent<UiRect>();
        rect->sizeDelta = {100, 50};
        handle = go->AddComponent<Switchable>();
    }
    SceneObject* go = nullptr;
    UiRect* rect = nullptr;
    Switchable* handle = nullptr;
};

TEST_F(UiRectHelperTest, OffsetsFollowPositionSizeAndPivot) {
    rect->anchoredPosition = {10, 20};
    // With the pivot in the middle, the lower corner is the position less half the size: 10 - 50 =
    // -40 and 20 - 25 = -5. Adding the size of 100 by 50 gives the upper corner, {60, 45}.
    EXPECT_EQ(rect->offsetMin(), (Vector2{-40, -5}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{60, 45}));
    // Changing the pivot keeps anchoredPosition, so the rectangle moves instead. With {0, 1} the
    // position marks the upper left corner: x runs from 10 to 110 and y from 20 - 50 = -30 to 20.
    rect->pivot = {0, 1};
    EXPECT_EQ(rect->offsetMin(), (Vector2{10, -30}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{110, 20}));

    // Moving one corner while the other stays has to change both size and position: the size
    // becomes 110 by 20 and, with this pivot, the position becomes {0, 20}.
    rect->offsetMin({0, 0});
    EXPECT_EQ(rect->offsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{110, 20})) << "the other corner stays";
}

TEST_F(UiRectHelperTest, EdgesSetTheOffsetsWhateverThePivot) {
    // Three pivots, one of them uneven, would expose a setter that gets its edges right only for a
    // centred rectangle.
    for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 1}, Vector2{1, 0.25f}}) {
        rect->pivot = pivot;
        UiRectHelper::SetLeftTopRightBottom(go, 10, 20, 30, 40);
        // Left and bottom go into offsetMin as given. Right and top are distances inwards from the
        // far edges, so they arrive in offsetMax negated: right 30 and top 20 become {-30, -20}.
        EXPECT_EQ(rect->offsetMin(), (Vector2{10, 40}));
        EXPECT_EQ(rect->offsetMax(), (Vector2{-30, -20}));
        UiRectHelper::SetLeftTopRightBottom(handle, 1, 2, 3, 4);
        EXPECT_EQ(rect->offsetMin(), (Vector2{1, 4}));
        EXPECT_EQ(rect->offsetMax(), (Vector2{-3, -2}));
    }
}

TEST_F(UiRectHelperTest, SingleEdgesKeepTheOthers) {
    UiRectHelper::SetLeftTopRightBottom(go, 10, 20, 30, 40);
    // Left and right are the x parts of the two offsets, so the y parts 40 and -20 must survive
    // from the first call. SetTopBottom below does the reverse and keeps x at 5 and -6.
    UiRectHelper::SetLeftRight(handle, 5, 6);
    EXPECT_EQ(rect->offsetMin(), (Vector2{5, 40}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{-6, -20}));
    UiRectHelper::SetTopBottom(handle, 7, 8);
    EXPECT_EQ(rect->offsetMin(), (Vector2{5, 8}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{-6, -7}));
    UiRectHelper::SetTop(handle, 1);
    EXPECT_EQ(rect->offsetMax(), (Vector2{-6, -1}));
    EXPECT_EQ(rect->offsetMin(), (Vector2{5, 8}));
    UiRectHelper::SetBottom(handle, 2);
    EXPECT_EQ(rect->offsetMin(), (Vector2{5, 2}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{-6, -1}));
}

TEST_F(UiRectHelperTest, PositionAndSizeDeltaOneComponentAtATime) {
    UiRectHelper::SetAnchoredPosition(handle, 3, 4);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{3, 4}));
    UiRectHelper::SetAnchoredPositionX(handle, 7);
    // The rectangle is a component itself, so it can serve as its own handle.
    UiRectHelper::SetAnchoredPositionY(rect, 8);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{7, 8}));
    UiRectHelper::SetSizeDeltaWidth(handle, 200);
    EXPECT_EQ(rect->sizeDelta, (Vector2{200, 50}));
    UiRectHelper::SetSizeDeltaHeight(handle, 10);
    EXPECT_EQ(rect->sizeDelta, (Vector2{200, 10}));
}

TEST_F(UiRectHelperTest, ObjectsWithoutARectAreLeftAloneWithAnError) {
    SceneObject* plain = SceneObject::Create("plain");
    auto* other = plain->AddComponent<Switchable>();
    UiRectHelper::SetAnchoredPosition(other, 1, 2);
    UiRectHelper::SetLeftTopRightBottom(plain, 1, 2, 3, 4);
    UiRectHelper::SetTop(nullptr, 1);
    // One error for each of the three calls, the one with a null target included.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("\"plain\" has no UiRect"));
}

TEST_F(UiRectHelperTest, GetUiRectFindsTheRectOrNone) {
    EXPECT_EQ(UiRectExtensionMethods::GetUiRect(go), rect);
    EXPECT_EQ(UiRectExtensionMethods::GetUiRect(handle), rect);
    EXPECT_EQ(UiRectExtensionMethods::GetUiRect(SceneObject::Create("plain")), nullptr);
    EXPECT_EQ(UiRectExtensionMethods::GetUiRect(static_cast<const SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(UiRectExtensionMethods::GetUiRect(static_cast<const engine::Component*>(nullptr)), nullptr);
}

}  // namespace
