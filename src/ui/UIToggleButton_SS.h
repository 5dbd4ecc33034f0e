// A two-state button whose sprite shows whether it is toggled. With AutoToggle a click flips
// the state; without it a click only shows the sprite of the state again.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/toolkit/PointerHandler.h"
#include "platform/toolkit/Sprite.h"

class UIToggleButton_SS : public engine::Component, public toolkit::PointerHandler {
    ENGINE_COMPONENT(UIToggleButton_SS)
public:
    bool toggle() const { return _toggle; }
    // Stores the state and shows the toggled or the untoggled sprite.
    void toggle(bool value);

    void OnClick() override;
    void Start() override;
    // Shows the untoggled sprite, whatever the state.
    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

    engine::Ref<toolkit::Sprite> target;  // null at the first frame: the first sprite on or below it
    std::string normalSprite;             // untoggled
    std::string normalToggleSprite;       // toggled
    bool _toggle = false;
    bool AutoToggle = false;              // a click flips the state by itself

private:
    void Show(const std::string& sprite);
    // Fills the target when unset, so that a state set before the first frame shows.
    void FindTarget();
};
