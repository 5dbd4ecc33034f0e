/*
 * Derives the clip window from its centre and size, in local space and, through two opposite
 * corners, in the root's virtual pixels.
 */
#include "platform/toolkit/ClipPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/toolkit/UiRoot.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(ClipPanel);

engine::Rect ClipPanel::localClipRect() const {
    return {clipCentre_.x - clipSize_.x / 2, clipCentre_.y - clipSize_.y / 2, clipSize_.x, clipSize_.y};
}

engine::Rect ClipPanel::virtualClipRect() const {
    UiRoot* r = root();
    if (!r) return {};
    engine::Rect l = localClipRect();
    engine::Vector2 a = r->ToVirtual(transform(), {l.x, l.y, 0});
    engine::Vector2 b = r->ToVirtual(transform(), {l.x + l.width, l.y + l.height, 0});
    // A mirrored panel swaps the corners, so the smaller coordinate becomes the origin and the
    // size stays non-negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void ClipPanel::Reflect(engine::Reflector& r) {
    Panel::Reflect(r);
    r("clipCentre", clipCentre_);
    // Goes through the setter, which raises negative sizes to 0.
    r.Property("clipSize", [&] { return clipSize_; }, [&](engine::Vector2 v) { clipSize(v); });
}

}  // namespace toolkit
