/*
 * Works out the tap box in local space, from its own size or from the widget beside it, and maps
 * it to the virtual pixels of its UiRoot.
 */
#include "platform/toolkit/TapArea.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(TapArea);

engine::Rect TapArea::localRect() const {
    // Both sides must be 0 to follow the widget; (0, 50) stays a box without width. The centre
    // then acts as an offset.
    if (size_.x <= 0 && size_.y <= 0) {
        if (auto* w = GetComponent<Widget>()) {
            engine::Rect r = w->localRect();
            return {r.x + centre_.x, r.y + centre_.y, r.width, r.height};
        }
    }
    return {centre_.x - size_.x / 2, centre_.y - size_.y / 2, size_.x, size_.y};
}

engine::Rect TapArea::virtualRect() const {
    UiRoot* root = UiRoot::Of(*gameObject());
    if (!root) return {};
    engine::Rect l = localRect();
    // Two opposite corners are mapped; min and abs keep the size positive when the object is
    // mirrored.
    engine::Vector2 a = root->ToVirtual(transform(), {l.x, l.y, 0});
    engine::Vector2 b = root->ToVirtual(transform(), {l.x + l.width, l.y + l.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void TapArea::Reflect(engine::Reflector& r) {
    r("centre", centre_);
    // Goes through the setter, so negative sizes become 0.
    r.Property("size", [&] { return size_; }, [&](engine::Vector2 v) { size(v); });
}

}  // namespace toolkit
