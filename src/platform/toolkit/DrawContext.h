// What a widget gets while it adds its draw items: the root, the widget's final alpha and the
// list to add to. Add() stamps each item with the widget's place in the drawing order and its
// clip rect.
#pragma once

#include <vector>

#include "platform/toolkit/DrawList.h"
#include "platform/toolkit/UiWalker.h"

namespace toolkit {

class UiRoot;
class Widget;

class DrawContext {
public:
    // An item with its place in the drawing order, as the builder collects it.
    struct Keyed {
        LayerKey key;
        int sequence = 0;
        DrawItem item;
    };

    DrawContext(const UiRoot& root, const ObjectFrame& frame, const Widget& widget, std::vector<Keyed>& sink);

    const UiRoot& root() const { return root_; }
    // The widget's own alpha times its parents'.
    float finalAlpha() const { return finalAlpha_; }
    // The widget's colour as drawn: its own colour with the final alpha.
    engine::Color widgetColor() const;
    // Another colour of the widget (an effect's) with the inherited alpha multiplied in.
    engine::Color Tint(engine::Color c) const;
    // Adds an item; it is dropped when it lies wholly outside the clip rect.
    void Add(DrawItem item);

private:
    const UiRoot& root_;
    const ObjectFrame& frame_;
    const Widget& widget_;
    std::vector<Keyed>& sink_;
    float finalAlpha_ = 1;
};

}  // namespace toolkit
