// An image button with five sprites (normal, hover, pressed, disabled, active) and two flags:
// disabled (no touches) and active (the option currently chosen). The screens switch it with
// SetDisabledState, which keeps an active button's look while it takes no touches.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/toolkit/PointerHandler.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TapArea.h"

class UIImageButton_SS : public engine::Component, public toolkit::PointerHandler {
    ENGINE_COMPONENT(UIImageButton_SS)
public:
    bool disabled() const { return _disabled; }
    // Stores the flag and shows the disabled sprite with the tap area off, or the normal sprite
    // with it on; the active flag is not consulted.
    void disabled(bool value);
    bool isactive() const { return _active; }
    // Stores the flag and shows the active or the normal sprite; the disabled flag is not consulted.
    void isactive(bool value);
    // Disables or enables the button; shows the active sprite if active, else the disabled one if
    // disabled, else the normal one.
    void SetDisabledState(bool _bState);

    void OnHover(bool over) override;
    void OnPress(bool down) override;
    void Start() override;
    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

    engine::Ref<toolkit::Sprite> target;        // null at the first frame: the first sprite on or below it
    engine::Ref<toolkit::TapArea> boxCollider;  // null at the first frame: the tap area on its object
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    std::string activeSprite;
    bool _disabled = false;
    bool _active = false;

private:
    // The sprite shown for a pointer event: `eventSprite` while the event holds, else the
    // active or normal one.
    void ShowForPointer(bool held, const std::string& eventSprite);
    void Show(const std::string& sprite);
    void SetCollider(bool on);
    // Fills the target and the collider when unset, so that a state set before the first frame shows.
    void FindParts();
};
