/*
 * Blends the two colours by the eased factor and sets the whole colour, so an alpha set elsewhere
 * lasts only until the next sample.
 */
#include "platform/toolkit/TweenColor.h"

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(TweenColor);

void TweenColor::OnSample(float eased) {
    Widget* w = target ? target.get() : GetComponent<Widget>();
    if (w) w->color(engine::Color::Lerp(from, to, eased));
}

void TweenColor::Reflect(engine::Reflector& r) {
    Tween::Reflect(r);
    r("from", from);
    r("to", to);
    r("target", target);
}

}  // namespace toolkit
