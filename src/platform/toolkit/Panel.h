// A widget that draws nothing and groups the widgets below it: its alpha fades them all, and its
// depth orders them as one layer against other panels (a panel with a higher depth is drawn over
// every widget of a panel with a lower one, whatever their own depths).
#pragma once

#include "platform/toolkit/Widget.h"

namespace toolkit {

class Panel : public Widget {
    ENGINE_COMPONENT(Panel)
public:
    // The panel that `object` belongs to: the nearest one on it or above it, or null.
    static const Panel* Of(const engine::SceneObject& object);
};

}  // namespace toolkit
