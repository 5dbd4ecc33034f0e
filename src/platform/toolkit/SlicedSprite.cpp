/*
 * Raises each side to the sum of its two borders: with borders of 12 and 12, a width of 20 becomes
 * 24.
 */
#include "platform/toolkit/SlicedSprite.h"

#include <algorithm>

#include "platform/toolkit/SpriteAtlas.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(SlicedSprite);

void SlicedSprite::MakePixelPerfect() {
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    const SpriteInfo* s = atlas.Find(spriteName());
    if (!s) return;
    Borders b = atlas.DrawnBorders(*s);
    width(std::max(width(), b.left + b.right));
    height(std::max(height(), b.bottom + b.top));
}

}  // namespace toolkit
