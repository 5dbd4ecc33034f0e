/*
 * Connects a component's saved settings to one mixer voice. The setters keep a copy for the
 * getters and for saving, and pass the value on to the voice, which does the playing. A clip name
 * set before Awake is only remembered; Awake loads it, so it has to run before OnEnable can start
 * the sound.
 */
#include "platform/engine/AudioSource.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

AudioSource::AudioSource() : voice_(Mixer::CreateVoice()) {}

AudioSource::~AudioSource() { Mixer::RemoveVoice(voice_); }

void AudioSource::clipName(std::string resourcePath) {
    clipName_ = std::move(resourcePath);
    if (awake_) LoadClip();
}

// The name follows the clip, so that saving matches what is heard and Awake does not replace the
// clip.
void AudioSource::clip(std::shared_ptr<AudioClip> c) {
    clip_ = std::move(c);
    clipName_ = clip_ ? clip_->name() : std::string();
    voice_->SetClip(clip_);
}

// A name that loads nothing stays, so that the scene's state still shows what was asked for.
void AudioSource::LoadClip() {
    clip_ = clipName_.empty() ? nullptr : AudioClip::Load(clipName_);
    voice_->SetClip(clip_);
}

void AudioSource::loop(bool on) {
    loop_ = on;
    voice_->SetLoop(on);
}

void AudioSource::volume(float v) {
    volume_ = Clamp01(v);
    voice_->SetVolume(volume_);
}

void AudioSource::mute(bool on) {
    mute_ = on;
    voice_->SetMute(on);
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Warning("The audio source on " + gameObject()->Path() + " has no clip to play.", this);
        return;
    }
    voice_->Play();
}

void AudioSource::Stop() { voice_->Stop(); }
void AudioSource::Pause() { voice_->Pause(); }
void AudioSource::UnPause() { voice_->UnPause(); }
bool AudioSource::isPlaying() const { return voice_->isPlaying(); }
float AudioSource::time() const { return voice_->time(); }

// Properties with a setter go through it so that loaded values reach the voice; playOnAwake
// matters only to OnEnable and is bound directly.
void AudioSource::Reflect(Reflector& r) {
    r.Property("clipName", [&] { return clipName_; }, [&](std::string v) { clipName(std::move(v)); });
    r.Property("loop", [&] { return loop_; }, [&](bool v) { loop(v); });
    r.Property("volume", [&] { return volume_; }, [&](float v) { volume(v); });
    r("playOnAwake", playOnAwake_);
    r.Property("mute", [&] { return mute_; }, [&](bool v) { mute(v); });
}

void AudioSource::Awake() {
    awake_ = true;
    // A clip already set under this name is kept; it may have been made in code, with no file to
    // load.
    if (!clipName_.empty() && !(clip_ && clip_->name() == clipName_)) LoadClip();
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
