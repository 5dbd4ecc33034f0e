// The software mixer: it sums every playing voice into the audio device's buffer. Each
// AudioSource owns one voice; the main thread starts, stops and levels voices while the audio
// device's thread calls Mix, so every voice is read and changed under the mixer's one lock and
// the mixer never calls into components.
//
// Without an audio device (headless runs, the default) nothing calls Mix; the frame loop calls
// Advance with each frame's unscaled time instead, so that voices still end when their clip does.
#pragma once

#include <memory>

namespace engine {

class AudioClip;

class Mixer {
public:
    // The playback state of one source: clip, position, loop, volume. Every call is thread-safe.
    class Voice {
    public:
        // Sets the clip (null for none) and stops.
        void SetClip(std::shared_ptr<const AudioClip> clip);
        // Starts from the beginning, or goes on where a pause left off; nothing without a clip.
        void Play();
        // Stops and rewinds.
        void Stop();
        // Holds the position until Play or UnPause.
        void Pause();
        void UnPause();
        void SetLoop(bool loop);
        // 0 silent .. 1 as recorded.
        void SetVolume(float volume);
        void SetMute(bool mute);
        // True while it sounds (not when paused or stopped).
        bool isPlaying() const;
        // Seconds into the clip.
        float time() const;

    private:
        friend class Mixer;

        std::shared_ptr<const AudioClip> clip_;
        double position_ = 0;  // in frames of the clip
        bool playing_ = false;
        bool paused_ = false;
        bool loop_ = false;
        bool mute_ = false;
        float volume_ = 1;
    };

    // A new, silent voice, mixed until RemoveVoice.
    static std::shared_ptr<Voice> CreateVoice();
    static void RemoveVoice(const std::shared_ptr<Voice>& voice);

    // Fills `out` (frames x channels floats, interleaved) with the sum of the playing voices,
    // resampled linearly to `sampleRate`, scaled by each voice's volume and the master volume and
    // clamped to [-1, 1]; advances the voices by `frames`. Called by the audio device's thread.
    static void Mix(float* out, int frames, int channels, int sampleRate);
    // Advances every playing voice by `seconds` without producing sound.
    static void Advance(double seconds);
    // True when an audio device calls Mix; the frame loop then leaves the voices alone.
    static void SetDeviceDriven(bool driven);
    static bool deviceDriven();
    // Scales every voice, 0 .. 1.
    static float masterVolume();
    static void masterVolume(float volume);
    // Voices sounding now.
    static int playingCount();
    // Stops every voice.
    static void StopAll();
};

}  // namespace engine
