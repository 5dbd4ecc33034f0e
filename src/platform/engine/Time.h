// Game time. The frame loop advances it once per frame; everything reads it from here.
#pragma once

namespace engine {

class Time {
public:
    // Seconds of game time since start (scaled by timeScale).
    static double time() { return time_; }
    // Seconds of game time that the current frame stands for.
    static float deltaTime() { return deltaTime_; }
    // The current frame's length before scaling, in seconds.
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Seconds since start before scaling.
    static double unscaledTime() { return unscaledTime_; }
    // Seconds since start as the frame loop measured them (fixed steps in headless runs).
    static double realtimeSinceStartup() { return unscaledTime_; }
    // How fast game time runs against real time: 1 normal, 0 paused.
    static float timeScale() { return timeScale_; }
    static void timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Frames begun since start; the first frame is 1.
    static int frameCount() { return frameCount_; }

    // Begins a frame that lasts `unscaledSeconds`. Called by the frame loop only.
    static void BeginFrame(float unscaledSeconds);
    // Back to the start: time 0, frame 0, scale 1.
    static void Reset();

private:
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int frameCount_ = 0;
};

}  // namespace engine
