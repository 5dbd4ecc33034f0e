// Scales the object between two local scales.
#pragma once

#include "platform/engine/Math.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {

class TweenScale : public Tween {
    ENGINE_COMPONENT(TweenScale)
public:
    engine::Vector3 from = engine::Vector3::one();
    engine::Vector3 to = engine::Vector3::one();

    void Reflect(engine::Reflector& r) override;

protected:
    void OnSample(float eased) override;
};

}  // namespace toolkit
