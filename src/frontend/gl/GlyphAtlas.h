// Glyphs rasterised from TrueType files (stb_truetype) into one 8-bit coverage picture that the
// UI renderer uploads as a texture. A glyph is baked the first time a text needs it, at a whole
// number of screen pixels, and stays until the atlas is cleared. The picture is as wide as the
// atlas may grow and starts a few shelves high; it grows in height (doubling) as glyphs need
// room, so a screen of a few sizes keeps a small picture, in memory and on the graphics side.
//
// Sizes are pixel heights, ascent minus descent, as toolkit::Font measures them; glyph offsets
// are in screen pixels from the pen position on the baseline, y down (stb's convention).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace frontend::gl {

struct BakedGlyph {
    int atlasX = 0, atlasY = 0;  // top-left corner in the atlas, y down
    int width = 0, height = 0;   // 0 for blanks
    int offsetX = 0, offsetY = 0;  // of the bitmap's top-left corner from the pen, y down
};

class GlyphAtlas {
public:
    static constexpr int kDefaultSize = 2048;
    static constexpr int kStartHeight = 256;

    // An empty atlas `size` pixels wide that grows up to `size` pixels high.
    explicit GlyphAtlas(int size = kDefaultSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of a code point in the font file at `pixelHeight` screen pixels, baked on first
    // use. Null when the font file cannot be read (logged once per file) or the atlas is full;
    // a code point the font lacks gives the font's missing-glyph box.
    const BakedGlyph* Glyph(const std::string& fontFile, int pixelHeight, uint32_t codepoint);
    // True when the font file has a glyph of its own for the code point.
    bool HasGlyph(const std::string& fontFile, uint32_t codepoint);
    // Bakes the given code points ahead of time.
    void Prepare(const std::string& fontFile, int pixelHeight, const std::vector<uint32_t>& codepoints);
    // Forgets every glyph (fonts stay loaded).
    void Clear();

    // The coverage picture, size() x height() bytes, top row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Its width, which is also the most it grows to in height.
    int size() const { return size_; }
    // Its height now: it changes only when a glyph needs room (then upload the whole picture).
    int height() const { return height_; }
    // The rows changed since the last MarkClean: [dirtyTop, dirtyBottom); empty when equal.
    int dirtyTop() const { return dirtyTop_; }
    int dirtyBottom() const { return dirtyBottom_; }
    void MarkClean();
    // The share of the rows it may grow to in use, 0..1.
    float fill() const { return static_cast<float>(shelfY_ + shelfHeight_) / static_cast<float>(size_); }
    // Glyphs baked since the last Clear.
    size_t glyphCount() const { return glyphs_.size(); }

    // Every letter and sign that the app's five languages use: printable ASCII, Latin-1 and
    // the few others the texts need (Œ œ Ÿ € „ “ ” ‚ ‘ ’ … – — • ‹ › ™).
    static const std::vector<uint32_t>& LanguageCoverage();

private:
    struct FontFile;
    FontFile* Font(const std::string& file);
    static int GlyphOf(const FontFile& f, uint32_t codepoint);
    bool Place(int w, int h, int& x, int& y);

    int size_;
    int height_;
    std::vector<uint8_t> pixels_;
    std::map<std::string, std::unique_ptr<FontFile>> fonts_;  // null for files that failed
    std::map<std::tuple<const FontFile*, int, uint32_t>, BakedGlyph> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    bool fullReported_ = false;
};

}  // namespace frontend::gl
