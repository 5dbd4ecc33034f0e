// The app's button sound: the toolkit's button-sound component playing a sound by name through
// the sound player, as an effect, on the pointer event its trigger selects. The toolkit's own
// clip, volume and pitch are kept in scene files but not used.
#pragma once

#include <string>

#include "platform/toolkit/ButtonSound.h"

class AppButtonSound : public toolkit::ButtonSound {
    ENGINE_COMPONENT(AppButtonSound)
public:
    std::string m_sSound = "Button_Click";  // the sound name played

    void Reflect(engine::Reflector& r) override;

protected:
    // Plays m_sSound as an effect, once.
    void Play() override;
};
