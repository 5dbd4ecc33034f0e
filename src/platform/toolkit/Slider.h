// A value from 0 to 1 set by pressing and dragging along a bar. The bar is `background` (or the
// widget on this object); `foreground` is stretched to show the value and `thumb` is moved to it.
// Pressing the bar or the thumb (a child with its own tap area) jumps the value there; dragging
// follows the pointer; letting go calls OnReleased, the hook for release sounds, and onReleased.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/toolkit/MessageTarget.h"
#include "platform/toolkit/Notify.h"
#include "platform/toolkit/PointerHandler.h"

namespace toolkit {

class Widget;

enum class SliderDirection { Horizontal, Vertical };

class Slider : public engine::Component, public PointerHandler {
    ENGINE_COMPONENT(Slider)
public:
    engine::Ref<Widget> background;               // the bar; null: the widget on this object
    engine::Ref<Widget> foreground;               // its width (or height) shows the value
    engine::Ref<engine::SceneObject> thumb;       // moved along the bar to the value
    SliderDirection direction = SliderDirection::Horizontal;
    int numberOfSteps = 0;                        // 0: any value; n >= 2: n evenly spaced values
    MessageTarget onChange;                       // called after every change that notifies
    std::function<void(float)> onChanged;
    std::function<void()> onReleased;             // the bar or the thumb was let go

    float value() const { return value_; }
    // Sets the value (clamped to 0..1, snapped to the steps); no change, no notice.
    void value(float v) { Set(v, Notify::Yes); }
    void Set(float v, Notify notify);
    // The value a pointer at this virtual point (of the slider's root) stands for.
    float ValueAt(engine::Vector2 virtualPoint) const;

    void OnPress(bool down) override;
    void OnDrag(engine::Vector2 delta) override;
    bool WantsChildEvents() const override { return true; }
    void Start() override;

    void Reflect(engine::Reflector& r) override;

protected:
    // Called when the bar or the thumb is let go.
    virtual void OnReleased() {}
    // Called after the value changed, when the change notifies.
    virtual void OnValueChanged() {}

private:
    Widget* bar() const;
    void FollowPointer();
    void ShowValue();
    float Snap(float v) const;

    float value_ = 1;
    float fullForeground_ = -1;  // the foreground's size at value 1, taken at start
};

}  // namespace toolkit

ENGINE_ENUM_NAMES(toolkit::SliderDirection, {toolkit::SliderDirection::Horizontal, "Horizontal"},
                  {toolkit::SliderDirection::Vertical, "Vertical"});
