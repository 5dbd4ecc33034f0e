/*
 * Converts between the stored position, size delta and pivot and the two corners. Each offset
 * setter works out the opposite corner before SetCorners overwrites the fields.
 */
#include "utility/UiRect.h"

ENGINE_REGISTER_COMPONENT(BrisvaldDigital::Tessarin::Plimsy::Helpers::UiRect);

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

engine::Vector2 UiRect::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

engine::Vector2 UiRect::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void UiRect::offsetMin(engine::Vector2 value) { SetCorners(value, offsetMax()); }

void UiRect::offsetMax(engine::Vector2 value) { SetCorners(offsetMin(), value); }

void UiRect::SetCorners(engine::Vector2 lowerLeft, engine::Vector2 upperRight) {
    sizeDelta = upperRight - lowerLeft;
    // Needs the size set just above: corners (10, 40) and (-30, -20) with pivot (0.5, 0.5) give
    // size (-40, -60) and position (-10, 10).
    anchoredPosition = {lowerLeft.x + sizeDelta.x * pivot.x, lowerLeft.y + sizeDelta.y * pivot.y};
}

void UiRect::Reflect(engine::Reflector& r) {
    r("anchoredPosition", anchoredPosition);
    r("sizeDelta", sizeDelta);
    r("pivot", pivot);
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
