/*
 * Plays pictures back and forth on one widget and lets stripes fall, both scaled by the frame
 * time. Start gives each stripe a speed and a random height; Update then advances pictures and
 * stripes and asks for the next frame. m_StreifenSpeed runs parallel to m_Streifen by index, so
 * the two lists must keep the same order.
 */
#include "ui/SimpleTextureAnimation.h"

#include <cmath>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(SimpleTextureAnimation);

namespace {

// Stripes start slower than they later drift to.
constexpr float kStartSpeedFactor = 0.1f;
constexpr float kSpeedDriftPerSecond = 0.5f;

void SetLocalY(engine::Transform& t, float y) {
    engine::Vector3 p = t.localPosition();
    p.y = y;
    t.localPosition(p);
}

}  // namespace

void SimpleTextureAnimation::Start() {
    for (auto& stripe : m_Streifen) {
        // Pushed even for a null stripe, to keep the indices of both lists aligned. With the
        // default bounds of 10 and 100 the first speeds lie between 1 and 10.
        m_StreifenSpeed.push_back(RandomStripeSpeed() * kStartSpeedFactor);
        if (stripe) SetLocalY(stripe->transform(), engine::Random::Range(m_fMinY, m_fMaxY));
    }
}

void SimpleTextureAnimation::Update() {
    // While this is off no frame is requested, and the sequence later resumes from the same
    // position and direction.
    if (!m_bAnimate) return;
    engine::FrameLoop::WakeWithin(0);
    float dt = engine::Time::deltaTime();
    StepFrames(dt);
    StepStripes(dt);
}

void SimpleTextureAnimation::StepFrames(float dt) {
    m_fCurrentFrame += (m_bPing ? 1 : -1) * m_fFPS * dt;
    // Leaves before size() - 1 below could wrap round on an empty list.
    if (m_Textures.empty()) return;
    // The position is not clamped: the sequence turns once the rounded position has left the
    // frames at either end, so both end frames are shown while it turns.
    long frame = std::lrint(m_fCurrentFrame);
    // Signed, so that a negative frame compares correctly.
    long count = static_cast<long>(m_Textures.size());
    // With four pictures, position 3.6 rounds to 4, past the last index 3: the direction flips and
    // picture 3 stays.
    if (frame >= count) {
        m_bPing = !m_bPing;
        ShowFrame(m_Textures.size() - 1);
    } else if (frame < 0) {
        m_bPing = !m_bPing;
        ShowFrame(0);
    } else {
        ShowFrame(static_cast<size_t>(frame));
    }
}

void SimpleTextureAnimation::StepStripes(float dt) {
    // A stripe added after Start has no speed entry; the second bound stops before it.
    for (size_t i = 0; i < m_Streifen.size() && i < m_StreifenSpeed.size(); ++i) {
        float& speed = m_StreifenSpeed[i];
        // The target is drawn anew each frame, so the speed wanders instead of settling. At a dt
        // of 0.02 s it moves 0.5 * 0.02 = 1% of the way.
        speed = engine::Lerp(speed, RandomStripeSpeed(), kSpeedDriftPerSecond * dt);
        toolkit::TextureWidget* stripe = m_Streifen[i].get();
        if (!stripe) continue;
        engine::Transform& t = stripe->transform();
        SetLocalY(t, t.localPosition().y - speed * dt);
        // A stripe that drops out re-enters exactly at m_fMaxY with a full random speed, without
        // the reduced start factor.
        if (t.localPosition().y < m_fMinY) {
            SetLocalY(t, m_fMaxY);
            speed = RandomStripeSpeed();
        }
    }
}

// The index is not checked here; callers must pass one below m_Textures.size().
void SimpleTextureAnimation::ShowFrame(size_t index) {
    if (m_Texture) m_Texture->picture(m_Textures[index]);
}

float SimpleTextureAnimation::RandomStripeSpeed() const {
    return engine::Random::Range(m_fMinStreifenSpeed, m_fMaxStreifenSpeed);
}

void SimpleTextureAnimation::Reflect(engine::Reflector& r) {
    r("m_Texture", m_Texture);
    r("m_Textures", m_Textures);
    r("m_fFPS", m_fFPS);
    r("m_fMinStreifenSpeed", m_fMinStreifenSpeed);
    r("m_fMaxStreifenSpeed", m_fMaxStreifenSpeed);
    r("m_fMinY", m_fMinY);
    r("m_fMaxY", m_fMaxY);
    r("m_Streifen", m_Streifen);
    r("m_StreifenSpeed", m_StreifenSpeed);
    r("m_bAnimate", m_bAnimate);
    r("m_fCurrentFrame", m_fCurrentFrame);
    r("m_bPing", m_bPing);
}
