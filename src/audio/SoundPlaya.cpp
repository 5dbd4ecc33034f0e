/*
 * Plays sounds by name from a pool of reusable audio sources and keeps their loudness in step with
 * two stored volumes. PlayAudio resolves the name to a clip, takes an idle source or makes one,
 * and tags it with the sound's kind. That tag is what the later steps go by: the one-music rule,
 * the fade and the re-levelling after a volume change. Volume changes go through SetVolume, which
 * updates the field, the settings store and the sources together; Awake feeds it the stored
 * values.
 */
#include "audio/SoundPlaya.h"

#include <algorithm>
#include <cmath>

#include "audio/ResumeAudio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(SoundPlaya);

namespace {

// The screen controller shows the volumes on its option sliders; it is reached by name because
// the screens build on the sound player, not the other way round.
constexpr const char* kScreenController = "GUIfunc";
constexpr const char* kInitSliders = "InitSoundSlider";

// Renders whatever is stored under the key, of whichever kind, for the repair warning: a text abc
// appears in quotes, a float 1.7 as 1.700000.
std::string StoredText(const char* key) {
    switch (engine::Prefs::KindOf(key)) {
        case engine::Prefs::Kind::Int: return std::to_string(engine::Prefs::GetInt(key));
        case engine::Prefs::Kind::Float: return std::to_string(engine::Prefs::GetFloat(key));
        case engine::Prefs::Kind::String: return "\"" + engine::Prefs::GetString(key) + "\"";
        default: return "nothing";
    }
}

}  // namespace

SoundPlaya* SoundPlaya::instance() { return engine::Singleton<SoundPlaya>::instance(); }

void SoundPlaya::m_fMusicVolume(float value) { SetVolume(_fMusicVolume, value, kMusicVolumeKey, SoundType::Music); }

void SoundPlaya::m_fSfxVolume(float value) { SetVolume(_fSfxVolume, value, kSfxVolumeKey, SoundType::Sfx); }

// The shared path of both setters and of the stored values. The value is clamped before the
// comparison, so 1.4 on a field already at 1 counts as unchanged and writes nothing.
void SoundPlaya::SetVolume(float& field, float value, const char* key, SoundType type) {
    // NaN equals nothing, itself included, so it would pass the comparison below as a change; it
    // is dropped here.
    if (std::isnan(value)) return;
    value = engine::Clamp01(value);
    if (value == field) return;
    field = value;
    engine::Prefs::SetFloat(key, field);
    ChangeSoundVolumeOnActiveObjects(type);
}

float SoundPlaya::VolumeOf(SoundType type) const { return type == SoundType::Music ? _fMusicVolume : _fSfxVolume; }

void SoundPlaya::PlayAudio(const std::string& _sName, bool _bLoop, SoundType _ST) {
    // The test goes by the tag, not by whether the source is playing, so a music source that was
    // stopped but still carries the tag also turns the request away.
    if (_ST == SoundType::Music)
        for (auto& source : m_AudioSources)
            if (source && source->gameObject()->CompareTag("Music")) return;
    if (_sName.empty()) return;
    // Resolved before a source is taken, so an unknown name neither creates a pool object nor
    // alters an idle source.
    std::shared_ptr<engine::AudioClip> clip = GetAudioClip(_sName);
    if (!clip) {
        engine::Log::Error("SoundPlaya: no sound named \"" + _sName +
                               "\" has a clip; add it with its clips to m_Sounds of the sound player in the scene.",
                           this);
        return;
    }
    engine::AudioSource* source = GetFreeAudioSource();
    const bool fresh = source == nullptr;
    if (fresh) source = NewPoolSource(_sName);
    // Tag, clip, loop and volume are all set on every use, since a reused source still carries
    // those of its previous sound, perhaps of the other kind.
    source->gameObject()->tag(std::string(engine::EnumName(_ST)));
    source->clip(std::move(clip));
    source->loop(_bLoop);
    source->volume(VolumeOf(_ST));
    if (fresh) m_AudioSources.emplace_back(source);
    source->Play();
}

// Builds the scene object, its marker and its source; adding the source to m_AudioSources is left
// to the caller.
engine::AudioSource* SoundPlaya::NewPoolSource(const std::string& name) {
    engine::SceneObject* holder = engine::SceneObject::Create("Sound_" + name);
    holder->AddComponent<ResumeAudio>();
    return holder->AddComponent<engine::AudioSource>();
}

void SoundPlaya::FadeOutMusik(float _fStartPercent, float _fEndPercent) { StartRoutine(FadeRoutine(_fStartPercent)); }

