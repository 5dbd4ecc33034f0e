/*
 * Builds engine colours with float channels; bytes are divided by 255, so 51 becomes 0.2, while
 * alpha is passed on unscaled and unclamped.
 */
#include "utility/ColorHelper.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

engine::Color ColorHelper::CreateColor(uint8_t red, uint8_t green, uint8_t blue, float alpha) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha};
}

engine::Color ColorHelper::CreateGray(uint8_t gray, float alpha) { return CreateColor(gray, gray, gray, alpha); }

engine::Color ColorHelper::CreateWhite(float alpha) { return {1, 1, 1, alpha}; }

// Works on a by-value copy, so the caller's colour keeps its alpha.
engine::Color ColorHelper::ChangeAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
