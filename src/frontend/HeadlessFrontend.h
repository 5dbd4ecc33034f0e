// The front end without a window: frames at a fixed frame time, no audio device (the mixer
// advances with the frames), a 1280 x 720 screen, and addresses logged instead of opened.
//
// Like every front end it is a few calls: Init, Step (one frame), Shutdown.
#pragma once

namespace frontend {

class HeadlessFrontend {
public:
    // `fps` frames per second of game time.
    explicit HeadlessFrontend(int fps) : frameSeconds_(1.0f / static_cast<float>(fps)) {}

    void Init();
    // Runs one frame.
    void Step();
    void Shutdown();
    float frameSeconds() const { return frameSeconds_; }

private:
    float frameSeconds_;
};

}  // namespace frontend
