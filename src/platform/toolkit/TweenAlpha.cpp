/*
 * Turns the eased factor into an alpha for the target, looked up at each sample; with no widget
 * found, the sample does nothing.
 */
#include "platform/toolkit/TweenAlpha.h"

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(TweenAlpha);

void TweenAlpha::OnSample(float eased) {
    Widget* w = target ? target.get() : GetComponent<Widget>();
    if (w) w->alpha(engine::Lerp(from, to, eased));
}

void TweenAlpha::Reflect(engine::Reflector& r) {
    Tween::Reflect(r);
    r("from", from);
    r("to", to);
    r("target", target);
}

}  // namespace toolkit
