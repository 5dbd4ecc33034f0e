/*
 * Moves the flyer and holds back the end button's state while it is in the air. Start copies that
 * state and blanks the button, so both ends must be set before it runs. Update then calls Fly
 * until m_fCurrTime reaches m_fMoveTime, and Arrive after that, which gives the state back and
 * fades the widgets. Both ends are read through references tested for null, since either may
 * vanish in mid-flight.
 */
#include "ui/NewTP.h"

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(NewTP);

void NewTP::Start() {
    m_LocatioButton = m_v3End ? m_v3End->GetComponent<NyxorLocationButton>() : nullptr;
    if (NyxorLocationButton* end = m_LocatioButton.get()) {
        // Copied before the end button is blanked below, which overwrites these same fields.
        m_iWaypoint = end->m_iWayPoint;
        m_bReached = end->m_bReached;
        m_bAnimate = end->m_bAnimate;
    } else {
        engine::Log::Error("NewTP: its end object has no NyxorLocationButton; set m_v3End when creating the flyer.", this);
    }
    // The flyer stands in for the start button, which is no longer drawn.
    if (m_v3Start)
        for (toolkit::Widget* w : m_v3Start->GetComponentsInChildren<toolkit::Widget>(engine::Inactive::Include))
            w->enabled(false);
    if (auto* own = GetComponent<NyxorLocationButton>()) own->Set(m_iWaypoint, false, false, false);
    // The -1 marks the slot as waiting; Arrive restores the button only while it still finds this
    // value.
    if (NyxorLocationButton* end = m_LocatioButton.get()) end->Set(-1, false, false, false);
    m_Widgets.clear();
    for (toolkit::Widget* w : gameObject()->GetComponentsInChildren<toolkit::Widget>(engine::Inactive::Include))
        m_Widgets.emplace_back(w);
}

void NewTP::Update() {
    // When start and end are the same object nothing moves, but the time still runs and the fade
    // follows.
    if (m_v3Start != m_v3End && m_fCurrTime < m_fMoveTime) Fly();
    if (m_fCurrTime >= m_fMoveTime) Arrive();
    m_fCurrTime += engine::Time::deltaTime();
    engine::FrameLoop::WakeWithin(0);  // it moves or fades every frame while it lives
}

void NewTP::Fly() {
    // Update calls this only while m_fCurrTime is below m_fMoveTime, so counting from 0 the
    // divisor is above zero. The clamp keeps a curve that overshoots from carrying the flyer
    // beyond either end.
    float f = engine::Clamp01(engine::AnimationClip::Sample(m_AnimationCurve, m_fCurrTime / m_fMoveTime));
    // A start destroyed during the flight leaves its last position and scale to start from.
    if (engine::SceneObject* start = m_v3Start.get()) {
        m_v3StartPos = start->transform().position();
        m_v3StartScale = start->transform().localScale();
    }
    // Read anew each frame, so the flyer follows an end that moves.
    engine::SceneObject* end = m_v3End.get();
    if (!end) return;
    transform().position(engine::Vector3::Lerp(m_v3StartPos, end->transform().position(), f));
    transform().localScale(engine::Vector3::Lerp(m_v3StartScale, end->transform().localScale(), f));
}

void NewTP::Arrive() {
    NyxorLocationButton* end = m_LocatioButton.get();
    // A button given another location during the flight no longer holds -1 and keeps the new one.
    if (end && end->m_iWayPoint == -1) end->Set(m_iWaypoint, m_bReached, m_bAnimate, false);
    // The divisor is the whole lifetime: with a 1.5 s flight, alpha is 1 - 1.5/2 = 0.25 on arrival
    // and reaches 0 at 2 s.
    float alpha = 1 - m_fCurrTime / (m_fMoveTime + kFadeSeconds);
    for (auto& ref : m_Widgets)
        if (toolkit::Widget* w = ref.get()) w->alpha(alpha);
    if (m_fCurrTime > m_fMoveTime + kFadeSeconds) engine::Destroy(gameObject());
}

void NewTP::Reflect(engine::Reflector& r) {
    r("m_v3Start", m_v3Start);
    r("m_v3End", m_v3End);
    r("m_v3StartPos", m_v3StartPos);
    r("m_v3StartScale", m_v3StartScale);
    r("m_AnimationCurve", m_AnimationCurve);
    r("m_fMoveTime", m_fMoveTime);
    r("m_fCurrTime", m_fCurrTime);
    r("m_Widgets", m_Widgets);
    r("m_LocatioButton", m_LocatioButton);
    r("m_iWaypoint", m_iWaypoint);
    r("m_bReached", m_bReached);
    r("m_bAnimate", m_bAnimate);
}
