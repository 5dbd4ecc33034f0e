/*
 * Finds an object's UiRect and changes its placement. The public setters all start with Need,
 * which returns the rectangle or logs an error and returns null, and on null they change nothing.
 * Edge setters go through the offsets, so size delta and anchored position are reworked together.
 * The anchored-position and size-delta setters write their field directly, so a new size grows or
 * shrinks the rectangle around its pivot.
 */
#include "utility/UiRectHelper.h"

#include <string>

#include "platform/engine/Log.h"
#include "utility/UiRect.h"
#include "utility/UiRectExtensionMethods.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

using ExtensionMethods::UiRectExtensionMethods;

// `operation` is the public method's name, put into the message so that the log tells which call
// failed. The message also separates a missing object from one that lacks a UiRect.
UiRect* UiRectHelper::Need(const engine::SceneObject* go, const char* operation) {
    UiRect* rect = UiRectExtensionMethods::GetUiRect(go);
    if (!rect)
        engine::Log::Error(std::string("UiRectHelper::") + operation + ": " +
                               (go && go->alive() ? "\"" + go->name() + "\" has no UiRect; add one to lay it out."
                                                  : std::string("the object is missing.")),
                           go);
    return rect;
}

// A null or dead component is passed on as a null object and so reported as missing.
UiRect* UiRectHelper::Need(const engine::Component* component, const char* operation) {
    return Need(component && component->alive() ? component->gameObject() : nullptr, operation);
}

void UiRectHelper::SetAnchoredPosition(engine::Component* component, float x, float y) {
    if (UiRect* rect = Need(component, "SetAnchoredPosition")) rect->anchoredPosition = {x, y};
}

void UiRectHelper::SetAnchoredPositionX(engine::Component* component, float x) {
    if (UiRect* rect = Need(component, "SetAnchoredPositionX")) rect->anchoredPosition.x = x;
}

void UiRectHelper::SetAnchoredPositionY(engine::Component* component, float y) {
    if (UiRect* rect = Need(component, "SetAnchoredPositionY")) rect->anchoredPosition.y = y;
}

void UiRectHelper::SetLeftTopRightBottom(engine::SceneObject* go, float left, float top, float right, float bottom) {
    SetEdges(Need(go, "SetLeftTopRightBottom"), left, top, right, bottom);
}

void UiRectHelper::SetLeftTopRightBottom(engine::Component* component, float left, float top, float right,
                                         float bottom) {
    SetEdges(Need(component, "SetLeftTopRightBottom"), left, top, right, bottom);
}

// Insets count inward, so right and top are negated: left 10, top 20, right 30, bottom 40 give the
// corners (10, 40) and (-30, -20). Each call keeps the other corner, so together they fix all four
// edges.
void UiRectHelper::SetEdges(UiRect* rect, float left, float top, float right, float bottom) {
    if (!rect) return;
    rect->offsetMin({left, bottom});
    rect->offsetMax({-right, -top});
}

void UiRectHelper::SetLeftRight(engine::Component* component, float left, float right) {
    UiRect* rect = Need(component, "SetLeftRight");
    if (!rect) return;
    // Each y is read back from the current offset, so the top and bottom edges stay put.
    rect->offsetMin({left, rect->offsetMin().y});
    rect->offsetMax({-right, rect->offsetMax().y});
}

void UiRectHelper::SetTopBottom(engine::Component* component, float top, float bottom) {
    UiRect* rect = Need(component, "SetTopBottom");
    if (!rect) return;
    rect->offsetMax({rect->offsetMax().x, -top});
    rect->offsetMin({rect->offsetMin().x, bottom});
}

void UiRectHelper::SetTop(engine::Component* component, float top) {
    if (UiRect* rect = Need(component, "SetTop")) rect->offsetMax({rect->offsetMax().x, -top});
}

void UiRectHelper::SetBottom(engine::Component* component, float bottom) {
    if (UiRect* rect = Need(component, "SetBottom")) rect->offsetMin({rect->offsetMin().x, bottom});
}

void UiRectHelper::SetSizeDeltaWidth(engine::Component* component, float width) {
    if (UiRect* rect = Need(component, "SetSizeDeltaWidth")) rect->sizeDelta.x = width;
}

void UiRectHelper::SetSizeDeltaHeight(engine::Component* component, float height) {
    if (UiRect* rect = Need(component, "SetSizeDeltaHeight")) rect->sizeDelta.y = height;
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
