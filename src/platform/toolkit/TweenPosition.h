// Moves the object's local position, virtual pixels.
#pragma once

#include "platform/engine/Math.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {

class TweenPosition : public Tween {
    ENGINE_COMPONENT(TweenPosition)
public:
    engine::Vector3 from;
    engine::Vector3 to;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnSample(float eased) override;
};

}  // namespace toolkit
