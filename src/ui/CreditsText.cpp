/*
 * Lays out a list of text lines once and draws from that stored layout. SetLines fills the lines
 * and their layouts side by side and sets the widget's size from them; AddDrawItems then walks
 * both by the same index, scales each visible line by the widget's transform and passes it on as
 * one text item. The tops come from the caller, which can use the static HeightOf beforehand to
 * work them out.
 */
#include "ui/CreditsText.h"

#include <algorithm>

#include "platform/toolkit/DrawContext.h"
#include "platform/toolkit/Font.h"
#include "platform/toolkit/UiRoot.h"

ENGINE_REGISTER_COMPONENT(CreditsText);

void CreditsText::SetLines(std::vector<Line> lines, const std::string& font, float lineWidth) {
    engine::ViewChanges::Note();
    lines_ = std::move(lines);
    font_ = font;
    lineWidth_ = lineWidth;
    laid_.clear();
    laid_.reserve(lines_.size());
    const toolkit::Font* f = toolkit::Font::Get(font_);
    float bottom = 0;
    float widest = 0;
    for (const Line& l : lines_) {
        laid_.push_back(toolkit::TextLayout::Layout(f, l.text, l.size, lineWidth_));
        // The lowest edge of all lines, whatever their order. Tops 0 and -62.5 with heights 40 and
        // 20 give -82.5, so the widget becomes 82.5 high.
        bottom = std::min(bottom, l.top - laid_.back().size.y);
        widest = std::max(widest, laid_.back().size.x);
    }
    size({lineWidth_ > 0 ? lineWidth_ : widest, -bottom});
}

float CreditsText::HeightOf(size_t i) const { return i < laid_.size() ? laid_[i].size.y : 0; }

// Makes the same layout call as SetLines, so the heights agree as long as text, size, font and
// width are the same.
float CreditsText::HeightOf(const std::string& text, float size, const std::string& font, float lineWidth) {
    return toolkit::TextLayout::Layout(toolkit::Font::Get(font), text, size, lineWidth).size.y;
}

void CreditsText::AddDrawItems(toolkit::DrawContext& context) const {
    const toolkit::UiRoot& root = context.root();
    const engine::Rect screen = root.visibleRect();
    const toolkit::Font* f = toolkit::Font::Get(font_);
    const engine::Vector2 o = root.ToVirtual(transform(), {0, 0, 0});
    // The length that one local unit has on the UI, per axis. If it is 0.5, a line of size 40 is
    // drawn at 20 pixels.
    const float sx = (root.ToVirtual(transform(), {1, 0, 0}) - o).magnitude();
    const float sy = (root.ToVirtual(transform(), {0, 1, 0}) - o).magnitude();
    for (size_t i = 0; i < lines_.size(); ++i) {
        const toolkit::LaidOutText& laid = laid_[i];
        if (laid.lines.empty()) continue;
        const float width = lineWidth_ > 0 ? lineWidth_ : laid.size.x;
        const float top = lines_[i].top, bottom = top - laid.size.y;
        // a is the lower left corner and b the upper right one; a line that is only partly on the
        // screen passes the test below and is drawn whole.
        const engine::Vector2 a = root.ToVirtual(transform(), {-width / 2, bottom, 0});
        const engine::Vector2 b = root.ToVirtual(transform(), {width / 2, top, 0});
        // Lines off the screen are not drawn (the clip panel shows a part of the screen).
        if (b.y < screen.y || a.y > screen.y + screen.height) continue;
        toolkit::DrawItem item;
        item.kind = toolkit::DrawItem::Kind::Text;
        item.rect = {a.x, a.y, b.x - a.x, b.y - a.y};
        item.color = context.widgetColor();
        item.font = f ? f->name() : font_;
        item.fontFile = f ? f->file().string() : std::string();
        item.pixelSize = lines_[i].size * sy;
        item.effect = effect_;
        item.effectDistance = {effectDistance_.x * sx, effectDistance_.y * sy};
        item.effectColor = context.Tint(effectColor_);
        for (const toolkit::TextLine& l : laid.lines) {
            // A copy, because the stored layout must stay unscaled for the next frame.
            toolkit::TextLine line = l;
            // Centres each wrapped row by itself: in a width of 300, a row 100 wide starts at -150
            // + 100 = -50.
            const float x = -width / 2 + (width - l.width) * 0.5f;
            line.origin = root.ToVirtual(transform(), {x + l.origin.x, top + l.origin.y, 0});
            line.width = l.width * sx;
            for (toolkit::Glyph& g : line.glyphs) g.x *= sx;
            item.lines.push_back(std::move(line));
        }
        context.Add(std::move(item));
    }
}

void CreditsText::Reflect(engine::Reflector& r) {
    toolkit::Widget::Reflect(r);
    // Read-only for scripts: the lines as shown, one per entry.
    r.Property(
        "lines",
        [this] {
            std::vector<std::string> out;
            for (const Line& l : lines_) out.push_back(l.text);
            return out;
        },
        [](const std::vector<std::string>&) {});
}
