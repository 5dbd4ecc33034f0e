/*
 * Lays out the children of its object in rows and columns by setting their local positions,
 * leaving z alone. Start does this once; later LateUpdate repeats it when repositionNow is set,
 * and Reposition clears that flag.
 */
#include "platform/toolkit/Grid.h"

#include <algorithm>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(Grid);

void Grid::Reposition() {
    std::vector<engine::SceneObject*> cells;
    for (auto& c : gameObject()->children())
        if (!hideInactive || c->activeSelf()) cells.push_back(c.get());
    // The stable sort keeps children with equal names in their existing order.
    if (sorted)
        std::stable_sort(cells.begin(), cells.end(),
                         [](engine::SceneObject* a, engine::SceneObject* b) { return a->name() < b->name(); });
    for (size_t i = 0; i < cells.size(); ++i) {
        int n = static_cast<int>(i);
        // With maxPerLine 3, index 7 gives along 1 and across 2: column 1, row 2 when horizontal.
        int along = maxPerLine > 0 ? n % maxPerLine : n;
        int across = maxPerLine > 0 ? n / maxPerLine : 0;
        int col = arrangement == GridArrangement::Horizontal ? along : across;
        int row = arrangement == GridArrangement::Horizontal ? across : along;
        engine::Transform& t = cells[i]->transform();
        t.localPosition({col * cellWidth, -row * cellHeight, t.localPosition().z});
    }
    repositionNow = false;
}

void Grid::Start() { Reposition(); }

void Grid::LateUpdate() {
    if (repositionNow) Reposition();
}

void Grid::Reflect(engine::Reflector& r) {
    r("arrangement", arrangement);
    r("cellWidth", cellWidth);
    r("cellHeight", cellHeight);
    r("maxPerLine", maxPerLine);
    r("hideInactive", hideInactive);
    r("sorted", sorted);
    r("repositionNow", repositionNow);
}

}  // namespace toolkit
