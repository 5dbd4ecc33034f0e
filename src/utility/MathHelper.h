// Rounding to multiples, rounding vectors, and medians.
#pragma once

#include <span>

#include "platform/engine/Math.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class MathHelper {
public:
    // The multiple of `multiple` at or below `value`.
    static float FloorToMultiple(float value, float multiple);
    // The multiple of `multiple` at or above `value`.
    static float CeilToMultiple(float value, float multiple);
    // The nearest multiple of `multiple`; exactly halfway goes to the even multiple
    // (2.5 m gives 2 m, 3.5 m gives 4 m).
    static float RoundToMultiple(float value, float multiple);
    // RoundToMultiple of each component.
    static engine::Vector3 RoundVector3ToMultiple(engine::Vector3 vector, float multiple);
    // Each component rounded up to an integer.
    static engine::Vector3 CeilVectorToInt(engine::Vector3 vector);
    // The middle value of a sorted copy; the mean of the two middle values for an even count.
    // An empty array logs an error and gives 0.
    static float GetMedian(std::span<const float> floatArray);
    // `value` rounded to the nearest integer, halfway to the even one.
    static float RoundHalfToEven(float value);
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
