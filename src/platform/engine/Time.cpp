/*
 * Advances a scaled and an unscaled clock by one frame's length, and can put both back to zero.
 */
#include "platform/engine/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    // A negative length counts as zero, so neither clock runs backwards.
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    time_ = unscaledTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace engine
