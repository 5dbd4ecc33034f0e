/*
 * Moves factor_ between 0 and 1 and hands it, eased, to the derived class. Each Update first uses
 * up the delay, then adds the frame's share of `duration`, lets the style decide what happens past
 * an end, and goes through Sample and Ease to OnSample. Play keeps factor_, so a tween resumes
 * where it stands; to start over, call ResetToBeginning after Play, since it reads direction_.
 */
#include "platform/toolkit/Tween.h"

#include <cmath>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"

namespace toolkit {

float Tween::Ease(Easing method, float t) {
    t = engine::Clamp01(t);
    switch (method) {
        case Easing::Linear: return t;
        case Easing::EaseIn: return t * t;
        case Easing::EaseOut: return 1 - (1 - t) * (1 - t);
        case Easing::EaseInOut: return t * t * (3 - 2 * t);
    }
    return t;
}

void Tween::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    enabled(true);
}

void Tween::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delayLeft_ = delay;
    Sample(factor_);
}

void Tween::Sample(float factor) { OnSample(Ease(method, factor)); }

void Tween::OnEnable() { delayLeft_ = delay; }

void Tween::Update() {
    float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return engine::FrameLoop::WakeWithin(delayLeft_);
        // Time beyond the delay already counts as movement: 0.02 s left and a 0.05 s frame give dt
        // = 0.03.
        dt = -delayLeft_;
    }
    engine::FrameLoop::WakeWithin(0);
    // With no duration the step is a whole run, so a Once tween ends on this frame.
    factor_ += direction_ * (duration > 0 ? dt / duration : 1.0f);
    switch (style) {
        case TweenStyle::Once:
            if ((direction_ > 0 && factor_ >= 1) || (direction_ < 0 && factor_ <= 0)) {
                factor_ = engine::Clamp01(factor_);
                Sample(factor_);
                Finish();
                return;
            }
            break;
        case TweenStyle::Loop:
            // floor wraps both ways: 1.25 becomes 0.25 and, running backward, -0.25 becomes 0.75.
            factor_ -= std::floor(factor_);
            break;
        case TweenStyle::PingPong:
            // Reflect at the ends; a long frame may cross several legs.
            while (factor_ > 1 || factor_ < 0) {
                // 2.3 becomes -0.3, then 0.3; two flips leave the direction as it was.
                if (factor_ > 1) factor_ = 2 - factor_;
                else factor_ = -factor_;
                direction_ = -direction_;
            }
            break;
    }
    Sample(factor_);
}

void Tween::Finish() {
    // The callback may destroy this tween, so self is tested again before onFinished is touched.
    // Disabling comes first so that a callback that calls Play leaves the tween running.
    engine::Ref<engine::Component> self(this);
    enabled(false);
    if (self && onFinishedCallback) onFinishedCallback();
    if (self) onFinished.Send(*this);
}

void Tween::Reflect(engine::Reflector& r) {
    r("duration", duration);
    r("delay", delay);
    r("method", method);
    r("style", style);
    r("ignoreTimeScale", ignoreTimeScale);
    r("onFinished", onFinished);
    r("tweenFactor", factor_);
}

}  // namespace toolkit
