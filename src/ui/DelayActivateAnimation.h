// Plays an animation clip half a second after its object is shown, anew at each enabling.
#pragma once

#include <memory>

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Component.h"

class DelayActivateAnimation : public engine::Component {
    ENGINE_COMPONENT(DelayActivateAnimation)
public:
    static constexpr float kDelaySeconds = 0.5f;

    void OnEnable() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    engine::Ref<engine::Animation> m_Animation;    // the player
    std::shared_ptr<engine::AnimationClip> m_Clip;  // what it plays
    float m_fDelay = kDelaySeconds;               // seconds left before it plays

private:
    bool run = true;
};
