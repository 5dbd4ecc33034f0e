// Placing UI rectangles (see UiRect): anchored position, edge offsets and size delta. An object
// without a UiRect is left alone and an error is logged.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class UiRect;

class UiRectHelper {
public:
    // Sets the anchored position.
    static void SetAnchoredPosition(engine::Component* component, float x, float y);
    // Sets x of the anchored position.
    static void SetAnchoredPositionX(engine::Component* component, float x);
    // Sets y of the anchored position.
    static void SetAnchoredPositionY(engine::Component* component, float y);
    // Insets from the anchors: lower-left offset (left, bottom), upper-right offset (-right, -top).
    static void SetLeftTopRightBottom(engine::SceneObject* go, float left, float top, float right, float bottom);
    static void SetLeftTopRightBottom(engine::Component* component, float left, float top, float right, float bottom);
    // Lower-left x to `left`, upper-right x to -`right`.
    static void SetLeftRight(engine::Component* component, float left, float right);
    // Upper-right y to -`top`, lower-left y to `bottom`.
    static void SetTopBottom(engine::Component* component, float top, float bottom);
    // Upper-right y to -`top`.
    static void SetTop(engine::Component* component, float top);
    // Lower-left y to `bottom`.
    static void SetBottom(engine::Component* component, float bottom);
    // Sets the width of the size delta.
    static void SetSizeDeltaWidth(engine::Component* component, float width);
    // Sets the height of the size delta.
    static void SetSizeDeltaHeight(engine::Component* component, float height);

private:
    static UiRect* Need(const engine::SceneObject* go, const char* operation);
    static UiRect* Need(const engine::Component* component, const char* operation);
    static void SetEdges(UiRect* rect, float left, float top, float right, float bottom);
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
