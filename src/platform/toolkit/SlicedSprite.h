// A sprite drawn in nine slices: its corners keep their size, its edges and centre stretch to
// fill the widget's rect. Sprites without borders in the atlas stretch as a whole.
#pragma once

#include "platform/toolkit/Sprite.h"

namespace toolkit {

class SlicedSprite : public Sprite {
    ENGINE_COMPONENT(SlicedSprite)
public:
    // Keeps the size, so that a sliced frame stays as the layout made it, but never smaller than
    // its borders.
    void MakePixelPerfect() override;

protected:
    bool sliced() const override { return true; }
};

}  // namespace toolkit
