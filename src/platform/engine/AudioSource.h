// A sound on a scene object: a clip, loop, volume and mute, played through the mixer. The
// clip is named by its resource path in scene files ("sounds/Click").
#pragma once

#include <memory>
#include <string>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Mixer.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioSource();
    ~AudioSource() override;

    // The clip's resource path; setting it loads the clip (at Awake when set before).
    const std::string& clipName() const { return clipName_; }
    void clipName(std::string resourcePath);
    // The clip (shared with every source that plays it); setting one stops the source.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void clip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void loop(bool on);
    // 0 silent .. 1 as recorded; values outside are clamped.
    float volume() const { return volume_; }
    void volume(float v);
    // Plays whenever the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool on) { playOnAwake_ = on; }
    bool mute() const { return mute_; }
    void mute(bool on);

    // Plays the clip from its start (or from where Pause left it); a warning without a clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // True while it sounds; false when stopped, paused or ended.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadClip();

    std::shared_ptr<Mixer::Voice> voice_;
    std::string clipName_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = false;
    bool mute_ = false;
    bool awake_ = false;
};

}  // namespace engine
