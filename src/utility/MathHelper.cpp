/*
 * Rounds to multiples by dividing, rounding the quotient to an integer and multiplying back, so
 * `multiple` must not be 0.
 */
#include "utility/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Log.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

// Floor goes toward minus infinity, not toward zero: -7 with multiple 5 gives -1.4, then -2, then
// -10.
float MathHelper::FloorToMultiple(float value, float multiple) { return std::floor(value / multiple) * multiple; }

float MathHelper::CeilToMultiple(float value, float multiple) { return std::ceil(value / multiple) * multiple; }

float MathHelper::RoundToMultiple(float value, float multiple) { return RoundHalfToEven(value / multiple) * multiple; }

engine::Vector3 MathHelper::RoundVector3ToMultiple(engine::Vector3 vector, float multiple) {
    return {RoundToMultiple(vector.x, multiple), RoundToMultiple(vector.y, multiple), RoundToMultiple(vector.z, multiple)};
}

engine::Vector3 MathHelper::CeilVectorToInt(engine::Vector3 vector) {
    return {std::ceil(vector.x), std::ceil(vector.y), std::ceil(vector.z)};
}

float MathHelper::GetMedian(std::span<const float> floatArray) {
    if (floatArray.empty()) {
        engine::Log::Error("GetMedian: the array is empty; 0 is returned.");
        return 0;
    }
    // Sorts a copy because the span is a read-only view of the caller's data.
    std::vector<float> sorted(floatArray.begin(), floatArray.end());
    // Not-a-number sorts last, so that the order stays strict and the sort stays in bounds.
    std::sort(sorted.begin(), sorted.end(),
              [](float a, float b) { return std::isnan(b) ? !std::isnan(a) : a < b; });
    std::size_t mid = sorted.size() / 2;
    if (sorted.size() % 2 == 1) return sorted[mid];
    // For {4, 1, 3, 2} the sorted copy is 1, 2, 3, 4 and mid is 2, so items 1 and 2 give 2.5.
    return (sorted[mid - 1] + sorted[mid]) / 2;
}

float MathHelper::RoundHalfToEven(float value) {
    float below = std::floor(value);
    float rest = value - below;
    if (rest < 0.5f) return below;
    if (rest > 0.5f) return below + 1;
    // Handles exact halves, negative ones too: -2.5 has below -3, which is odd, so the result is
    // -2.
    return std::fmod(below, 2.0f) == 0 ? below : below + 1;
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
