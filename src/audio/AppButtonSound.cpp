#include "audio/AppButtonSound.h"

#include "audio/SoundPlaya.h"

ENGINE_REGISTER_COMPONENT(AppButtonSound);

void AppButtonSound::Reflect(engine::Reflector& r) {
    toolkit::ButtonSound::Reflect(r);
    r("m_sSound", m_sSound);
}

void AppButtonSound::Play() {
    // A scene without a sound player (the start-up scenes) stays silent.
    if (SoundPlaya* player = SoundPlaya::instance()) player->PlayAudio(m_sSound, false, SoundPlaya::SoundType::Sfx);
}
