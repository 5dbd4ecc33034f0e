// The simulated tracking's one judgement: whether some part of a board lies in the main
// camera's view, between its clip planes.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace tracking::simulated {

// True when some part of the rectangle of `size` in `board`'s local x-z plane, centred on its
// origin, lies on screen in the main camera's view.
bool BoardInView(const engine::Transform& board, engine::Vector2 size);

}  // namespace tracking::simulated
