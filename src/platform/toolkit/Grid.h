// Lays out its children in cells on Reposition: from its own origin to the right and down, a
// cell of cellWidth x cellHeight virtual pixels each, `maxPerLine` to a row (Horizontal) or to a
// column (Vertical); 0 puts them all in one line. Inactive children are skipped when
// hideInactive is set; with `sorted` the children go in order of their names.
#pragma once

#include "platform/engine/Component.h"

namespace toolkit {

enum class GridArrangement { Horizontal, Vertical };

class Grid : public engine::Component {
    ENGINE_COMPONENT(Grid)
public:
    GridArrangement arrangement = GridArrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    bool hideInactive = true;
    bool sorted = false;
    bool repositionNow = false;  // set to lay out at the end of this frame

    // Lays the children out now.
    void Reposition();

    void Start() override;
    void LateUpdate() override;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace toolkit

ENGINE_ENUM_NAMES(toolkit::GridArrangement, {toolkit::GridArrangement::Horizontal, "Horizontal"},
                  {toolkit::GridArrangement::Vertical, "Vertical"});
