/*
 * Takes a point of the root's visible rect, converts it to the parent's local space and writes it
 * as the local position, at start and in each LateUpdate.
 */
#include "platform/toolkit/Anchor.h"

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/UiRoot.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(Anchor);

void Anchor::Apply() {
    UiRoot* root = UiRoot::Of(*gameObject());
    engine::Transform* parent = transform().parent();
    if (!root || !parent) return;
    engine::Rect screen = root->visibleRect();
    engine::Vector2 f = PivotFraction(side);
    // With x = -400, width 800, fraction 1 and offset -10, the point lies at 390.
    engine::Vector2 at{screen.x + screen.width * f.x + offset.x, screen.y + screen.height * f.y + offset.y};
    engine::Vector3 local = root->FromVirtual(*parent, at);
    // Depth is kept.
    transform().localPosition({local.x, local.y, transform().localPosition().z});
}

void Anchor::Start() { Apply(); }
void Anchor::LateUpdate() { Apply(); }

void Anchor::Reflect(engine::Reflector& r) {
    r("side", side);
    r("offset", offset);
}

}  // namespace toolkit
