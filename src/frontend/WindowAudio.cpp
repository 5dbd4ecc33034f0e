/*
 * Opens an SDL audio device by trying drivers until one works, then lets SDL's audio thread pull
 * mixed samples through a static callback. Open settles the channel count and rate before playback
 * starts, and the callback reads both on that thread. Each path through Open or Close also tells
 * the mixer whether a device drives it.
 */
#include "frontend/WindowAudio.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/Log.h"
#include "platform/engine/Mixer.h"

namespace frontend {

WindowAudio::~WindowAudio() { Close(); }

// Runs on SDL's audio thread. A frame is one float per channel, so 8192 bytes in stereo make 8192
// / (4 * 2) = 1024 frames.
void WindowAudio::Callback(void* user, unsigned char* stream, int bytes) {
    auto* self = static_cast<WindowAudio*>(user);
    int frames = bytes / static_cast<int>(sizeof(float) * self->channels_);
    // SDL2 hands over the buffer uncleared; without this, samples the mixer leaves alone would be
    // noise.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    engine::Mixer::Mix(reinterpret_cast<float*>(stream), frames, self->channels_, self->rate_);
}

bool WindowAudio::TryDriver(const char* driver, std::string& error) {
    if (SDL_AudioInit(*driver ? driver : nullptr) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &WindowAudio::Callback;
    want.userdata = this;
    // The device opens paused, so no callback runs before the fields below are set. Rate and
    // channels may differ from the request, but the format may not, which keeps the callback's
    // cast to float valid.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device_) {
        error = SDL_GetError();
        SDL_AudioQuit();
        return false;
    }
    channels_ = have.channels > 0 ? have.channels : kChannels;
    rate_ = have.freq > 0 ? have.freq : kSampleRate;
    return true;
}

bool WindowAudio::Open() {
    // With a dummy or disk device open, a repeated call returns false again.
    if (device_) return audible_;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No audio device could be opened (") + SDL_GetError() +
                             "); the app runs silent.");
        engine::Mixer::SetDeviceDriven(false);
        return false;
    }
    subsystem_ = true;
    std::vector<std::string> drivers;
    if (const char* set = std::getenv("SDL_AUDIODRIVER"); set && *set) {
        drivers.push_back("");  // SDL reads the variable itself
    } else {
        drivers.push_back("pulseaudio");
        if (std::filesystem::exists("/dev/snd")) drivers.push_back("alsa");
        // No dummy device: it would only mix on a thread of its own for nobody to hear.
    }
    std::string error, errors;
    for (const std::string& d : drivers) {
        if (TryDriver(d.c_str(), error)) break;
        errors += (errors.empty() ? "" : "; ") + (d.empty() ? std::string("SDL_AUDIODRIVER") : d) + ": " + error;
    }
    if (!device_) {
        // Only the SDL_AUDIODRIVER path puts an empty name in the list.
        if (drivers.front().empty())  // SDL_AUDIODRIVER named a driver that did not open
            engine::Log::Warning("No audio device could be opened (" + errors + "); the app runs silent.");
        else
            engine::Log::Info("No sound device was found; the app runs silent.");
        engine::Log::Debug("Sound drivers tried: " + errors + ".");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        engine::Mixer::SetDeviceDriven(false);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    audible_ = driver_ != "dummy" && driver_ != "disk";
    engine::Mixer::SetDeviceDriven(true);
    // Playback starts last, once the mixer knows that a device drives it.
    SDL_PauseAudioDevice(device_, 0);
    if (!audible_) engine::Log::Info("No sound device was found; the app runs silent.");
    return audible_;
}

void WindowAudio::Close() {
    if (device_) {
        // Closing waits for a running callback to end, so none can use this object afterwards.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        engine::Mixer::SetDeviceDriven(false);
        SDL_AudioQuit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    audible_ = false;
}

}  // namespace frontend
