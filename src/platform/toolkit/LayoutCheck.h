// Finds what a player would see as a layout fault in a frame's draw list: two boxes (sliced
// sprites: cards, bars, badges, frames) that overlap without one holding the other, and a line of
// text that a quad half covers or cuts through (a text lies wholly on a quad or clear of it).
// Quads and texts are taken where they are drawn: inside their clip and the visible screen, and
// only when they can be seen (alpha above a trace).
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/DrawList.h"

namespace toolkit {

class LayoutCheck {
public:
    // Overlaps up to this much (virtual pixels) are taken as touching.
    static constexpr float kTolerance = 1.5f;

    // Each fault as a sentence naming both objects' paths and the overlap; empty when there is
    // none. `lists` are the frame's draw lists (one per UI root), checked each on its own.
    static std::vector<std::string> Find(const std::vector<DrawList>& lists);
    static std::vector<std::string> Find(const DrawList& list);
};

}  // namespace toolkit
