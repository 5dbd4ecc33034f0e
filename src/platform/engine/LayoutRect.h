// Rectangles of the screen layout (1280 x 720 virtual pixels) as the UI places things: from
// corners given in layout pixels from the top-left (y down, as authors write them in scene files)
// to the UI's units (from the layout's middle, y up), and cut to what the screen shows.
#pragma once

#include <algorithm>

#include "platform/engine/Math.h"

namespace engine {

// The rectangle between `topLeft` and `bottomRight` (pixels from the top-left of a `layout`-sized
// layout, y down) in the UI's units: from the layout's middle, y up. `inset` pixels come off
// every side.
constexpr Rect LayoutRect(Vector2 topLeft, Vector2 bottomRight, float inset = 0, Vector2 layout = {1280, 720}) {
    return {topLeft.x + inset - layout.x / 2, layout.y / 2 - bottomRight.y + inset,
            bottomRight.x - topLeft.x - 2 * inset, bottomRight.y - topLeft.y - 2 * inset};
}

// The part of `r` inside `bounds`; where they do not meet, a rectangle of no width (or height)
// at the nearest edge of `bounds`.
constexpr Rect Within(const Rect& r, const Rect& bounds) {
    const float left = std::max(r.x, bounds.x), right = std::min(r.x + r.width, bounds.x + bounds.width);
    const float bottom = std::max(r.y, bounds.y), top = std::min(r.y + r.height, bounds.y + bounds.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace engine
