// One walk over the active objects below a UiRoot, in tree order, working out what drawing and
// hit testing both need for each object: the alpha it inherits, the clip rect that applies, and
// the panel layer it belongs to.
#pragma once

#include <climits>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class SceneObject;
}

namespace toolkit {

class UiRoot;
class Widget;

// Where an object stands in the drawing order: its panel's depth and place, then its own.
struct LayerKey {
    int panelDepth = 0;
    int panelIndex = -1;  // tree index of the panel's object; -1 for no panel
    int depth = INT_MIN;
    int index = 0;        // tree index of the object
    auto operator<=>(const LayerKey&) const = default;
};

struct ObjectFrame {
    engine::SceneObject* object = nullptr;
    int index = 0;        // position in the walk
    int subtreeEnd = 0;   // one past the index of its last descendant
    float inheritedAlpha = 1;           // product of the alphas of the widgets above it
    std::optional<engine::Rect> clip;   // virtual pixels; null when nothing clips it
    int panelDepth = 0;
    int panelIndex = -1;
    const Widget* groupWidget = nullptr;  // its first enabled widget, or null
};

class UiWalker {
public:
    // Frames of `root`'s object and every active object below it, in tree order.
    static std::vector<ObjectFrame> Walk(const UiRoot& root);
    // The drawing key of a widget on the object of `frame`.
    static LayerKey KeyOf(const ObjectFrame& frame, const Widget& widget);
};

}  // namespace toolkit
