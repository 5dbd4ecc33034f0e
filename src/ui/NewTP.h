// A one-shot flight: a copy of a location button flies from a start object to an end object (a
// NyxorLocationButton) along a curve, then fades out and destroys itself. It shows a newly
// assigned checkpoint moving into its slot. The creator sets m_v3Start and m_v3End in the frame
// in which it creates the flyer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Widget.h"
#include "ui/NyxorLocationButton.h"

class NewTP : public engine::Component {
    ENGINE_COMPONENT(NewTP)
public:
    // Seconds of fading after the arrival; the flyer lives m_fMoveTime plus this, plus one frame.
    static constexpr float kFadeSeconds = 0.5f;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    engine::Ref<engine::SceneObject> m_v3Start;  // where the flight starts: a location button
    engine::Ref<engine::SceneObject> m_v3End;    // where it ends: a NyxorLocationButton's object
    engine::Vector3 m_v3StartPos;                // the start's world position, while it exists
    engine::Vector3 m_v3StartScale;              // the start's local scale, while it exists
    // Maps the elapsed fraction of the flight (0..1) to the interpolation factor.
    std::vector<engine::AnimationClip::FloatKey> m_AnimationCurve = {{0, 0}, {1, 1}};
    float m_fMoveTime = 1.5f;                    // flight time, seconds
    float m_fCurrTime = 0;                       // seconds since the first frame
    std::vector<engine::Ref<toolkit::Widget>> m_Widgets;  // the flyer's widgets, from the first frame
    engine::Ref<NyxorLocationButton> m_LocatioButton;     // the button on m_v3End
    int32_t m_iWaypoint = 0;                     // what the end button showed
    bool m_bReached = false;
    bool m_bAnimate = false;

private:
    void Fly();
    void Arrive();
};
