/*
 * Sets the object's local scale, axis by axis, from the eased factor, which also scales everything
 * below it.
 */
#include "platform/toolkit/TweenScale.h"

#include "platform/engine/Transform.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(TweenScale);

void TweenScale::OnSample(float eased) { transform().localScale(engine::Vector3::Lerp(from, to, eased)); }

void TweenScale::Reflect(engine::Reflector& r) {
    Tween::Reflect(r);
    r("from", from);
    r("to", to);
}

}  // namespace toolkit
