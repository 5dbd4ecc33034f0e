// Builds a root's draw list: walks its active widgets, lets each add its items, and sorts them
// back to front by panel layer, depth and tree order.
#pragma once

#include "platform/toolkit/DrawList.h"

namespace toolkit {

class UiRoot;

class DrawListBuilder {
public:
    // This frame's drawing of everything below `root`.
    static DrawList Build(const UiRoot& root);
};

}  // namespace toolkit
