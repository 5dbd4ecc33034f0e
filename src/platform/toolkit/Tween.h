// A value animated over time while the component is enabled: from `from` to `to` over
// `duration` seconds after `delay`, eased, once, looping or back and forth (ping-pong), in game
// time or, with ignoreTimeScale, in real time. A tween played once switches itself off at its
// end and then calls onFinished. Derived tweens say what the value is (alpha, colour, position,
// scale).
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/toolkit/MessageTarget.h"

namespace toolkit {

enum class Easing { Linear, EaseIn, EaseOut, EaseInOut };
enum class TweenStyle { Once, Loop, PingPong };

class Tween : public engine::Component {
public:
    float duration = 1;       // seconds for one run from `from` to `to`
    float delay = 0;          // seconds before it starts moving, counted from each enabling
    Easing method = Easing::Linear;
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = false;
    MessageTarget onFinished;                // called when a Once tween reaches its end
    std::function<void()> onFinishedCallback;

    // The eased value of `t` (0..1); every easing maps 0 to 0 and 1 to 1.
    static float Ease(Easing method, float t);

    // Runs towards `to` (forward) or towards `from` and switches the tween on.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Goes back to the start of the current direction and restarts the delay.
    void ResetToBeginning();
    // Shows the value at `factor` (0..1, before easing) at once.
    void Sample(float factor);
    // Where it is between `from` (0) and `to` (1), before easing.
    float tweenFactor() const { return factor_; }
    // +1 forward, -1 backward.
    int direction() const { return direction_; }

    void OnEnable() override;
    void Update() override;

    void Reflect(engine::Reflector& r) override;

protected:
    // Shows the value for an eased factor (0 `from`, 1 `to`).
    virtual void OnSample(float eased) = 0;

private:
    void Finish();

    float factor_ = 0;
    int direction_ = 1;
    float delayLeft_ = 0;
};

}  // namespace toolkit

ENGINE_ENUM_NAMES(toolkit::Easing, {toolkit::Easing::Linear, "Linear"}, {toolkit::Easing::EaseIn, "EaseIn"},
                  {toolkit::Easing::EaseOut, "EaseOut"}, {toolkit::Easing::EaseInOut, "EaseInOut"});
ENGINE_ENUM_NAMES(toolkit::TweenStyle, {toolkit::TweenStyle::Once, "Once"}, {toolkit::TweenStyle::Loop, "Loop"},
                  {toolkit::TweenStyle::PingPong, "PingPong"});
