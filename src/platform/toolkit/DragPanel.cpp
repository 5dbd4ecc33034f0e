/*
 * Turns pointer drags, wheel steps and left-over speed into moves of the panel's object. All three
 * end in MoveBy, which lets Allowed cut the move to what content and window permit. OnDrag also
 * keeps a smoothed velocity; once OnDragEnd clears the dragging flag, Update spends that velocity
 * frame by frame until it fades or an edge stops it. ResetPosition relies on Awake having stored
 * the start position and clip centre.
 */
#include "platform/toolkit/DragPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/ClipPanel.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(DragPanel);

namespace {

// Speed is multiplied by exp(-6 * dt), so its fading does not depend on the frame rate: 1000 falls
// to about 50 after half a second and to the stop speed of 5 after about 0.9 seconds.
constexpr float kGlideDecayPerSecond = 6;
constexpr float kGlideStopSpeed = 5;

void Grow(engine::Rect& bounds, bool& any, const engine::Rect& r) {
    if (!any) {
        // The first rect replaces the default one, which would otherwise be merged in as if it
        // were a widget.
        bounds = r;
        any = true;
        return;
    }
    float x0 = std::min(bounds.x, r.x), y0 = std::min(bounds.y, r.y);
    float x1 = std::max(bounds.x + bounds.width, r.x + r.width), y1 = std::max(bounds.y + bounds.height, r.y + r.height);
    bounds = {x0, y0, x1 - x0, y1 - y0};
}

// With a window from 0 to 100 and content from -50 to 150, lo is -50 and hi is 50, so a drag of 80
// becomes 50.
float ClampAxis(float d, float contentLow, float contentSize, float windowLow, float windowSize) {
    if (contentSize <= windowSize) return 0;
    float lo = (windowLow + windowSize) - (contentLow + contentSize);  // the far edge may not come inside
    float hi = windowLow - contentLow;                                  // nor the near edge
    return std::clamp(d, std::min(lo, hi), std::max(lo, hi));
}

}  // namespace

engine::Rect DragPanel::contentBounds() const {
    engine::Rect bounds;
    bool any = false;
    for (auto& child : gameObject()->children())
        for (Widget* w : child->GetComponentsInChildren<Widget>())
            if (w->enabled()) Grow(bounds, any, w->virtualRect());
    return bounds;
}

engine::Rect DragPanel::window() const {
    if (auto* clip = GetComponent<ClipPanel>()) return clip->virtualClipRect();
    if (auto* w = GetComponent<Widget>()) return w->virtualRect();
    return {};
}

engine::Vector2 DragPanel::Allowed(engine::Vector2 d) const {
    engine::Rect c = contentBounds(), w = window();
    engine::Vector2 out;
    if (movement != DragMovement::Vertical) out.x = ClampAxis(d.x, c.x, c.width, w.x, w.width);
    if (movement != DragMovement::Horizontal) out.y = ClampAxis(d.y, c.y, c.height, w.y, w.height);
    return out;
}

void DragPanel::MoveBy(engine::Vector2 delta) {
    UiRoot* root = UiRoot::Of(*gameObject());
    engine::Vector2 d = Allowed(delta);
    if (!root || (d.x == 0 && d.y == 0)) return;
    auto* clip = GetComponent<ClipPanel>();
    // Read before the object moves, because the clip hangs on this object and shifts with it.
    engine::Vector2 windowCentre = window().center();
    engine::Transform& t = transform();
    engine::Vector2 at = root->ToVirtual(t, {0, 0, 0}) + d;
    if (engine::Transform* parent = t.parent()) {
        engine::Vector3 local = root->FromVirtual(*parent, at);
        t.localPosition({local.x, local.y, t.localPosition().z});
    }
    if (clip) {
        engine::Vector3 c = root->FromVirtual(t, windowCentre);
        clip->clipCentre({c.x, c.y});
    }
}

void DragPanel::ResetPosition() {
    transform().localPosition(startPosition_);
    if (auto* clip = GetComponent<ClipPanel>()) clip->clipCentre(startClipCentre_);
    velocity_ = {};
}

void DragPanel::OnDrag(engine::Vector2 delta) {
    dragging_ = true;
    float dt = std::max(engine::Time::unscaledDeltaTime(), 1e-3f);
    // Averages the old speed with this frame's: 12 pixels in 0.016 seconds are 750 per second,
    // which gives 375 from rest. The floor on dt prevents a division by zero.
    velocity_ = velocity_ * 0.5f + (delta / dt) * 0.5f;
    MoveBy(delta);
}

void DragPanel::OnDragEnd() {
    dragging_ = false;
    if (!momentum) velocity_ = {};
}

void DragPanel::OnScroll(engine::Vector2 steps) {
    velocity_ = {};
    MoveBy({-steps.x * scrollStep, -steps.y * scrollStep});
}

void DragPanel::Awake() {
    startPosition_ = transform().localPosition();
    if (auto* clip = GetComponent<ClipPanel>()) startClipCentre_ = clip->clipCentre();
}

void DragPanel::Update() {
    if (dragging_ || velocity_.magnitude() < kGlideStopSpeed) return;
    engine::FrameLoop::WakeWithin(0);  // gliding on
    float dt = engine::Time::unscaledDeltaTime();
    engine::Vector2 step = velocity_ * dt;
    // Asked before MoveBy, since the move changes the bounds that the answer depends on. An axis
    // that `movement` excludes gives 0 too and loses its speed.
    engine::Vector2 allowed = Allowed(step);
    MoveBy(step);
    // Stop along an axis that has reached its edge.
    if (allowed.x == 0) velocity_.x = 0;
    if (allowed.y == 0) velocity_.y = 0;
    velocity_ = velocity_ * std::exp(-kGlideDecayPerSecond * dt);
}

void DragPanel::Reflect(engine::Reflector& r) {
    r("movement", movement);
    r("momentum", momentum);
    r("scrollStep", scrollStep);
}

}  // namespace toolkit
