/*
 * Keeps a toggle flag and the sprite name of a target in step. The setter and clicks both go
 * through Show, which looks up a missing target first, so the setter does not depend on Start
 * having run.
 */
#include "ui/UIToggleButton_SS.h"

#include "platform/engine/SceneObject.h"

ENGINE_REGISTER_COMPONENT(UIToggleButton_SS);

void UIToggleButton_SS::toggle(bool value) {
    _toggle = value;
    Show(value ? normalToggleSprite : normalSprite);
}

void UIToggleButton_SS::OnClick() {
    // Without a target the click ends here, before the flip, so _toggle stays as it was.
    if (!enabled() || !target) return;
    if (AutoToggle) _toggle = !_toggle;
    Show(_toggle ? normalToggleSprite : normalSprite);
    target->MakePixelPerfect();
}

void UIToggleButton_SS::Start() { FindTarget(); }

void UIToggleButton_SS::OnEnable() {
    if (target) Show(normalSprite);
}

void UIToggleButton_SS::Show(const std::string& sprite) {
    FindTarget();
    if (toolkit::Sprite* s = target.get()) s->spriteName(sprite);
}

void UIToggleButton_SS::FindTarget() {
    if (!target) target = gameObject()->GetComponentInChildren<toolkit::Sprite>(engine::Inactive::Include);
}

void UIToggleButton_SS::Reflect(engine::Reflector& r) {
    r("target", target);
    r("normalSprite", normalSprite);
    r("normalToggleSprite", normalToggleSprite);
    r("_toggle", _toggle);
    r("AutoToggle", AutoToggle);
}
