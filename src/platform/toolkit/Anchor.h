// Keeps its object at a point of the visible screen (an edge, a corner or the centre) plus an
// offset in virtual pixels, so that it follows the window's edges when the window is resized.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

class Anchor : public engine::Component {
    ENGINE_COMPONENT(Anchor)
public:
    Pivot side = Pivot::Center;  // which point of the visible screen
    engine::Vector2 offset;

    // Puts the object at its point now.
    void Apply();

    void Start() override;
    void LateUpdate() override;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace toolkit
