// The app's slider: the toolkit's slider that plays a sound by name through the sound player
// each time its bar or its thumb is let go. Pressing still starts the toolkit's drag.
#pragma once

#include <string>

#include "audio/SoundPlaya.h"
#include "platform/toolkit/Slider.h"

class AppSlider : public toolkit::Slider {
    ENGINE_COMPONENT(AppSlider)
public:
    std::string PlayOnRelease;                                  // the sound name; empty plays nothing
    SoundPlaya::SoundType ReleaseSoundType = SoundPlaya::SoundType::Sfx;  // played as music or effect

    void Reflect(engine::Reflector& r) override;

protected:
    // Plays PlayOnRelease, once, as ReleaseSoundType.
    void OnReleased() override;
};
