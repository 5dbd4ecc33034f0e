// A panel that shows its children only through a window: the clip rect, given by its centre and
// size in the panel's own local space. Children outside it are cut off in drawing and cannot be
// tapped. Moving the panel and moving the clip centre the other way scrolls the content while
// the window stays put.
#pragma once

#include "platform/toolkit/Panel.h"

namespace toolkit {

class ClipPanel : public Panel {
    ENGINE_COMPONENT(ClipPanel)
public:
    // The window's centre in the panel's local space, virtual pixels.
    engine::Vector2 clipCentre() const { return clipCentre_; }
    void clipCentre(engine::Vector2 c) { engine::ViewChanges::Set(clipCentre_, c); }
    // The window's width and height, virtual pixels.
    engine::Vector2 clipSize() const { return clipSize_; }
    void clipSize(engine::Vector2 s) { engine::ViewChanges::Set(clipSize_, engine::Vector2{s.x < 0 ? 0 : s.x, s.y < 0 ? 0 : s.y}); }
    // The window in the panel's local space.
    engine::Rect localClipRect() const;
    // The window in virtual pixels of the root; empty without a root.
    engine::Rect virtualClipRect() const;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Vector2 clipCentre_;
    engine::Vector2 clipSize_{300, 200};
};

}  // namespace toolkit
