/*
 * Turns pointer events and the enabled flag into one state, which SetState records and shows as a
 * colour. Every change of state passes through that virtual method, so a derived button can show
 * states its own way.
 */
#include "platform/toolkit/Button.h"

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(Button);

Widget* Button::target() const { return tweenTarget ? tweenTarget.get() : GetComponent<Widget>(); }

void Button::normalColor(engine::Color c) {
    normalColor_ = c;
    // In another state the colour is only stored, and appears at the next return to Normal.
    if (state_ == State::Normal) SetState(State::Normal);
}

void Button::isEnabled(bool on) {
    isEnabled_ = on;
    if (auto* tap = GetComponent<TapArea>()) tap->enabled(on);
    SetState(on ? State::Normal : State::Disabled);
}

void Button::OnHover(bool over) {
    if (isEnabled_) SetState(over ? State::Hover : State::Normal);
}

void Button::OnPress(bool down) {
    if (!isEnabled_) return;
    if (down) SetState(State::Pressed);
    else SetState(EventSystem::IsHovered(*gameObject()) ? State::Hover : State::Normal);
}

void Button::Start() { SetState(isEnabled_ ? state_ : State::Disabled); }

void Button::OnEnable() {
    // The pointer may have come or gone while the component was off, so the old state is not
    // reused.
    if (!isEnabled_) SetState(State::Disabled);
    else SetState(EventSystem::IsHovered(*gameObject()) ? State::Hover : State::Normal);
}

void Button::SetState(State s) {
    state_ = s;
    Widget* w = target();
    if (!w) return;
    engine::Color c = s == State::Normal ? normalColor_ : s == State::Hover ? hoverColor
                    : s == State::Pressed ? pressedColor : disabledColor;
    w->color(c);
}

void Button::Reflect(engine::Reflector& r) {
    r("tweenTarget", tweenTarget);
    r.Property("normalColor", [&] { return normalColor_; }, [&](engine::Color c) { normalColor(c); });
    r("hoverColor", hoverColor);
    r("pressedColor", pressedColor);
    r("disabledColor", disabledColor);
    // Reading stores the bare flag without touching the tint; Start then shows Disabled if it is
    // off.
    r.Property("isEnabled", [&] { return isEnabled_; }, [&](bool v) { isEnabled_ = v; });
}

}  // namespace toolkit
