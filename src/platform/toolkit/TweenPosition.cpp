/*
 * Sets all three coordinates from the eased factor, so a position set elsewhere lasts only until
 * the next sample.
 */
#include "platform/toolkit/TweenPosition.h"

#include "platform/engine/Transform.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(TweenPosition);

void TweenPosition::OnSample(float eased) { transform().localPosition(engine::Vector3::Lerp(from, to, eased)); }

void TweenPosition::Reflect(engine::Reflector& r) {
    Tween::Reflect(r);
    r("from", from);
    r("to", to);
}

}  // namespace toolkit
