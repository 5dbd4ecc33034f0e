/*
 * Turns the items a widget draws into sortable entries. The constructor fixes the final alpha that
 * widgetColor and Tint apply; Add filters by the clip rect, stamps the item and appends it to the
 * caller's list.
 */
#include "platform/toolkit/DrawContext.h"

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

namespace {

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

DrawContext::DrawContext(const UiRoot& root, const ObjectFrame& frame, const Widget& widget,
                         std::vector<Keyed>& sink)
    : root_(root), frame_(frame), widget_(widget), sink_(sink),
      finalAlpha_(widget.alpha() * frame.inheritedAlpha) {}

engine::Color DrawContext::widgetColor() const {
    engine::Color c = widget_.color();
    c.a = finalAlpha_;
    return c;
}

engine::Color DrawContext::Tint(engine::Color c) const {
    c.a *= finalAlpha_;
    return c;
}

void DrawContext::Add(DrawItem item) {
    if (frame_.clip) {
        if (frame_.clip->width <= 0 || frame_.clip->height <= 0) return;
        // Only quads are tested by their rect; text runs go on with the clip attached. Rects that
        // merely touch count as overlapping.
        if (item.kind == DrawItem::Kind::Quad && !Overlaps(*frame_.clip, item.rect)) return;
        item.clip = frame_.clip;
    }
    item.widget = &widget_;
    item.objectPath = widget_.gameObject()->Path();
    item.depth = widget_.depth();
    // The list's size rises with each item added, across widgets too, so it can settle equal keys.
    int sequence = static_cast<int>(sink_.size());
    sink_.push_back({UiWalker::KeyOf(frame_, widget_), sequence, std::move(item)});
}

}  // namespace toolkit
