// A box that is ticked or not. A click flips it. Checkboxes that share a radio group (the same
// non-zero `group`, or the same `radioRoot` object, usually their common parent) form a one-of choice: ticking one
// unticks the others, and a ticked one cannot be unticked by a click unless `optionCanBeNone`.
// A change shows or hides the `checkmark`, sends OnActivate to the components on this object and
// calls `onChange` (and the onChanged callback).
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/toolkit/MessageTarget.h"
#include "platform/toolkit/Notify.h"
#include "platform/toolkit/PointerHandler.h"

namespace toolkit {

class Widget;

class Checkbox : public engine::Component, public PointerHandler {
    ENGINE_COMPONENT(Checkbox)
public:
    engine::Ref<Widget> checkmark;               // shown (alpha 1) while ticked, hidden (alpha 0) otherwise
    int group = 0;                               // radio group number; 0 for none
    engine::Ref<engine::SceneObject> radioRoot;  // the checkboxes below it form a radio group
    bool optionCanBeNone = false;
    MessageTarget onChange;                      // called after every change that notifies
    std::function<void(bool)> onChanged;

    bool value() const { return value_; }
    // Ticks or unticks it; in a radio group ticking unticks the others (who notify too).
    void value(bool on) { Set(on, Notify::Yes); }
    void Set(bool on, Notify notify);

    void OnClick() override;
    void Start() override;

    void Reflect(engine::Reflector& r) override;

protected:
    // Called after the value changed, when the change notifies.
    virtual void OnValueChanged() {}

private:
    bool InSameGroup(const Checkbox& other) const;
    void ShowCheckmark();

    bool value_ = false;
};

}  // namespace toolkit
