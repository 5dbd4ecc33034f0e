// The box that takes taps for its scene object: a rect in the object's local space, virtual
// pixels. With a size of (0, 0) it takes the rect of the first widget on its object. Switching the
// component off (enabled false) makes taps go through to whatever lies below.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace toolkit {

class TapArea : public engine::Component {
    ENGINE_COMPONENT(TapArea)
public:
    // The box's centre in the object's local space.
    engine::Vector2 centre() const { return centre_; }
    void centre(engine::Vector2 c) { centre_ = c; }
    // The box's width and height; (0, 0) follows the object's widget.
    engine::Vector2 size() const { return size_; }
    void size(engine::Vector2 s) { size_ = {s.x < 0 ? 0 : s.x, s.y < 0 ? 0 : s.y}; }
    // The box in the object's local space.
    engine::Rect localRect() const;
    // The box in virtual pixels of its root; empty without a root.
    engine::Rect virtualRect() const;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Vector2 centre_;
    engine::Vector2 size_;
};

}  // namespace toolkit
