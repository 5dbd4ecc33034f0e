/*
 * Looks the sprite name up in the default atlas and turns it into one quad for the draw context.
 * The lookup is repeated in every method instead of keeping a SpriteInfo pointer, so a reloaded or
 * replaced atlas takes effect at once. AddDrawItems adds nothing for an empty name and otherwise
 * ends in a placeholder, a plain colour quad or a piece of the atlas picture.
 */
#include "platform/toolkit/Sprite.h"

#include "platform/toolkit/DrawContext.h"
#include "platform/toolkit/SpriteAtlas.h"
#include "platform/toolkit/UiRoot.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(Sprite);

bool Sprite::isValid() const { return SpriteAtlas::Default().Find(spriteName_) != nullptr; }

void Sprite::MakePixelPerfect() {
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    if (const SpriteInfo* s = atlas.Find(spriteName_)) size(atlas.DrawnSize(*s));
}

void Sprite::AddDrawItems(DrawContext& context) const {
    if (spriteName_.empty()) return;
    DrawItem item;
    item.rect = virtualRect();
    engine::Vector2 o = context.root().ToVirtual(transform(), {0, 0, 0});
    engine::Vector2 x = context.root().ToVirtual(transform(), {1, 0, 0});
    // A mirrored object maps local (1, 0, 0) to the left of its own origin; that is how a negative
    // x scale is noticed.
    item.flipX = x.x < o.x;
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    const SpriteInfo* s = atlas.Find(spriteName_);
    item.sprite = spriteName_;
    if (!s) {
        SpriteAtlas::ReportMissing(spriteName_);
        item.source = QuadSource::Placeholder;
        item.color = context.Tint(kPlaceholderColor);
        context.Add(std::move(item));
        return;
    }
    item.color = context.widgetColor();
    if (s->solid) {
        // Plain colour: the atlas picture is not needed for it (and not loaded for it).
        context.Add(std::move(item));
        return;
    }
    item.source = QuadSource::Atlas;
    item.picture = atlas.picture();
    item.uv = atlas.Uv(*s);
    if (sliced() && !s->border.empty()) {
        // From atlas pixels to layout pixels: at scale 2, a 10 pixel left border on a rect 300
        // wide with a drawnSize of 200 becomes 10 * 0.5 * 1.5 = 7.5.
        float k = atlas.scale() > 0 ? 1 / atlas.scale() : 1;
        engine::Vector2 local = drawnSize();
        // Borders keep their layout size as the widget stretches, scaled like the widget is.
        float sx = local.x > 0 ? item.rect.width / local.x : 1;
        float sy = local.y > 0 ? item.rect.height / local.y : 1;
        item.borders = {s->border.left * k * sx, s->border.bottom * k * sy, s->border.right * k * sx,
                        s->border.top * k * sy};
        item.uvBorders = atlas.UvBorders(*s);
    }
    context.Add(std::move(item));
}

void Sprite::Reflect(engine::Reflector& r) {
    Widget::Reflect(r);
    r("spriteName", spriteName_);
}

}  // namespace toolkit
