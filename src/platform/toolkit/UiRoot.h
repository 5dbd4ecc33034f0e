// The root of a UI: its scene object's local space is the virtual screen, 1280 x 720 virtual
// pixels with the origin at the centre, x right and y up. Every widget below it is laid out in
// those units, and the root maps them to the window.
//
// Scaling is uniform. FitAll (the default) keeps the whole 1280 x 720 layout visible: on a wider
// window the sides show more than 1280 virtual pixels, on a taller one the top and bottom show
// more than 720 (letterboxing is the background showing there). FitHeight always maps 720
// virtual pixels to the window's height, so a narrower window cuts the sides off.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/toolkit/DrawList.h"

namespace toolkit {

enum class ScaleMode { FitAll, FitHeight };

class UiRoot : public engine::Component {
    ENGINE_COMPONENT(UiRoot)
public:
    static constexpr float kVirtualWidth = 1280;
    static constexpr float kVirtualHeight = 720;

    // The first active root of the scene, or null.
    static UiRoot* Find();
    // Every active root of the scene, in tree order.
    static std::vector<UiRoot*> All();
    // The root that `object` lies below (or on), or null.
    static UiRoot* Of(const engine::SceneObject& object);

    // Screen pixels per virtual pixel for the current screen size.
    float scale() const;
    // The screen pixel (origin bottom-left) where the virtual origin lies: the screen's centre.
    engine::Vector2 screenOrigin() const;
    // The virtual rect that the screen shows (at least the whole layout in FitAll).
    engine::Rect visibleRect() const;
    // A screen pixel (origin bottom-left, as engine::Input gives it) in virtual pixels.
    engine::Vector2 ScreenToVirtual(engine::Vector2 screen) const;
    // A virtual point in screen pixels (origin bottom-left).
    engine::Vector2 VirtualToScreen(engine::Vector2 point) const;
    // A point in the local space of `t` (a transform below this root) in virtual pixels.
    engine::Vector2 ToVirtual(const engine::Transform& t, engine::Vector3 local) const;
    // A virtual point in the local space of `t`.
    engine::Vector3 FromVirtual(const engine::Transform& t, engine::Vector2 point) const;

    // This frame's drawing of every active widget below this root, back to front.
    DrawList BuildDrawList() const;

    ScaleMode scaleMode = ScaleMode::FitAll;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace toolkit

ENGINE_ENUM_NAMES(toolkit::ScaleMode, {toolkit::ScaleMode::FitAll, "FitAll"},
                  {toolkit::ScaleMode::FitHeight, "FitHeight"});
