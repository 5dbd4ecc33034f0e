// Plays the app's music and effects by sound name.
// Filled in by the screens/panels/sound work; for now it only notes which sound was asked for.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class SoundPlaya : public engine::Component {
    ENGINE_COMPONENT(SoundPlaya)
public:
    // Music loops on one source at a time; effects play beside it.
    enum class SoundType { Music = 0, Sfx = 1 };

    // The one sound player of the loaded scene, or null.
    static SoundPlaya* instance();

    // Plays the sound `_sName`, looping when `_bLoop`, as music or as an effect.
    void PlayAudio(const std::string& _sName, bool _bLoop, SoundType _ST);
};

ENGINE_ENUM_NAMES(SoundPlaya::SoundType, {SoundPlaya::SoundType::Music, "Music"}, {SoundPlaya::SoundType::Sfx, "Sfx"});
