// The wood of the table the board lies on, made in code: dark walnut planks (the ink of the
// paper warmed with a little of the lamp colour) with grain along them, a seamless tile of
// `size` x `size` pixels that repeats in both directions. The same pixels on every platform.
#pragma once

#include "frontend/gl/Image.h"

namespace frontend::gl {

class TablePicture {
public:
    // Planks per tile across (their length runs along x).
    static constexpr int kPlanks = 4;
    // World units one tile covers on the table.
    static constexpr float kTileUnits = 24;

    static Image Make(int size = 256);
};

}  // namespace frontend::gl
