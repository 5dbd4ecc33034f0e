// Fitting a picture into a square box without changing its aspect ratio.
#pragma once

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class TextureHelper {
public:
    // A width and height in pixels.
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    // The size of a `width` x `height` picture scaled so that its longer side is `maxSize`; the
    // shorter side is rounded to the nearest integer, halfway to the even one.
    static Size CalculateScaledSizeWithSameAspectRatio(int width, int height, int maxSize);
    // The same for any texture that tells its width() and height().
    template <class Texture>
    static Size CalculateScaledSizeWithSameAspectRatio(const Texture& texture, int maxSize) {
        return CalculateScaledSizeWithSameAspectRatio(texture.width(), texture.height(), maxSize);
    }
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
