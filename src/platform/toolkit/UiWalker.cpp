#include "platform/toolkit/UiWalker.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/engine/Scene.h"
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
    return a->Intersection(b);
}

// What of an object's walk frame depends only on the scene's structure (which objects are
// active, which components are enabled): the tree's shape and the components the walk reads.
struct Node {
    engine::SceneObject* object = nullptr;
    int parent = -1;  // index of the parent's node; -1 for the root
    int subtreeEnd = 0;
    const Widget* groupWidget = nullptr;
    const Panel* panel = nullptr;     // enabled, or null
    const ClipPanel* clip = nullptr;  // enabled, or null
};

void Collect(engine::SceneObject& o, int parent, std::vector<Node>& out) {
    if (!o.activeSelf()) return;
    const int index = static_cast<int>(out.size());
    Node n;
    n.object = &o;
    n.parent = parent;
    n.groupWidget = FirstEnabledWidget(o);
    if (auto* p = o.GetComponent<Panel>(); p && p->enabled()) n.panel = p;
    if (auto* c = o.GetComponent<ClipPanel>(); c && c->enabled()) n.clip = c;
    out.push_back(n);
    for (auto& c : o.children()) Collect(*c, index, out);
    out[static_cast<size_t>(index)].subtreeEnd = static_cast<int>(out.size());
}

// The nodes below `root`, gathered again only after the scene's structure changed: every change
// of the tree, of an object's active state or of a component's enabled or destroyed state counts
// there, so the pointers kept are those a fresh walk would find.
const std::vector<Node>& NodesOf(const UiRoot& root) {
    static uint64_t structure = ~uint64_t{0};
    static std::unordered_map<const UiRoot*, std::vector<Node>> cache;
    const uint64_t now = engine::Scene::Active().structure();
    if (now != structure) {
        cache.clear();
        structure = now;
    }
    auto [it, fresh] = cache.try_emplace(&root);
    if (fresh) Collect(*root.gameObject(), -1, it->second);
    return it->second;
}

}  // namespace

std::vector<ObjectFrame> UiWalker::Walk(const UiRoot& root) {
    std::vector<ObjectFrame> out;
    if (!root.gameObject()->activeInHierarchy()) return out;
    const std::vector<Node>& nodes = NodesOf(root);
    out.resize(nodes.size());
    // What each object hands its children: the alpha and the clip below it.
    std::vector<float> childAlpha(nodes.size());
    std::vector<std::optional<engine::Rect>> childClip(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        ObjectFrame& f = out[i];
        if (n.parent >= 0) {
            const auto parent = static_cast<size_t>(n.parent);
            f.inheritedAlpha = childAlpha[parent];
            f.clip = childClip[parent];
            f.panelDepth = out[parent].panelDepth;
            f.panelIndex = out[parent].panelIndex;
        }
        f.object = n.object;
        f.index = static_cast<int>(i);
        f.subtreeEnd = n.subtreeEnd;
        f.groupWidget = n.groupWidget;
        if (n.panel) {
            f.panelDepth = n.panel->depth();
            f.panelIndex = f.index;
        }
        childAlpha[i] = n.groupWidget ? f.inheritedAlpha * n.groupWidget->alpha() : f.inheritedAlpha;
        childClip[i] = n.clip ? Intersect(f.clip, n.clip->virtualClipRect()) : f.clip;
    }
    return out;
}

LayerKey UiWalker::KeyOf(const ObjectFrame& frame, const Widget& widget) {
    int depth = widget.depth();
    // A panel's own depth orders its layer; inside the layer the panel itself sits at the bottom.
    if (frame.panelIndex == frame.index && dynamic_cast<const Panel*>(&widget)) depth = INT_MIN + 1;
    return {frame.panelDepth, frame.panelIndex, depth, frame.index};
}

}  // namespace toolkit
