/*
 * Collects the items of a root's visible widgets into one keyed list, sorts it and strips the
 * keys. Each widget gets its own short-lived DrawContext, while all of them write to the same
 * list.
 */
#include "platform/toolkit/DrawListBuilder.h"

#include <algorithm>

#include "platform/engine/Screen.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/DrawContext.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/toolkit/UiWalker.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

DrawList DrawListBuilder::Build(const UiRoot& root) {
    DrawList list;
    list.scale = root.scale();
    list.origin = root.screenOrigin();
    list.screenSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    list.visible = root.visibleRect();

    std::vector<DrawContext::Keyed> keyed;
    for (const ObjectFrame& frame : UiWalker::Walk(root)) {
        for (auto& c : frame.object->components()) {
            auto* w = dynamic_cast<const Widget*>(c.get());
            if (!w || !w->alive() || !w->enabled()) continue;
            // Own and inherited alpha count together: 0.02 * 0.04 is 0.0008, so that widget is
            // skipped.
            if (w->alpha() * frame.inheritedAlpha <= 0.001f) continue;
            DrawContext context(root, frame, *w, keyed);
            w->AddDrawItems(context);
        }
    }
    std::sort(keyed.begin(), keyed.end(), [](const DrawContext::Keyed& a, const DrawContext::Keyed& b) {
        if (a.key != b.key) return a.key < b.key;
        // std::sort does not preserve the order of equal elements; the sequence keeps items with
        // the same key in the order they were added.
        return a.sequence < b.sequence;
    });
    list.items.reserve(keyed.size());
    for (auto& k : keyed) list.items.push_back(std::move(k.item));
    return list;
}

}  // namespace toolkit
