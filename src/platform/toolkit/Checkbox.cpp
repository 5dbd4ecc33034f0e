/*
 * Holds a ticked state that clicks and code change through Set, which first unticks the rest of
 * the radio group, then updates the checkmark and last runs the callbacks.
 */
#include "platform/toolkit/Checkbox.h"

#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(Checkbox);

bool Checkbox::InSameGroup(const Checkbox& other) const {
    if (&other == this) return false;
    if (group != 0 && other.group == group) return true;
    if (radioRoot && other.radioRoot == radioRoot) return true;
    return false;
}

void Checkbox::Set(bool on, Notify notify) {
    // Setting the same value again notifies nobody.
    if (value_ == on) return;
    if (on && (group != 0 || radioRoot)) {
        engine::Ref<Checkbox> self(this);
        // Inactive checkboxes count too, so a hidden option does not stay ticked beside the new
        // one.
        for (Checkbox* other : engine::Scene::Active().FindObjectsOfType<Checkbox>(engine::Inactive::Include))
            if (InSameGroup(*other) && other->value_) other->Set(false, notify);
        // The callbacks of the others have run by now and may have destroyed this checkbox.
        if (!self) return;
    }
    value_ = on;
    ShowCheckmark();
    if (notify == Notify::No) return;
    engine::Ref<Checkbox> self(this);
    for (auto& c : gameObject()->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) h->OnActivate(on);
    if (!self) return;
    OnValueChanged();
    if (onChanged) onChanged(on);
    onChange.Send(*this);
}

void Checkbox::OnClick() {
    // A click on the ticked option of a group would leave none chosen.
    if (value_ && !optionCanBeNone && (group != 0 || radioRoot)) return;
    Set(!value_, Notify::Yes);
}

void Checkbox::Start() { ShowCheckmark(); }

void Checkbox::ShowCheckmark() {
    if (checkmark) checkmark->alpha(value_ ? 1.0f : 0.0f);
}

void Checkbox::Reflect(engine::Reflector& r) {
    // Read straight into the field, without callbacks or group handling; Start brings the
    // checkmark into line.
    r("value", value_);
    r("checkmark", checkmark);
    r("group", group);
    r("radioRoot", radioRoot);
    r("optionCanBeNone", optionCanBeNone);
    r("onChange", onChange);
}

}  // namespace toolkit
