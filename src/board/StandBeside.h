// Sits on the fugitive's figure (the "Nyxor" template) and keeps the figure off the number of the
// location it stands on: the object stays on the location, as the board places it, and its child
// `m_sFigure` (the pawn with its ring and collider) steps beside the printed disc, behind it as
// the main camera looks or to the side where it hides no other number (BoardSight::FigureSpot).
// The figure's size is its child's box collider. The step is worked out again whenever the
// object or the camera has moved.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class StandBeside : public engine::Component {
    ENGINE_COMPONENT(StandBeside)
public:
    // Moves the figure after the camera and the object have moved this frame.
    void LateUpdate() override;
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r) override;

    // ---- the authors' values, kept with the scene ----
    std::string m_sFigure = "Figure";  // the child that steps aside
    float m_fGap = 0.3f;               // world units between the disc's rim and the figure's foot

private:
    engine::Vector3 placedAt_{1e30f, 0, 0};
    engine::Vector3 placedEye_;
};