// Runs one step per frame and lowers the share by kFadePerSecond times the frame time: from 1 it
// takes about two seconds, from 0.5 about one. A start of 0 or less does nothing. In the last step
// the share falls to zero or below, and the max holds the volume at 0.
engine::Routine SoundPlaya::FadeRoutine(float startPercent) {
    float percent = startPercent;
    while (percent > 0) {
        percent -= kFadePerSecond * engine::Time::deltaTime();
        // The music volume is read afresh each step, so the slider changes the rest of the fade.
        for (size_t i = 0; i < m_AudioSources.size(); ++i) {
            engine::AudioSource* source = m_AudioSources[i].get();
            // A source whose object is already gone leaves a null entry, which is passed over here
            // and in the other loops over the pool.
            if (!source) continue;
            if (source->gameObject()->CompareTag("Music")) source->volume(std::max(0.0f, _fMusicVolume * percent));
            if (source->volume() == 0) {
                // At most one source leaves the pool per step.
                engine::Destroy(source->gameObject());
                m_AudioSources.erase(m_AudioSources.begin() + static_cast<std::ptrdiff_t>(i));
                // The erase shifts the later entries down by one, so the loop ends here and the
                // next step starts again from the front.
                break;
            }
        }
        co_await engine::NextFrame{};
    }
}

void SoundPlaya::CancelAudio(const std::string& _sName) {
    if (_sName.empty()) return;
    std::shared_ptr<engine::AudioClip> clip = GetAudioClip(_sName);
    if (!clip) {
        engine::Log::Error("SoundPlaya: cannot cancel \"" + _sName + "\": no sound of that name has a clip in m_Sounds.",
                           this);
        return;
    }
    // Sources are matched by clip, not by the name they were created for, since a pool object
    // keeps its first name when it is reused.
    for (auto& source : m_AudioSources)
        if (source && source->clip() == clip) source->Stop();
}

void SoundPlaya::ChangeSoundVolumeOnActiveObjects(SoundType _ST) {
    const std::string tag(engine::EnumName(_ST));
    for (size_t i = m_AudioSources.size(); i-- > 0;)
        if (engine::AudioSource* source = m_AudioSources[i].get(); source && source->gameObject()->CompareTag(tag))
            source->volume(VolumeOf(_ST));
}

std::shared_ptr<engine::AudioClip> SoundPlaya::GetAudioClip(const std::string& _sName) const {
    for (const Sounds& entry : m_Sounds) {
        if (entry.m_sName != _sName) continue;
        // The first entry of the name decides: if it has no clips the search ends with null, even
        // when a later entry of the same name has some.
        if (entry.m_Clip.empty()) return nullptr;
        // Drawing only when there is a choice keeps the game's random sequence free of sounds.
        int count = static_cast<int>(entry.m_Clip.size());
        return entry.m_Clip[count > 1 ? static_cast<size_t>(engine::Random::Range(0, count)) : 0];
    }
    return nullptr;
}

engine::AudioSource* SoundPlaya::GetFreeAudioSource() const {
    for (auto& source : m_AudioSources)
        if (source && !source->isPlaying()) return source.get();
    return nullptr;
}

void SoundPlaya::ReadStoredVolume(const char* key, SoundType type) {
    float& field = type == SoundType::Music ? _fMusicVolume : _fSfxVolume;
    const engine::Prefs::Kind kind = engine::Prefs::KindOf(key);
    if (kind == engine::Prefs::Kind::None) {
        engine::Prefs::SetFloat(key, field);
        return;
    }
    // Kinds other than float become NaN, which fails both range comparisons below and so reaches
    // the repair.
    const float stored = kind == engine::Prefs::Kind::Float ? engine::Prefs::GetFloat(key) : std::nanf("");
    if (stored >= 0 && stored <= 1) {
        SetVolume(field, stored, key, type);
        return;
    }
    float repaired = std::isnan(stored) ? field : engine::Clamp01(stored);
    engine::Log::Warning(std::string("The stored setting ") + key + " holds " + StoredText(key) +
                             ", not a volume from 0 to 1; it is set to " + std::to_string(repaired) + ".",
                         this);
    SetVolume(field, repaired, key, type);
    // Written explicitly because SetVolume skips the store when the field does not change: with
    // 1.7 stored and the field at 1, the repaired 1 equals the field and the bad value would stay.
    engine::Prefs::SetFloat(key, field);
}

void SoundPlaya::Awake() {
    ReadStoredVolume(kMusicVolumeKey, SoundType::Music);
    ReadStoredVolume(kSfxVolumeKey, SoundType::Sfx);
    // Comes after both volumes are read, so that the sliders are set up from the stored values.
    // The search includes inactive objects, as the controller may be disabled at this point.
    if (engine::Component* screens = engine::Scene::Active().FindObjectOfType(kScreenController, engine::Inactive::Include))
        engine::Scene::Call(*screens, kInitSliders, "");
}

void SoundPlaya::Reflect(engine::Reflector& r) {
    r("m_AudioSources", m_AudioSources);
    r("m_Sounds", m_Sounds);
    r("_fMusicVolume", _fMusicVolume);
    r("_fSfxVolume", _fSfxVolume);
}

const engine::MethodTable* SoundPlaya::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<SoundPlaya>()
        .Add("CancelAudio", &SoundPlaya::CancelAudio)
        .Add("m_fMusicVolume", static_cast<void (SoundPlaya::*)(float)>(&SoundPlaya::m_fMusicVolume))
        .Add("m_fSfxVolume", static_cast<void (SoundPlaya::*)(float)>(&SoundPlaya::m_fSfxVolume));
    return &table;
}
