// The river of the shipped city, as the board generator (tools/board/gen_board.py) lays it out:
// the centre line y(x) = 1480 + 230 sin(2 pi x / 3400 + 0.9) + 70 sin(2 pi x / 1100 + 2.0) across a
// 4000 x 3000 board, 120 units wide. The generator keeps locations and streets clear of it, so the
// two must change together.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

class River {
public:
    // The river fitted to a board of that measured size (it is scaled with the board).
    static River ForBoard(engine::Vector2 measuredSize);

    // Points of the centre line from the left edge to the right, in board coordinates.
    const std::vector<engine::Vector2>& centre() const { return centre_; }
    // Width of the water in board units.
    float width() const { return width_; }
    // The index of the centre point nearest to `p`.
    size_t Nearest(engine::Vector2 p) const;

private:
    std::vector<engine::Vector2> centre_;
    float width_ = 0;
};
