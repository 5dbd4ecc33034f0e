/*
 * Turns a held text into laid-out lines and those into one text draw item. Setters only store
 * values; the layout is made on demand by whichever of the size queries or AddDrawItems asks
 * first, and is kept until an input to it changes. Lines stay in the label's own units until
 * AddDrawItems converts them to the root's virtual pixels.
 */
#include "platform/toolkit/Label.h"

#include "platform/toolkit/DrawContext.h"
#include "platform/toolkit/Font.h"
#include "platform/toolkit/UiRoot.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(Label);

namespace {

Label::TextFilter& Filter() {
    static Label::TextFilter filter;
    return filter;
}

}  // namespace

void Label::text(const std::string& value) {
    // Compares with the stored result, not with the last argument: if the hook turns "A" into "B",
    // assigning "A" again runs the hook again, while assigning "B" returns here.
    if (value == text_) return;
    engine::ViewChanges::Set(text_, OnTextAssigned(value));
}

std::string Label::OnTextAssigned(const std::string& value) {
    if (auto& f = Filter()) return f(value);
    return value;
}

void Label::SetTextFilter(TextFilter filter) { Filter() = std::move(filter); }

const LaidOutText& Label::layout() const {
    // Holds every input of the layout call below. Colour, effect and alignment are left out
    // because they don't alter the lines; a new setting that does must join the key, or stale
    // lines would be returned.
    LayoutKey key{text_, font_, fontSize_, lineWidth_, maxLines_};
    if (!laidOut_ || !(key == layoutKey_)) {
        layout_ = TextLayout::Layout(Font::Get(font_), text_, static_cast<float>(fontSize_),
                                     static_cast<float>(lineWidth_), maxLines_);
        layoutKey_ = std::move(key);
        laidOut_ = true;
    }
    return layout_;
}

engine::Vector2 Label::printedSize() const { return layout().size; }

// The setter keeps fontSize_ at 1 or more, so this never divides by zero.
engine::Vector2 Label::relativeSize() const { return printedSize() / static_cast<float>(fontSize_); }

engine::Vector2 Label::drawnSize() const {
    engine::Vector2 s = printedSize();
    if (lineWidth_ > 0) s.x = static_cast<float>(lineWidth_);
    return s;
}

void Label::AddDrawItems(DrawContext& context) const {
    const LaidOutText& laid = layout();
    if (laid.lines.empty()) return;
    const UiRoot& root = context.root();
    const Font* f = Font::Get(font_);
    engine::Rect box = localRect();
    engine::Vector2 o = root.ToVirtual(transform(), {0, 0, 0});
    // The images of the label's unit vectors; their lengths are the scales that turn local widths
    // and heights into virtual pixels.
    engine::Vector2 ux = root.ToVirtual(transform(), {1, 0, 0}) - o;
    engine::Vector2 uy = root.ToVirtual(transform(), {0, 1, 0}) - o;
    float sx = ux.magnitude(), sy = uy.magnitude();

    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.rect = virtualRect();
    item.color = context.widgetColor();
    item.font = f ? f->name() : font_;
    item.fontFile = f ? f->file().string() : std::string();
    item.pixelSize = static_cast<float>(fontSize_) * sy;
    item.effect = effect_;
    item.effectDistance = {effectDistance_.x * sx, effectDistance_.y * sy};
    item.effectColor = context.Tint(effectColor_);
    float align = alignment_ == TextAlignment::Left ? 0 : alignment_ == TextAlignment::Center ? 0.5f : 1;
    for (const TextLine& l : laid.lines) {
        TextLine line = l;
        // Shifts each line by its share of the free width: in a box 200 wide, a line of 120 moves
        // by 0, 40 or 80 for left, centre or right.
        float x = box.x + (box.width - l.width) * align;
        line.origin = root.ToVirtual(transform(), {x + l.origin.x, box.y + box.height + l.origin.y, 0});
        line.width = l.width * sx;
        for (Glyph& g : line.glyphs) g.x *= sx;
        item.lines.push_back(std::move(line));
    }
    context.Add(std::move(item));
}

void Label::Reflect(engine::Reflector& r) {
    Widget::Reflect(r);
    r("text", text_);
    r("font", font_);
    // Loaded numbers go through the setters to get the same lower limits as assigned ones.
    r.Property("fontSize", [&] { return fontSize_; }, [&](int v) { fontSize(v); });
    r("effect", effect_);
    r("effectDistance", effectDistance_);
    r("effectColor", effectColor_);
    r("alignment", alignment_);
    r.Property("lineWidth", [&] { return lineWidth_; }, [&](int v) { lineWidth(v); });
    r.Property("maxLines", [&] { return maxLines_; }, [&](int v) { maxLines(v); });
}

}  // namespace toolkit
