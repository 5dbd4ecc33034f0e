// The audio device: SDL2 plays what engine::Mixer mixes, pulled from the device's own thread.
// Where SDL_AUDIODRIVER is not set, the drivers pulseaudio and alsa are tried in turn until one
// opens a device (alsa only where /dev/snd exists: without it alsa cannot play and only fills the
// terminal with complaints). Without a real device the app runs silent and says so once in the
// log; the mixer then keeps time with the frames (no dummy device mixes for nobody on a thread
// of its own). SDL_AUDIODRIVER=dummy or disk still opens those.
#pragma once

#include <string>

namespace frontend {

class WindowAudio {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 1024;

    WindowAudio() = default;
    ~WindowAudio();
    WindowAudio(const WindowAudio&) = delete;
    WindowAudio& operator=(const WindowAudio&) = delete;

    // Opens the device and starts playing; false (after one log line) when the app stays silent.
    bool Open();
    // Stops and closes the device; the mixer goes back to keeping time with the frames.
    void Close();
    // True while a real device (not the dummy one) plays.
    bool audible() const { return audible_; }
    // The driver in use ("pulseaudio", "alsa", "dummy"), or "" when none opened.
    const std::string& driver() const { return driver_; }

private:
    static void Callback(void* user, unsigned char* stream, int bytes);
    // Starts SDL's audio with one driver ("" for SDL's own choice) and opens its default device.
    bool TryDriver(const char* driver, std::string& error);

    unsigned device_ = 0;
    int channels_ = kChannels;
    int rate_ = kSampleRate;
    bool audible_ = false;
    bool subsystem_ = false;
    std::string driver_;
};

}  // namespace frontend
