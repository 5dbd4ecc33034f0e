// The base of everything the toolkit draws: depth, colour with alpha, pivot and size in virtual
// pixels. A widget's position is its transform's local position relative to its parent, in
// virtual pixels below a UiRoot. Alpha is inherited: a widget is drawn with its own alpha times
// the alpha of the first enabled widget on each object above it.
#pragma once

#include <string>

#include "platform/engine/AlphaTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ViewChanges.h"

namespace toolkit {

class DrawContext;
class UiRoot;

// Which point of the widget's rect sits at its transform's position.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where a pivot sits in a box, as fractions of its width and height from the bottom-left corner.
engine::Vector2 PivotFraction(Pivot p);

class Widget : public engine::Component, public engine::AlphaTarget {
public:
    // Draw order among the widgets of one panel: higher depths are drawn later, on top.
    int depth() const { return depth_; }
    void depth(int d) { engine::ViewChanges::Set(depth_, d); }
    // The tint, with the widget's own alpha in `a`.
    engine::Color color() const { return color_; }
    void color(engine::Color c) { engine::ViewChanges::Set(color_, c); }
    // The widget's own alpha (its colour's a), 0..1.
    float alpha() const { return color_.a; }
    void alpha(float a) { engine::ViewChanges::Set(color_.a, engine::Clamp01(a)); }
    // Its own alpha times the alpha of every enabled widget above it.
    float finalAlpha() const;
    Pivot pivot() const { return pivot_; }
    void pivot(Pivot p) { engine::ViewChanges::Set(pivot_, p); }
    // The pivot as fractions of the size: (0, 0) bottom-left, (1, 1) top-right.
    engine::Vector2 pivotFraction() const;
    // The size set on the widget, in virtual pixels (labels report their printed size instead).
    float width() const { return width_; }
    float height() const { return height_; }
    void width(float w) { engine::ViewChanges::Set(width_, w < 0 ? 0 : w); }
    void height(float h) { engine::ViewChanges::Set(height_, h < 0 ? 0 : h); }
    void size(engine::Vector2 s) { width(s.x); height(s.y); }
    // The size the widget takes on screen, in its own units.
    virtual engine::Vector2 drawnSize() const { return {width_, height_}; }
    // Its rect in its own local space, placed by the pivot.
    engine::Rect localRect() const;
    // Its rect in virtual pixels of its root (the bounds when it is rotated); empty without a root.
    engine::Rect virtualRect() const;
    // The root it lies below, or null.
    UiRoot* root() const;
    // Sets the size to the natural size of what it shows (a sprite's or picture's pixels).
    virtual void MakePixelPerfect() {}

    // Engine animations fade widgets through this.
    void SetAnimatedAlpha(float a) override { alpha(a); }

    // True when the object is active and not faded out: the alphas of its own and its parents'
    // first widgets multiply to more than 0.
    static bool IsVisible(const engine::SceneObject& object);

    void Reflect(engine::Reflector& r) override;

protected:
    friend class DrawListBuilder;
    // Adds this widget's quads and text runs for this frame.
    virtual void AddDrawItems(DrawContext& context) const {}

private:
    int depth_ = 0;
    engine::Color color_ = engine::Color::white();
    Pivot pivot_ = Pivot::Center;
    float width_ = 100;
    float height_ = 100;
};

}  // namespace toolkit

ENGINE_ENUM_NAMES(toolkit::Pivot, {toolkit::Pivot::TopLeft, "TopLeft"}, {toolkit::Pivot::Top, "Top"},
                  {toolkit::Pivot::TopRight, "TopRight"}, {toolkit::Pivot::Left, "Left"},
                  {toolkit::Pivot::Center, "Center"}, {toolkit::Pivot::Right, "Right"},
                  {toolkit::Pivot::BottomLeft, "BottomLeft"}, {toolkit::Pivot::Bottom, "Bottom"},
                  {toolkit::Pivot::BottomRight, "BottomRight"});
