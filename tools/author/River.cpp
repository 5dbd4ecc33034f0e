/*
 * Samples the river's centre line every 20 units on a 4000 x 3000 board, scales the points to the
 * measured board, and finds the sample nearest to a position by a linear search.
 */
#include "River.h"

#include <cmath>

River River::ForBoard(engine::Vector2 measuredSize) {
    constexpr float kWidth = 4000, kHeight = 3000, kStep = 20;
    const float sx = measuredSize.x / kWidth, sy = measuredSize.y / kHeight;
    River r;
    for (float x = 0; x <= kWidth; x += kStep) {
        float y = 1480 + 230 * std::sin(2 * engine::kPi * x / 3400 + 0.9f) + 70 * std::sin(2 * engine::kPi * x / 1100 + 2.0f);
        r.centre_.push_back({x * sx, y * sy});
    }
    // The width follows the vertical scale alone: a board 1500 high gives 60.
    r.width_ = 120 * sy;
    return r;
}

size_t River::Nearest(engine::Vector2 p) const {
    size_t best = 0;
    float bestDistance = INFINITY;
    for (size_t i = 0; i < centre_.size(); ++i) {
        float d = engine::Vector2::Distance(centre_[i], p);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}
