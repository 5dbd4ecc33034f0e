#include "utility/TextureHelper.h"

#include "utility/MathHelper.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

TextureHelper::Size TextureHelper::CalculateScaledSizeWithSameAspectRatio(int width, int height, int maxSize) {
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    if (width > height) {
        // A picture without height stays without height rather than dividing by zero.
        int scaled = height == 0 ? 0 : static_cast<int>(MathHelper::RoundHalfToEven(maxSize / (w / h)));
        return {maxSize, scaled};
    }
    if (height > width) return {static_cast<int>(MathHelper::RoundHalfToEven(w / h * maxSize)), maxSize};
    return {maxSize, maxSize};
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
