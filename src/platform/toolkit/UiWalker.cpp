#include "platform/toolkit/UiWalker.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/toolkit/ClipPanel.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

namespace {

const Widget* FirstEnabledWidget(const engine::SceneObject& o) {
    for (auto& c : o.components())
        if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->alive() && w->enabled()) return w;
    return nullptr;
}

std::optional<engine::Rect> Intersect(const std::optional<engine::Rect>& a, const engine::Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return engine::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(engine::SceneObject& o, ObjectFrame inherited, std::vector<ObjectFrame>& out) {
    if (!o.activeSelf()) return;
    ObjectFrame f = inherited;
    f.object = &o;
    f.index = static_cast<int>(out.size());
    f.groupWidget = FirstEnabledWidget(o);
    if (auto* p = o.GetComponent<Panel>(); p && p->enabled()) {
        f.panelDepth = p->depth();
        f.panelIndex = f.index;
    }
    out.push_back(f);

    ObjectFrame child = f;
    if (f.groupWidget) child.inheritedAlpha = f.inheritedAlpha * f.groupWidget->alpha();
    if (auto* clip = o.GetComponent<ClipPanel>(); clip && clip->enabled())
        child.clip = Intersect(f.clip, clip->virtualClipRect());
    for (auto& c : o.children()) Visit(*c, child, out);
    out[f.index].subtreeEnd = static_cast<int>(out.size());
}

}  // namespace

std::vector<ObjectFrame> UiWalker::Walk(const UiRoot& root) {
    std::vector<ObjectFrame> out;
    if (!root.gameObject()->activeInHierarchy()) return out;
    Visit(*root.gameObject(), ObjectFrame{}, out);
    return out;
}

LayerKey UiWalker::KeyOf(const ObjectFrame& frame, const Widget& widget) {
    int depth = widget.depth();
    // A panel's own depth orders its layer; inside the layer the panel itself sits at the bottom.
    if (frame.panelIndex == frame.index && dynamic_cast<const Panel*>(&widget)) depth = INT_MIN + 1;
    return {frame.panelDepth, frame.panelIndex, depth, frame.index};
}

}  // namespace toolkit
