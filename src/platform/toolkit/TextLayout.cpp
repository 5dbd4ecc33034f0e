/*
 * Turns UTF-8 into code points and back, and breaks the code points into lines with a position for
 * each glyph. Layout splits the text at line feeds, BreakParagraph wraps each non-empty paragraph,
 * and MakeLine measures and places the glyphs of one line. Wrapping and placing share Metrics, so
 * both use the same advances and kerning. Malformed input never fails; it turns into replacement
 * characters.
 */
#include "platform/toolkit/TextLayout.h"

#include "platform/toolkit/Font.h"

namespace toolkit {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

struct Metrics {
    const Font* font;
    float size;
    float Advance(uint32_t c) const {
        if (c < 0x20) return 0;  // control characters take no room
        return font ? font->Advance(c, size) : size * 0.5f;
    }
    // A previous code point of 0 marks the start of a line, where there is nothing to kern
    // against.
    float Kerning(uint32_t a, uint32_t b) const { return font && a ? font->Kerning(a, b, size) : 0; }
};

TextLine MakeLine(const Metrics& m, const std::vector<uint32_t>& cps, size_t begin, size_t end) {
    while (end > begin && cps[end - 1] == ' ') --end;  // trailing blanks take no room
    TextLine line;
    float x = 0;
    uint32_t prev = 0;
    for (size_t i = begin; i < end; ++i) {
        x += m.Kerning(prev, cps[i]);
        // The position is stored after kerning and before the advance, so x is where this glyph
        // starts.
        line.glyphs.push_back({cps[i], x});
        line.text += TextLayout::Encode(cps[i]);
        x += m.Advance(cps[i]);
        prev = cps[i];
    }
    line.width = x;
    return line;
}

// Breaks one paragraph (no line feeds) into lines of at most `lineWidth`.
void BreakParagraph(const Metrics& m, const std::vector<uint32_t>& cps, float lineWidth, std::vector<TextLine>& out) {
    size_t start = 0, n = cps.size();
    do {
        float w = 0;
        size_t lastSpace = std::string::npos, i = start;
        uint32_t prev = 0;
        for (; i < n; ++i) {
            float step = m.Kerning(prev, cps[i]) + m.Advance(cps[i]);
            // `i > start` puts at least one character on every line, however narrow, so the outer
            // loop always moves on. Spaces may run past the edge, since MakeLine trims them at the
            // end of a line.
            if (lineWidth > 0 && cps[i] != ' ' && i > start && w + step > lineWidth) break;
            if (cps[i] == ' ') lastSpace = i;
            w += step;
            prev = cps[i];
        }
        if (i == n) {
            out.push_back(MakeLine(m, cps, start, n));
            return;
        }
        // Breaks at the last space, or inside the word if there is none. With no font, size 10 and
        // lineWidth 20, each glyph is 5 wide: in "ab cde" the d would reach 25, so the line ends
        // at the space as "ab" and "cde" comes next.
        size_t end = (lastSpace != std::string::npos && lastSpace > start) ? lastSpace : i;
        out.push_back(MakeLine(m, cps, start, end));
        start = end;
        while (start < n && cps[start] == ' ') ++start;
    } while (start < n);
}

}  // namespace

LaidOutText TextLayout::Layout(const Font* font, std::string_view utf8, float pixelSize, float lineWidth,
                               int maxLines) {
    LaidOutText out;
    Metrics m{font, pixelSize};
    out.ascent = font ? font->Ascent(pixelSize) : pixelSize * 0.8f;
    float gap = font ? font->LineGap(pixelSize) : 0;
    float descent = font ? font->Descent(pixelSize) : -pixelSize * 0.2f;
    // Descent is negative below the baseline, so subtracting it adds to the height.
    out.lineHeight = out.ascent - descent + gap;
    if (utf8.empty()) return out;

    std::vector<uint32_t> all = Decode(utf8), paragraph;
    // Runs one step past the end to flush the last paragraph. "a\n" therefore gives two lines, the
    // second empty.
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != '\n') {
            paragraph.push_back(all[i]);
            continue;
        }
        if (paragraph.empty()) out.lines.push_back(TextLine{});
        else BreakParagraph(m, paragraph, lineWidth, out.lines);
        paragraph.clear();
    }
    // Cut before measuring, so that the size covers only the lines kept.
    if (maxLines > 0 && out.lines.size() > static_cast<size_t>(maxLines)) out.lines.resize(maxLines);

    float width = 0;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        // y points up, so baselines are negative: with no font and size 10 they lie at -8, -18,
        // -28.
        out.lines[i].origin = {0, -out.ascent - out.lineHeight * static_cast<float>(i)};
        if (out.lines[i].width > width) width = out.lines[i].width;
    }
    float n = static_cast<float>(out.lines.size());
    // The gap lies between lines, so the one after the last line is taken off.
    out.size = {width, n * out.lineHeight - gap};
    return out;
}

std::vector<uint32_t> TextLayout::Decode(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes the lead byte announces; -1 for a byte that cannot
        // start a character.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        // The second test catches a character cut off by the end of the text.
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            // Skips just the lead byte, so what follows is read afresh: C3 41 gives U+FFFD and
            // then "A".
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::string TextLayout::Encode(uint32_t cp) {
    std::string s;
    // Surrogates and values past the Unicode range have no valid UTF-8 form. Decode can still
    // return them, so they are replaced here.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

size_t TextLayout::Length(std::string_view utf8) { return Decode(utf8).size(); }

// Rebuilds the text from code points, so malformed bytes in the part kept come back as U+FFFD.
// Empty text stays empty.
std::string TextLayout::DropLast(std::string_view utf8) {
    std::vector<uint32_t> cps = Decode(utf8);
    if (!cps.empty()) cps.pop_back();
    std::string out;
    for (uint32_t c : cps) out += Encode(c);
    return out;
}

}  // namespace toolkit
