/*
 * Counts a delay down by frame time after each enabling, then plays the clip once and rests until
 * enabled again.
 */
#include "ui/DelayActivateAnimation.h"

#include "platform/engine/FrameLoop.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(DelayActivateAnimation);

void DelayActivateAnimation::OnEnable() {
    m_fDelay = kDelaySeconds;
    run = true;
}

void DelayActivateAnimation::Update() {
    if (!run) return;
    m_fDelay -= engine::Time::deltaTime();
    if (m_fDelay > 0) return engine::FrameLoop::WakeWithin(m_fDelay);
    if (engine::Animation* player = m_Animation.get(); player && m_Clip) {
        player->SetClip(*m_Clip);
        player->Play();
    }
    // Cleared even when the player or the clip is missing, so the attempt is not repeated every
    // frame.
    run = false;
}

void DelayActivateAnimation::Reflect(engine::Reflector& r) {
    r("m_Animation", m_Animation);
    r("m_Clip", m_Clip);
    r("m_fDelay", m_fDelay);
}
