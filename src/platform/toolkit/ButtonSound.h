// Plays a sound when the pointer event chosen by `trigger` happens on this object. The toolkit
// has no audio of its own: Play() is the hook where a derived component plays its sound.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/toolkit/PointerHandler.h"

namespace toolkit {

class ButtonSound : public engine::Component, public PointerHandler {
    ENGINE_COMPONENT(ButtonSound)
public:
    PointerTrigger trigger = PointerTrigger::OnClick;
    std::string clip;    // the sound, for a derived component's Play
    float volume = 1;
    float pitch = 1;

    void OnClick() override;
    void OnDoubleClick() override;
    void OnHover(bool over) override;
    void OnPress(bool down) override;

    void Reflect(engine::Reflector& r) override;

protected:
    // Called when the trigger fires while the component is enabled.
    virtual void Play() {}

private:
    void Fire(PointerTrigger event);
};

}  // namespace toolkit
