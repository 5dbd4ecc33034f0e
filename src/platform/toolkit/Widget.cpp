/*
 * Works out the alpha a widget inherits and the rect it covers. finalAlpha and IsVisible climb the
 * parents up to the nearest UiRoot, multiplying one alpha per object. localRect places drawnSize
 * around the pivot, and virtualRect carries that rect into the root's space.
 */
#include "platform/toolkit/Widget.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/UiRoot.h"

namespace toolkit {

namespace {

// The widget whose alpha an object passes on to its children.
const Widget* GroupWidget(const engine::SceneObject& o) {
    // Only the first live, enabled widget counts, so a second one on the same object doesn't fade
    // the children.
    for (auto& c : o.components())
        if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->alive() && w->enabled()) return w;
    return nullptr;
}

}  // namespace

float Widget::finalAlpha() const {
    // The widget's own alpha is taken directly, as it may not be the first on its object; the
    // climb starts at the parent. Own 0.5 under 0.8 gives 0.4.
    float a = alpha();
    for (const engine::SceneObject* o = gameObject()->parent(); o; o = o->parent()) {
        if (const Widget* w = GroupWidget(*o)) a *= w->alpha();
        // Stops after the root's object has been counted, so objects above the root have no
        // effect.
        if (o->GetComponent<UiRoot>()) break;
    }
    return a;
}

engine::Vector2 Widget::pivotFraction() const { return PivotFraction(pivot_); }

engine::Vector2 PivotFraction(Pivot p) {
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

engine::Rect Widget::localRect() const {
    engine::Vector2 s = drawnSize();
    engine::Vector2 p = pivotFraction();
    // A 100 x 40 widget with pivot TopLeft, (0, 1), gets its bottom-left corner at (0, -40).
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

engine::Rect Widget::virtualRect() const {
    UiRoot* r = root();
    if (!r) return {};
    engine::Rect l = localRect();
    // All four corners are needed because a rotation can make any of them the outermost: 100 x 40
    // turned by 90 degrees has bounds of 40 x 100.
    engine::Vector2 a = r->ToVirtual(transform(), {l.x, l.y, 0});
    engine::Vector2 b = r->ToVirtual(transform(), {l.x + l.width, l.y + l.height, 0});
    engine::Vector2 c = r->ToVirtual(transform(), {l.x, l.y + l.height, 0});
    engine::Vector2 d = r->ToVirtual(transform(), {l.x + l.width, l.y, 0});
    float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

UiRoot* Widget::root() const { return UiRoot::Of(*gameObject()); }

bool Widget::IsVisible(const engine::SceneObject& object) {
    if (!object.activeInHierarchy()) return false;
    float a = 1;
    for (const engine::SceneObject* o = &object; o; o = o->parent()) {
        if (const Widget* w = GroupWidget(*o)) a *= w->alpha();
        if (o->GetComponent<UiRoot>()) break;
    }
    // Products up to 0.001 count as faded out: 0.02 under 0.04 gives 0.0008, which is not visible.
    return a > 0.001f;
}

void Widget::Reflect(engine::Reflector& r) {
    r("depth", depth_);
    r("color", color_);
    r("pivot", pivot_);
    // Width and height go through their setters, so a negative value is stored as 0.
    r.Property("width", [&] { return width_; }, [&](float v) { width(v); });
    r.Property("height", [&] { return height_; }, [&](float v) { height(v); });
}

}  // namespace toolkit
