#include "platform/toolkit/Anchor.h"

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/UiRoot.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(Anchor);

namespace {

engine::Vector2 Fraction(Pivot p) {
    switch (p) {
        case Pivot::TopLeft: return {0, 1};
        case Pivot::Top: return {0.5f, 1};
        case Pivot::TopRight: return {1, 1};
        case Pivot::Left: return {0, 0.5f};
        case Pivot::Center: return {0.5f, 0.5f};
        case Pivot::Right: return {1, 0.5f};
        case Pivot::BottomLeft: return {0, 0};
        case Pivot::Bottom: return {0.5f, 0};
        case Pivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

}  // namespace

void Anchor::Apply() {
    UiRoot* root = UiRoot::Of(*gameObject());
    engine::Transform* parent = transform().parent();
    if (!root || !parent) return;
    engine::Rect screen = root->visibleRect();
    engine::Vector2 f = Fraction(side);
    engine::Vector2 at{screen.x + screen.width * f.x + offset.x, screen.y + screen.height * f.y + offset.y};
    engine::Vector3 local = root->FromVirtual(*parent, at);
    transform().localPosition({local.x, local.y, transform().localPosition().z});
}

void Anchor::Start() { Apply(); }
void Anchor::LateUpdate() { Apply(); }

void Anchor::Reflect(engine::Reflector& r) {
    r("side", side);
    r("offset", offset);
}

}  // namespace toolkit
