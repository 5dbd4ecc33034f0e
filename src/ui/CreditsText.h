// The credits as one widget: every line laid out once, at its own size, and drawn as text runs.
// Each frame only the lines that lie on the screen are handed to the front end, so a long
// credits file costs no more per frame than a screenful of it, and the scene holds one object
// for all of it.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/DrawList.h"
#include "platform/toolkit/TextLayout.h"
#include "platform/toolkit/Widget.h"

class CreditsText : public toolkit::Widget {
    ENGINE_COMPONENT(CreditsText)
public:
    // One line of the credits, as shown.
    struct Line {
        std::string text;  // as shown (markers gone, keys translated)
        float size = 20;   // font size in virtual pixels
        float top = 0;     // its top edge below the widget's origin (0 or less), virtual pixels
    };

    // Lays the lines out in `font`, each wrapped to `lineWidth` (0: never), centred on the
    // widget's origin.
    void SetLines(std::vector<Line> lines, const std::string& font, float lineWidth);
    const std::vector<Line>& lines() const { return lines_; }
    // The printed height of line `i` (0 for none).
    float HeightOf(size_t i) const;
    // Lays one text out as a line of the credits would be, for its height before it is placed.
    static float HeightOf(const std::string& text, float size, const std::string& font, float lineWidth);

    void Reflect(engine::Reflector& r) override;

protected:
    // The lines on the screen.
    void AddDrawItems(toolkit::DrawContext& context) const override;

private:
    std::vector<Line> lines_;
    std::vector<toolkit::LaidOutText> laid_;
    std::string font_ = "DejaVuSans";
    float lineWidth_ = 0;
    toolkit::TextEffect effect_ = toolkit::TextEffect::None;
    engine::Vector2 effectDistance_;
    engine::Color effectColor_ = engine::Color::black();

public:
    // The effect behind every line (the lines take the widget's colour).
    void effect(toolkit::TextEffect e, engine::Vector2 distance, engine::Color colour) {
        engine::ViewChanges::Set(effect_, e);
        engine::ViewChanges::Set(effectDistance_, distance);
        engine::ViewChanges::Set(effectColor_, colour);
    }
};
