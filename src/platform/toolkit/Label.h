// A text in one font, size and colour, optionally with a shadow or outline, aligned and wrapped
// to a line width. Its size is its printed size, measured from the real font.
//
// Assigning a text goes through OnTextAssigned, which a derived label overrides (the app's
// labels translate text keys there); a program-wide filter can be installed instead. Texts set by
// scene files are stored as written, without the hook.
#pragma once

#include <functional>
#include <string>

#include "platform/toolkit/DrawList.h"
#include "platform/toolkit/TextLayout.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

class Font;

enum class TextAlignment { Left, Center, Right };

class Label : public Widget {
    ENGINE_COMPONENT(Label)
public:
    using TextFilter = std::function<std::string(const std::string&)>;

    // The text the label holds (and shows).
    const std::string& text() const { return text_; }
    // Assigns a text: nothing happens when it equals the held text; otherwise the label stores
    // what OnTextAssigned makes of it and lays out again.
    void text(const std::string& value);
    // The font's name, a file resources/fonts/NAME.ttf.
    const std::string& font() const { return font_; }
    void font(std::string name) { engine::ViewChanges::Set(font_, std::move(name)); }
    // The font's pixel height in virtual pixels.
    int fontSize() const { return fontSize_; }
    void fontSize(int px) { engine::ViewChanges::Set(fontSize_, px < 1 ? 1 : px); }
    TextEffect effect() const { return effect_; }
    void effect(TextEffect e) { engine::ViewChanges::Set(effect_, e); }
    // The shadow's offset (right and down) or the outline's thickness, virtual pixels.
    engine::Vector2 effectDistance() const { return effectDistance_; }
    void effectDistance(engine::Vector2 d) { engine::ViewChanges::Set(effectDistance_, d); }
    engine::Color effectColor() const { return effectColor_; }
    void effectColor(engine::Color c) { engine::ViewChanges::Set(effectColor_, c); }
    TextAlignment alignment() const { return alignment_; }
    void alignment(TextAlignment a) { engine::ViewChanges::Set(alignment_, a); }
    // The width at which lines wrap, virtual pixels; 0 never wraps.
    int lineWidth() const { return lineWidth_; }
    void lineWidth(int w) { engine::ViewChanges::Set(lineWidth_, w < 0 ? 0 : w); }
    // The most lines shown; 0 shows all.
    int maxLines() const { return maxLines_; }
    void maxLines(int n) { engine::ViewChanges::Set(maxLines_, n < 0 ? 0 : n); }

    // The size of the laid-out text, virtual pixels at the label's own scale.
    engine::Vector2 printedSize() const;
    // The printed size in units of the font size (a one-line text is about 1 high).
    engine::Vector2 relativeSize() const;
    // The laid-out lines, origins relative to the top-left corner of the text's box.
    const LaidOutText& layout() const;
    // The box: the line width (when wrapping) by the printed height.
    engine::Vector2 drawnSize() const override;

    // Installs a filter that every label without its own OnTextAssigned applies to assigned
    // texts; an empty function removes it.
    static void SetTextFilter(TextFilter filter);

    void Reflect(engine::Reflector& r) override;

protected:
    // What the label stores for an assigned text; by default the installed filter's result, or
    // the text itself.
    virtual std::string OnTextAssigned(const std::string& value);
    // Stores a text as it is, bypassing OnTextAssigned.
    void SetTextDirectly(std::string value) { engine::ViewChanges::Set(text_, std::move(value)); }
    void AddDrawItems(DrawContext& context) const override;

private:
    struct LayoutKey {
        std::string text, font;
        int size = 0, lineWidth = 0, maxLines = 0;
        bool operator==(const LayoutKey&) const = default;
    };

    std::string text_;
    std::string font_ = "DejaVuSans";
    int fontSize_ = 24;
    TextEffect effect_ = TextEffect::None;
    engine::Vector2 effectDistance_{1, 1};
    engine::Color effectColor_ = engine::Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    int lineWidth_ = 0;
    int maxLines_ = 0;
    mutable LayoutKey layoutKey_;
    mutable LaidOutText layout_;
    mutable bool laidOut_ = false;
};

}  // namespace toolkit

ENGINE_ENUM_NAMES(toolkit::TextAlignment, {toolkit::TextAlignment::Left, "Left"},
                  {toolkit::TextAlignment::Center, "Center"}, {toolkit::TextAlignment::Right, "Right"});
