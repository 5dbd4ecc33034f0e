// Lets the content of a clipping panel be dragged (and scrolled with the wheel) behind its
// window. It sits on the ClipPanel's object: dragging moves that object and moves the clip centre
// back by as much, so the window stays where it is. The content's bounds (the widgets below)
// may not be dragged past the window's edges; content smaller than the window does not move.
// Let go with speed, the content glides on and slows down (momentum).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/toolkit/PointerHandler.h"

namespace toolkit {

enum class DragMovement { Horizontal, Vertical, Both };

class DragPanel : public engine::Component, public PointerHandler {
    ENGINE_COMPONENT(DragPanel)
public:
    DragMovement movement = DragMovement::Vertical;
    bool momentum = true;
    float scrollStep = 48;  // virtual pixels per wheel step

    // Moves the content back to where the layout put it, and stops any glide.
    void ResetPosition();
    // Moves the content by `delta` virtual pixels, as far as the bounds allow.
    void MoveBy(engine::Vector2 delta);
    // The content's bounds and the window, in virtual pixels.
    engine::Rect contentBounds() const;
    engine::Rect window() const;

    void OnDrag(engine::Vector2 delta) override;
    void OnDragEnd() override;
    void OnScroll(engine::Vector2 steps) override;
    bool WantsChildEvents() const override { return true; }
    void Awake() override;
    void Update() override;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Vector2 Allowed(engine::Vector2 delta) const;

    engine::Vector3 startPosition_;
    engine::Vector2 startClipCentre_;
    engine::Vector2 velocity_;  // virtual pixels per second
    bool dragging_ = false;
};

}  // namespace toolkit

ENGINE_ENUM_NAMES(toolkit::DragMovement, {toolkit::DragMovement::Horizontal, "Horizontal"},
                  {toolkit::DragMovement::Vertical, "Vertical"}, {toolkit::DragMovement::Both, "Both"});
