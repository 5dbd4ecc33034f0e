// Sound in the browser: a Web Audio context pulls what engine::Mixer mixes, a block at a time,
// at the context's own rate. Browsers start a page's audio suspended until the player touches
// it, so Resume is called on the first touch, click or key; until then the mixer keeps time with
// the frames. A browser without Web Audio leaves the app silent, said once in the log.
#pragma once

namespace frontend {

class WebAudio {
public:
    static constexpr int kChannels = 2;
    static constexpr int kBlockFrames = 2048;  // per pull: about 43 ms at 48 kHz

    // Makes the context (suspended until Resume); false, with a log line, when the browser has
    // no Web Audio.
    bool Open();
    // Starts the context after a user gesture; the mixer is driven by the device from then on.
    static void Resume();
    void Close();
    bool open() const { return open_; }

    // Called by the page's audio processor: fills `out` with `frames` interleaved stereo frames.
    static void Pull(float* out, int frames, int sampleRate);

private:
    bool open_ = false;
};

}  // namespace frontend
