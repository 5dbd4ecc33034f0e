/*
 * Resolves the receiver at the moment of sending, falling back to the sender's own object, and
 * does nothing when no method is named.
 */
#include "platform/toolkit/MessageTarget.h"

#include "platform/engine/SceneObject.h"

namespace toolkit {

void MessageTarget::Send(const engine::Component& sender) const {
    if (method.empty()) return;
    engine::SceneObject* receiver = target ? target.get() : sender.gameObject();
    if (receiver) receiver->SendMessage(method, argument);
}

void MessageTarget::Reflect(engine::Reflector& r) {
    r("target", target);
    r("method", method);
    r("argument", argument);
}

}  // namespace toolkit
