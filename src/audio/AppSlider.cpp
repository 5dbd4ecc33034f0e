/*
 * Plays the slider's release sound through the scene's sound player; without a player the release
 * is silent.
 */
#include "audio/AppSlider.h"

ENGINE_REGISTER_COMPONENT(AppSlider);

void AppSlider::Reflect(engine::Reflector& r) {
    toolkit::Slider::Reflect(r);
    r("PlayOnRelease", PlayOnRelease);
    r("ReleaseSoundType", ReleaseSoundType);
}

void AppSlider::OnReleased() {
    if (SoundPlaya* player = SoundPlaya::instance()) player->PlayAudio(PlayOnRelease, false, ReleaseSoundType);
}
