// Lays text out in lines: breaks at line feeds, wraps at spaces to a line width (a word longer
// than the line is broken between letters), and keeps at most a number of lines. Positions are
// in the units of the pixel size, from the top-left corner of the text's box, y up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/toolkit/DrawList.h"

namespace toolkit {

class Font;

struct LaidOutText {
    std::vector<TextLine> lines;  // origin: baseline start relative to the box's top-left corner
    engine::Vector2 size;         // the printed size: widest line by the height of all lines
    float lineHeight = 0;         // baseline to baseline
    float ascent = 0;
};

class TextLayout {
public:
    // Lays out `utf8` at `pixelSize`. `lineWidth` 0 means no wrapping, `maxLines` 0 no limit.
    // With no font (the default font is missing) every glyph is taken as half the size wide.
    static LaidOutText Layout(const Font* font, std::string_view utf8, float pixelSize, float lineWidth = 0,
                              int maxLines = 0);

    // The code points of a UTF-8 text; malformed bytes read as U+FFFD.
    static std::vector<uint32_t> Decode(std::string_view utf8);
    // A code point as UTF-8.
    static std::string Encode(uint32_t codepoint);
    // The number of code points in a UTF-8 text.
    static size_t Length(std::string_view utf8);
    // The text without its last code point.
    static std::string DropLast(std::string_view utf8);
};

}  // namespace toolkit
