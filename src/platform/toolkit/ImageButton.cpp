/*
 * Picks one of four sprite names from the enabled flag, the press flag and the event system's
 * hover state, in that order of precedence, and puts it on the target sprite. Events and setters
 * change only the flags; ShowCurrent then works the picture out afresh, so no handler depends on
 * the sprite shown before.
 */
#include "platform/toolkit/ImageButton.h"

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TapArea.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(ImageButton);

Sprite* ImageButton::targetSprite() {
    if (!target) target = GetComponentInChildren<Sprite>(true);
    return target.get();
}

void ImageButton::isEnabled(bool on) {
    isEnabled_ = on;
    if (auto* tap = GetComponent<TapArea>()) tap->enabled(on);
    pressed_ = false;
    ShowCurrent();
}

void ImageButton::ShowCurrent() {
    if (!isEnabled_) ShowSprite(disabledSprite);
    else if (pressed_) ShowSprite(pressedSprite);
    else if (EventSystem::IsHovered(*gameObject())) ShowSprite(hoverSprite);
    else ShowSprite(normalSprite);
}

// The hover state is asked of the event system in ShowCurrent, so the argument goes unused.
void ImageButton::OnHover(bool over) { ShowCurrent(); }

void ImageButton::OnPress(bool down) {
    pressed_ = down;
    ShowCurrent();
}

void ImageButton::Start() {
    targetSprite();
    ShowCurrent();
}

void ImageButton::OnEnable() {
    pressed_ = false;
    ShowCurrent();
}

void ImageButton::ShowSprite(const std::string& name) {
    Sprite* s = targetSprite();
    if (!s || name.empty()) return;
    s->spriteName(name);
    if (pixelSnap) s->MakePixelPerfect();
}

void ImageButton::Reflect(engine::Reflector& r) {
    r("target", target);
    r("normalSprite", normalSprite);
    r("hoverSprite", hoverSprite);
    r("pressedSprite", pressedSprite);
    r("disabledSprite", disabledSprite);
    r("pixelSnap", pixelSnap);
    // Writes the field without the setter's side effects; Start shows the matching sprite.
    r.Property("isEnabled", [&] { return isEnabled_; }, [&](bool v) { isEnabled_ = v; });
}

}  // namespace toolkit
