// A button that tints a widget by its state: normal, hovered, pressed or disabled. Disabling it
// switches its object's tap area off, so taps go through.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/toolkit/PointerHandler.h"

namespace toolkit {

class Widget;

class Button : public engine::Component, public PointerHandler {
    ENGINE_COMPONENT(Button)
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    // The widget tinted; null: the first widget on this object.
    engine::Ref<Widget> tweenTarget;

    engine::Color normalColor() const { return normalColor_; }
    // Sets the normal colour, shown at once when the button is in its normal state.
    void normalColor(engine::Color c);
    engine::Color hoverColor = {0.88f, 0.88f, 0.88f, 1};
    engine::Color pressedColor = {0.72f, 0.72f, 0.72f, 1};
    engine::Color disabledColor = {0.5f, 0.5f, 0.5f, 1};

    bool isEnabled() const { return isEnabled_; }
    // Enables or disables the button and its tap area.
    void isEnabled(bool on);
    State state() const { return state_; }

    void OnHover(bool over) override;
    void OnPress(bool down) override;
    void Start() override;
    void OnEnable() override;

    void Reflect(engine::Reflector& r) override;

protected:
    // Shows a state; the default tints the target with the state's colour.
    virtual void SetState(State s);
    Widget* target() const;

private:
    engine::Color normalColor_ = engine::Color::white();
    bool isEnabled_ = true;
    State state_ = State::Normal;
};

}  // namespace toolkit
