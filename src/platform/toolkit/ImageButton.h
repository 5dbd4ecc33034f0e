// A button that shows a different atlas sprite for each state: normal, hovered, pressed and
// disabled. Disabling it switches its object's tap area off.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/toolkit/PointerHandler.h"

namespace toolkit {

class Sprite;

class ImageButton : public engine::Component, public PointerHandler {
    ENGINE_COMPONENT(ImageButton)
public:
    // The sprite whose name changes; null: the first sprite on this object or below it.
    engine::Ref<Sprite> target;
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    bool pixelSnap = false;  // size the sprite to its pixels whenever it changes

    bool isEnabled() const { return isEnabled_; }
    // Enables or disables the button and its tap area, showing the matching sprite.
    void isEnabled(bool on);

    void OnHover(bool over) override;
    void OnPress(bool down) override;
    void Start() override;
    void OnEnable() override;

    void Reflect(engine::Reflector& r) override;

protected:
    // Shows a sprite on the target; an empty name leaves the sprite as it is.
    virtual void ShowSprite(const std::string& name);
    // The target, found on first use when unset.
    Sprite* targetSprite();

private:
    void ShowCurrent();

    bool isEnabled_ = true;
    bool pressed_ = false;
};

}  // namespace toolkit
