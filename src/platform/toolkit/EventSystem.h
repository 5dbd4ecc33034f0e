// The pointer event system. One EventSystem in the scene reads the primary pointer ("Fire1" and
// the pointer position of engine::Input) every frame, finds the object under it and sends the
// PointerHandler calls to that object's active and enabled components:
//
//   hover in and out  when the object under the free pointer changes;
//   press down        when Fire1 goes down on it (the object also becomes the selected one);
//   drag              when the held pointer has moved beyond kDragThreshold virtual pixels;
//   press up, click   when Fire1 comes up: a click only when it comes up over the pressed object
//                     and the press did not turn into a drag;
//   double click      after a click, when the click before it was on the same object within
//                     kDoubleClickSeconds of real time;
//   scroll            when the wheel turns over it.
//
// The object under the pointer is the top-most tap area (highest panel layer, then depth, then
// tree order) that is enabled, on an active object, not faded out (its parents' alpha above 0)
// and not clipped away by a clipping panel. When no tap area is there, the pointer falls through
// to the 3D colliders seen by the main camera, whose objects get the same calls.
#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace toolkit {

class PointerHandler;

class EventSystem : public engine::Component {
    ENGINE_COMPONENT(EventSystem)
public:
    static constexpr float kDoubleClickSeconds = 0.4f;
    static constexpr float kDragThreshold = 8;

    // The scene's active event system, or null.
    static EventSystem* current();

    // True when the pointer is over a tap area now (taps there are not meant for the board).
    static bool IsPointerOverUi();
    // The object whose tap area a finger at this screen point (pixels, origin bottom-left) would
    // hit, or null. Only tap areas count, not 3D colliders.
    static engine::SceneObject* HitTest(engine::Vector2 screenPoint);
    // The object a finger there would reach: the tap area hit, else the 3D collider's object.
    static engine::SceneObject* Pick(engine::Vector2 screenPoint);
    // The screen point (pixels, origin bottom-left) at the centre of the object's own tap area;
    // null when it has none or lies below no UiRoot.
    static std::optional<engine::Vector2> ScreenPointOf(const engine::SceneObject& object);
    // True when the scene's event system has the pointer over `object`.
    static bool IsHovered(const engine::SceneObject& object);

    // The object under the free pointer, the one pressed, and the selected one (or null).
    engine::SceneObject* hoveredObject() const { return hovered_.get(); }
    engine::SceneObject* pressedObject() const { return pressed_.get(); }
    engine::SceneObject* selectedObject() const { return selected_.get(); }
    // Makes `object` the selected one (null: none), telling the old and the new one.
    void Select(engine::SceneObject* object);

    void Update() override;
    void OnDisable() override;

private:
    void SetHovered(engine::SceneObject* object);
    void Press(engine::SceneObject* object, engine::Vector2 screen);
    void Drag(engine::Vector2 screen);
    void Release(engine::SceneObject* over);
    void Click(engine::SceneObject& object);
    // What is under the pointer: the last hit test's answer while nothing it depends on changed.
    engine::SceneObject* Under(engine::Vector2 screen, bool pointerActive);

    engine::Ref<engine::SceneObject> hovered_;
    engine::Ref<engine::SceneObject> pressed_;
    engine::Ref<engine::SceneObject> selected_;
    engine::Ref<engine::SceneObject> lastClicked_;
    double lastClickTime_ = -1;
    bool pressing_ = false;
    bool dragging_ = false;
    engine::Vector2 pressPoint_;
    engine::Vector2 lastPoint_;
    // What the last hit test depended on: the pointer, the scene's structure, the screen's size
    // and the main camera's pose.
    struct PickKey {
        engine::Vector2 pointer;
        uint64_t structure = 0;
        int screenWidth = 0, screenHeight = 0;
        engine::Vector3 cameraPosition;
        engine::Quaternion cameraRotation;
        bool operator==(const PickKey&) const = default;
    };
    std::optional<PickKey> lastPick_;
    engine::Ref<engine::SceneObject> lastUnder_;
};

}  // namespace toolkit
