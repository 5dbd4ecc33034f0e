// The check a font file passes before the TrueType reader (stb_truetype) sees it. That reader
// trusts its input: a table offset past the end of the file, a glyph that runs past its table, a
// composite glyph that contains itself or a character map whose search fields lie make it read
// out of bounds, recurse for ever or assert. The check walks every structure the reader will
// read, with the reader's own rules for which table and which character map it picks, and accepts
// only a file in which all of them lie inside the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace toolkit {

class FontCheck {
public:
    // Empty when the TrueType font in `data` (a whole .ttf file with TrueType outlines) can be
    // handed to the reader; otherwise what is wrong with it, for a message that names the file.
    static std::string Check(const unsigned char* data, size_t size);
    // The number of glyphs of a font that passed Check (its maxp table).
    static int GlyphCount(const unsigned char* data, size_t size);
    // A glyph index from the character map, or 0 (the missing glyph) when it is not below
    // `glyphCount`: the reader's character map lookup returns whatever the map holds.
    static int Clamped(int glyph, int glyphCount) { return glyph > 0 && glyph < glyphCount ? glyph : 0; }
};

}  // namespace toolkit
