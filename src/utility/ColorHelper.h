// Colours from bytes, greys and alpha changes.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class ColorHelper {
public:
    // A colour from three bytes (0 to 255, each divided by 255) and an alpha from 0 to 1.
    static engine::Color CreateColor(uint8_t red, uint8_t green, uint8_t blue, float alpha = 1.0f);
    // A grey with all three channels `gray` (0 to 255).
    static engine::Color CreateGray(uint8_t gray, float alpha = 1.0f);
    // White with the given alpha.
    static engine::Color CreateWhite(float alpha = 1.0f);
    // The same colour with a new alpha.
    static engine::Color ChangeAlpha(engine::Color color, float alpha);
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
