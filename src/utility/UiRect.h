// A rectangle of the screen-space UI, attached to a scene object: where it sits relative to its
// anchors and how much larger or smaller it is than the space between them. The engine's own
// transforms carry no such rectangle, so elements that are laid out this way carry a UiRect.
//
// The offsets are the lower-left and upper-right corners relative to the anchors. They are
// derived from the anchored position, the size delta and the pivot; setting one offset keeps the
// other corner where it is.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class UiRect : public engine::Component {
    ENGINE_COMPONENT(UiRect)

public:
    // The pivot's position relative to the anchors, in UI pixels.
    engine::Vector2 anchoredPosition;
    // The size minus the space between the anchors, in UI pixels.
    engine::Vector2 sizeDelta;
    // The point the rectangle is placed by, as a fraction of its size ((0.5, 0.5): the centre).
    engine::Vector2 pivot{0.5f, 0.5f};

    // The lower-left corner relative to the lower-left anchor.
    engine::Vector2 offsetMin() const;
    // Moves the lower-left corner, keeping the upper-right one.
    void offsetMin(engine::Vector2 value);
    // The upper-right corner relative to the upper-right anchor.
    engine::Vector2 offsetMax() const;
    // Moves the upper-right corner, keeping the lower-left one.
    void offsetMax(engine::Vector2 value);

    void Reflect(engine::Reflector& r) override;

private:
    void SetCorners(engine::Vector2 lowerLeft, engine::Vector2 upperRight);
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
