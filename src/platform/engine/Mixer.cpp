#include "platform/engine/Mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Math.h"

namespace engine {

namespace {

struct MixerState {
    std::mutex mutex;
    std::vector<std::shared_ptr<Mixer::Voice>> voices;
    float master = 1;
    std::atomic<bool> deviceDriven{false};
};

// Never destroyed: sources owned by the scene give back their voices while the program's statics
// are torn down, possibly after this one would have gone.
MixerState& State() {
    static MixerState* s = new MixerState;
    return *s;
}

// A position this close to the end counts as the end, so that a clip of 0.1 s ends after frames
// that add up to 0.1 s despite rounding.
constexpr double kEndTolerance = 1e-3;

}  // namespace

// ---- voices ----

void Mixer::Voice::SetClip(std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(State().mutex);
    clip_ = std::move(clip);
    playing_ = paused_ = false;
    position_ = 0;
}

void Mixer::Voice::Play() {
    // The samples are read here, on the caller's thread, not on the device's while it mixes.
    std::shared_ptr<const AudioClip> clip;
    {
        std::lock_guard lock(State().mutex);
        clip = clip_;
    }
    if (clip) clip->Decode();
    std::lock_guard lock(State().mutex);
    if (!clip_) return;
    if (!(playing_ && paused_)) position_ = 0;
    playing_ = true;
    paused_ = false;
}

void Mixer::Voice::Stop() {
    std::lock_guard lock(State().mutex);
    playing_ = paused_ = false;
    position_ = 0;
}

void Mixer::Voice::Pause() {
    std::lock_guard lock(State().mutex);
    if (playing_) paused_ = true;
}

void Mixer::Voice::UnPause() {
    std::lock_guard lock(State().mutex);
    paused_ = false;
}

void Mixer::Voice::SetLoop(bool loop) {
    std::lock_guard lock(State().mutex);
    loop_ = loop;
}

void Mixer::Voice::SetVolume(float volume) {
    std::lock_guard lock(State().mutex);
    volume_ = Clamp01(volume);
}

void Mixer::Voice::SetMute(bool mute) {
    std::lock_guard lock(State().mutex);
    mute_ = mute;
}

bool Mixer::Voice::isPlaying() const {
    std::lock_guard lock(State().mutex);
    return playing_ && !paused_;
}

float Mixer::Voice::time() const {
    std::lock_guard lock(State().mutex);
    return clip_ ? static_cast<float>(position_ / clip_->frequency()) : 0;
}

// ---- the mixer ----

std::shared_ptr<Mixer::Voice> Mixer::CreateVoice() {
    auto v = std::make_shared<Voice>();
    std::lock_guard lock(State().mutex);
    State().voices.push_back(v);
    return v;
}

void Mixer::RemoveVoice(const std::shared_ptr<Voice>& voice) {
    std::lock_guard lock(State().mutex);
    std::erase(State().voices, voice);
}

// Moves a voice on by `frames` of its clip; it stops (or wraps, when looping) at the end.
static void Move(double frames, double clipFrames, bool loop, bool& playing, double& position) {
    position += frames;
    if (position < clipFrames - kEndTolerance) return;
    if (loop && clipFrames > 0) {
        position = std::fmod(position, clipFrames);
        if (position > clipFrames - kEndTolerance) position = 0;
    } else {
        playing = false;
        position = 0;
    }
}

void Mixer::Mix(float* out, int frames, int channels, int sampleRate) {
    if (!out || frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    if (sampleRate <= 0) return;
    MixerState& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& vp : s.voices) {
        Voice& v = *vp;
        if (!v.playing_ || v.paused_ || !v.clip_) continue;
        const AudioClip& c = *v.clip_;
        const int n = c.samples();
        const int srcChannels = c.channels();
        const double step = static_cast<double>(c.frequency()) / sampleRate;
        const float gain = v.mute_ ? 0 : v.volume_ * s.master;
        const int16_t* data = c.data().data();
        constexpr float kScale = 1.0f / 32768.0f;
        for (int f = 0; f < frames && v.playing_; ++f) {
            if (n <= 0) {  // nothing to play: it ends at once, as a clip played to its end
                Move(step, n, v.loop_, v.playing_, v.position_);
                break;
            }
            int i0 = std::clamp(static_cast<int>(v.position_), 0, n - 1);
            float frac = static_cast<float>(v.position_ - i0);
            int i1 = i0 + 1 < n ? i0 + 1 : (v.loop_ ? 0 : i0);
            // Straight from the samples: this runs for every frame of every voice on the device's thread.
            const int16_t* a0 = data + static_cast<size_t>(i0) * srcChannels;
            const int16_t* a1 = data + static_cast<size_t>(i1) * srcChannels;
            auto at = [&](int ch) {
                float x0 = static_cast<float>(a0[ch]) * kScale;
                return x0 + (static_cast<float>(a1[ch]) * kScale - x0) * frac;
            };
            float* frame = out + static_cast<size_t>(f) * channels;
            if (srcChannels == 1) {
                float m = at(0) * gain;
                for (int ch = 0; ch < channels; ++ch) frame[ch] += m;
            } else if (channels == 1) {
                frame[0] += (at(0) + at(1)) * 0.5f * gain;
            } else {
                frame[0] += at(0) * gain;
                frame[1] += at(1) * gain;
            }
            Move(step, n, v.loop_, v.playing_, v.position_);
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Advance(double seconds) {
    if (!(seconds > 0)) return;
    std::lock_guard lock(State().mutex);
    for (auto& vp : State().voices) {
        Voice& v = *vp;
        if (!v.playing_ || v.paused_ || !v.clip_) continue;
        Move(seconds * v.clip_->frequency(), v.clip_->samples(), v.loop_, v.playing_, v.position_);
    }
}

void Mixer::SetDeviceDriven(bool driven) { State().deviceDriven = driven; }
bool Mixer::deviceDriven() { return State().deviceDriven; }

float Mixer::masterVolume() {
    std::lock_guard lock(State().mutex);
    return State().master;
}

void Mixer::masterVolume(float volume) {
    std::lock_guard lock(State().mutex);
    State().master = Clamp01(volume);
}

int Mixer::playingCount() {
    std::lock_guard lock(State().mutex);
    return static_cast<int>(std::count_if(State().voices.begin(), State().voices.end(),
                                          [](auto& v) { return v->playing_ && !v->paused_; }));
}

void Mixer::StopAll() {
    std::lock_guard lock(State().mutex);
    for (auto& v : State().voices) {
        v->playing_ = v->paused_ = false;
        v->position_ = 0;
    }
}

}  // namespace engine
