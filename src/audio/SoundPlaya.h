// The one sound player of the main scene: the music and every effect of the app, by name.
//
// It owns a pool of audio sources, each on a root object of its own named "Sound_" + the sound
// that first needed it and tagged with its kind ("Music" or "Sfx"). Idle sources are reused
// first, in pool order; a new one is made only when all are busy. At most one source is tagged
// "Music" at a time: a music request while one exists is ignored, whatever its name. Two volumes,
// music and effects, live in the settings store ("MusicVol", "SfxVol"), are read at creation and
// written through on every change, which re-levels the sources of that kind at once.
#pragma once

#include <string>
#include <vector>

#include "audio/Sounds.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"

class SoundPlaya : public engine::Component {
    ENGINE_COMPONENT(SoundPlaya)
public:
    // Music loops on one source at a time; effects play beside it. The names are the tags.
    enum class SoundType { Music = 0, Sfx = 1 };

    // The settings keys of the two volumes.
    static constexpr const char* kMusicVolumeKey = "MusicVol";
    static constexpr const char* kSfxVolumeKey = "SfxVol";
    // How much of the music volume the fade takes away per second.
    static constexpr float kFadePerSecond = 0.5f;

    // The one sound player of the loaded scene, found on first use; null when there is none.
    static SoundPlaya* instance();

    // The music volume, 0..1.
    float m_fMusicVolume() const { return _fMusicVolume; }
    // Sets the music volume (clamped to 0..1): stored under "MusicVol" and applied to the music
    // source at once; the same value again changes and writes nothing.
    void m_fMusicVolume(float value);
    // The effect volume, 0..1.
    float m_fSfxVolume() const { return _fSfxVolume; }
    // Sets the effect volume like m_fMusicVolume, under "SfxVol", for every effect source.
    void m_fSfxVolume(float value);

    // Plays the sound `_sName` once or looping, as music or as an effect. An empty name plays
    // nothing; a name that the clip list lacks logs an error and changes nothing.
    void PlayAudio(const std::string& _sName, bool _bLoop, SoundType _ST);
    // Fades the music out from `_fStartPercent` of the music volume to zero over frames, removing
    // sources from the pool once they are silent. The fade always ends at zero.
    void FadeOutMusik(float _fStartPercent, float _fEndPercent);
    // Stops every source that plays the clip a lookup of `_sName` gives; they stay in the pool.
    void CancelAudio(const std::string& _sName);
    // Sets every source tagged with the kind's name to that kind's volume, last to first.
    void ChangeSoundVolumeOnActiveObjects(SoundType _ST);
    // One clip of the first entry named `_sName` (exact), picked at random; null when none.
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& _sName) const;
    // The first source of the pool that is not playing, or null.
    engine::AudioSource* GetFreeAudioSource() const;

    // Reads the two volumes from the store (writing 1 where none is stored) and has the screen
    // controller show them on its sliders.
    void Awake() override;
    void Reflect(engine::Reflector& r) override;
    const engine::MethodTable* Methods() const override;

    std::vector<engine::Ref<engine::AudioSource>> m_AudioSources;  // the pool, in order of creation
    std::vector<Sounds> m_Sounds;                                  // the clip list, set on the scene object
    float _fMusicVolume = 1;
    float _fSfxVolume = 1;

private:
    engine::AudioSource* NewPoolSource(const std::string& name);
    float VolumeOf(SoundType type) const;
    void SetVolume(float& field, float value, const char* key, SoundType type);
    void ReadStoredVolume(const char* key, SoundType type);
    engine::Routine FadeRoutine(float startPercent);
};

ENGINE_ENUM_NAMES(SoundPlaya::SoundType, {SoundPlaya::SoundType::Music, "Music"}, {SoundPlaya::SoundType::Sfx, "Sfx"});
