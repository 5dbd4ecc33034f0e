/*
 * Picks one of five sprites from the two flags and the pointer, and switches the tap area with the
 * disabled flag. Show and SetCollider look for missing parts first, so the setters also work
 * before Start. The pointer handlers and OnEnable let disabled win over active, while
 * SetDisabledState lets active win.
 */
#include "ui/UIImageButton_SS.h"

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/EventSystem.h"

ENGINE_REGISTER_COMPONENT(UIImageButton_SS);

void UIImageButton_SS::disabled(bool value) {
    _disabled = value;
    Show(value ? disabledSprite : normalSprite);
    SetCollider(!value);
}

void UIImageButton_SS::isactive(bool value) {
    _active = value;
    Show(value ? activeSprite : normalSprite);
}

void UIImageButton_SS::SetDisabledState(bool _bState) {
    disabled(_bState);
    SetCollider(!_disabled);
    // Replaces the sprite that disabled() has just shown: a button both active and disabled ends
    // up with activeSprite.
    Show(_active ? activeSprite : (_disabled ? disabledSprite : normalSprite));
}

void UIImageButton_SS::OnHover(bool over) { ShowForPointer(over, hoverSprite); }

void UIImageButton_SS::OnPress(bool down) { ShowForPointer(down, pressedSprite); }

void UIImageButton_SS::Start() { FindParts(); }

void UIImageButton_SS::OnEnable() {
    // Unlike Show, this does not search for the target; while it is unset the sprite stays as it
    // is.
    if (!target) return;
    if (_disabled) Show(disabledSprite);
    else if (toolkit::EventSystem::IsHovered(*gameObject())) Show(hoverSprite);
    else Show(_active ? activeSprite : normalSprite);
}

void UIImageButton_SS::ShowForPointer(bool held, const std::string& eventSprite) {
    if (!target) return;
    // Tested before enabled(), so the disabled sprite is shown even when the component itself is
    // switched off.
    if (_disabled) {
        Show(disabledSprite);
        return;
    }
    if (!enabled()) return;
    Show(held ? eventSprite : (_active ? activeSprite : normalSprite));
    target->MakePixelPerfect();
}

void UIImageButton_SS::Show(const std::string& sprite) {
    FindParts();
    if (toolkit::Sprite* s = target.get()) s->spriteName(sprite);
}

void UIImageButton_SS::SetCollider(bool on) {
    FindParts();
    if (toolkit::TapArea* area = boxCollider.get()) area->enabled(on);
}

// A part already assigned is kept. The sprite may sit on a child, even an inactive one, but the
// tap area must be on this object.
void UIImageButton_SS::FindParts() {
    if (!target) target = gameObject()->GetComponentInChildren<toolkit::Sprite>(engine::Inactive::Include);
    if (!boxCollider) boxCollider = gameObject()->GetComponent<toolkit::TapArea>();
}

// The flags are bound as plain fields, so reading them in runs no setter and changes no sprite.
void UIImageButton_SS::Reflect(engine::Reflector& r) {
    r("target", target);
    r("boxCollider", boxCollider);
    r("normalSprite", normalSprite);
    r("hoverSprite", hoverSprite);
    r("pressedSprite", pressedSprite);
    r("disabledSprite", disabledSprite);
    r("activeSprite", activeSprite);
    r("_disabled", _disabled);
    r("_active", _active);
}
