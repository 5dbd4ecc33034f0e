/*
 * Maps pointer positions to a value and the value back to the foreground's size and the thumb's
 * place. Presses and drags both go through FollowPointer, ValueAt and Set, which snaps, stores,
 * redraws and then notifies. Loading writes the value silently, and Start draws it.
 */
#include "platform/toolkit/Slider.h"

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(Slider);

Widget* Slider::bar() const { return background ? background.get() : GetComponent<Widget>(); }

float Slider::Snap(float v) const {
    v = engine::Clamp01(v);
    // n values have n - 1 gaps: with 5 steps, 0.6 * 4 = 2.4 rounds to 2 and gives 0.5. A count of
    // 1 would divide by zero, so it counts as unstepped.
    if (numberOfSteps >= 2) {
        float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Slider::Set(float v, Notify notify) {
    v = Snap(v);
    if (v == value_) return;
    value_ = v;
    ShowValue();
    if (notify == Notify::No) return;
    // A listener may destroy this slider, so the reference is checked before each further use of
    // its members.
    engine::Ref<Slider> self(this);
    OnValueChanged();
    if (self && onChanged) onChanged(value_);
    if (self) onChange.Send(*this);
}

float Slider::ValueAt(engine::Vector2 p) const {
    Widget* b = bar();
    if (!b) return value_;
    engine::Rect r = b->virtualRect();
    // The result may lie outside 0 to 1 when the pointer is past an end; Set clamps it. A bar
    // without size keeps the current value.
    if (direction == SliderDirection::Horizontal) return r.width > 0 ? (p.x - r.x) / r.width : value_;
    return r.height > 0 ? (p.y - r.y) / r.height : value_;
}

void Slider::FollowPointer() {
    UiRoot* root = UiRoot::Of(*gameObject());
    if (!root) return;
    engine::Vector3 m = engine::Input::mousePosition();
    Set(ValueAt(root->ScreenToVirtual({m.x, m.y})), Notify::Yes);
}

void Slider::OnPress(bool down) {
    if (down) {
        FollowPointer();
        return;
    }
    engine::Ref<Slider> self(this);
    OnReleased();
    if (self && onReleased) onReleased();
}

void Slider::OnDrag(engine::Vector2) { FollowPointer(); }

void Slider::Start() { ShowValue(); }

void Slider::ShowValue() {
    Widget* b = bar();
    bool horizontal = direction == SliderDirection::Horizontal;
    if (foreground) {
        // The foreground spans the bar at value 1 (or its own first size when it is the bar).
        Widget* span = b && b != foreground.get() ? b : foreground.get();
        // A foreground that is its own bar is measured only once, because the lines below shrink
        // it: 200 at value 0.5 becomes 100, and measuring again would give 50. A separate bar is
        // measured every time, so its resizing is followed.
        if (span != foreground.get() || fullForeground_ < 0) fullForeground_ = horizontal ? span->width() : span->height();
        if (horizontal) foreground->width(fullForeground_ * value_);
        else foreground->height(fullForeground_ * value_);
    }
    UiRoot* root = UiRoot::Of(*gameObject());
    if (!thumb || !b || !root) return;
    engine::Rect r = b->virtualRect();
    engine::Vector2 at = horizontal ? engine::Vector2{r.x + r.width * value_, r.y + r.height / 2}
                                    : engine::Vector2{r.x + r.width / 2, r.y + r.height * value_};
    engine::Transform& t = thumb->transform();
    engine::Transform* parent = t.parent();
    if (!parent) return;
    engine::Vector3 local = root->FromVirtual(*parent, at);
    // Only x and y follow the value; the thumb keeps its own depth.
    local.z = t.localPosition().z;
    t.localPosition(local);
}

void Slider::Reflect(engine::Reflector& r) {
    r.Property("value", [&] { return value_; }, [&](float v) { value_ = Snap(v); });
    r("background", background);
    r("foreground", foreground);
    r("thumb", thumb);
    r("direction", direction);
    r("numberOfSteps", numberOfSteps);
    r("onChange", onChange);
}

}  // namespace toolkit
