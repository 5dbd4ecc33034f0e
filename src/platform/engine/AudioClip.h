// A sound in memory: 16-bit PCM frames, mono or stereo, at the rate it was recorded at. Clips
// come from sound resources, Ogg Vorbis or WAV ("sounds/Click" reads resources/sounds/Click.ogg,
// or Click.wav where there is no Ogg file) and are shared: every
// load of one path gives the same clip. A clip loaded from a file has the file checked and its format read at
// once, its samples when it is first played (the mixer's Play calls Decode on the caller's
// thread) or first asked for. Immutable once decoded, so the mixer may read it from the audio
// thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Reflect.h"
#include "platform/engine/Result.h"

namespace engine {

class AudioClip {
public:
    // The clip for a resource path (without ".ogg" or ".wav"), loaded once and cached; null, with
    // an error naming the file, when it is missing or neither Ogg Vorbis nor 16-bit PCM WAV.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // Reads Ogg Vorbis or WAV bytes; `name` names the clip and the file in messages.
    static Result<std::shared_ptr<AudioClip>> Parse(std::string_view bytes, std::string name);
    // A clip from interleaved frames (1 or 2 channels, rate > 0), e.g. made by code or tests.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels, std::vector<int16_t> samples);
    // Forgets the cached clips; clips in use stay valid.
    static void ClearCache();

    // The resource path it was loaded from (or the name it was made with).
    const std::string& name() const { return name_; }
    // Frames per second.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Number of frames (one sample per channel each).
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    // The sample of `channel` in `frame`, in [-1, 1); 0 outside the clip.
    float Sample(int frame, int channel) const;
    // Interleaved 16-bit samples (read from the file now when they are not yet).
    const std::vector<int16_t>& data() const {
        Decode();
        return data_;
    }
    // Reads the samples of a loaded clip once; later calls return at once. A file that can no
    // longer be read (changed or gone since the load) logs why and leaves the clip silent.
    void Decode() const;
    // Whether the samples are in memory.
    bool decoded() const { return decoded_.load(std::memory_order_acquire); }

private:
    AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> data)
        : name_(std::move(name)), frequency_(frequency), channels_(channels),
          frames_(static_cast<int>(data.size() / static_cast<size_t>(channels))), data_(std::move(data)) {
        decoded_.store(true, std::memory_order_release);
    }
    AudioClip(std::string name, int frequency, int channels, int frames, std::filesystem::path file)
        : name_(std::move(name)), frequency_(frequency), channels_(channels), frames_(frames), file_(std::move(file)) {}

    std::string name_;
    int frequency_ = 0;
    int channels_ = 1;
    int frames_ = 0;
    std::filesystem::path file_;  // where the samples are read from; empty when made in memory
    mutable std::mutex decodeMutex_;
    mutable std::atomic<bool> decoded_{false};
    mutable std::vector<int16_t> data_;
};

// Clips in scene files are their resource paths ("sounds/Click"); null for none.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Save(const std::shared_ptr<AudioClip>& c, Json& j, Reflector&) {
        if (c) j = c->name();
        else j = nullptr;
    }
    static bool Load(const Json& j, std::shared_ptr<AudioClip>& c, Reflector& r) {
        if (j.is_null()) {
            c.reset();
            return true;
        }
        if (!j.is_string()) return false;
        c = AudioClip::Load(j.get<std::string>());
        if (!c) r.Error("no sound could be loaded from \"" + j.get<std::string>() + "\"");
        return true;
    }
};

}  // namespace engine
