/*
 * Turns code points into pixels of one shared coverage picture. Glyph finds or loads the font,
 * looks in the cache, and on a miss asks Place for a spot, rasterises into it and widens the range
 * of dirty rows. Place fills shelves from left to right and from the top down, and doubles the
 * picture's height, up to its width, when a glyph needs more rows. The dirty range gathers changes
 * until MarkClean empties it.
 */
#include "frontend/gl/GlyphAtlas.h"

#include <algorithm>

#include <stb/stb_truetype.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/toolkit/FontCheck.h"

namespace frontend::gl {

// The stb info points into the font's data, so bytes must stay alive and unmoved for as long as
// info is used.
struct GlyphAtlas::FontFile {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int glyphCount = 0;
};

GlyphAtlas::GlyphAtlas(int size)
    : size_(size), height_(std::min(size, kStartHeight)), pixels_(static_cast<size_t>(size) * height_, 0) {}

GlyphAtlas::~GlyphAtlas() = default;

const std::vector<uint32_t>& GlyphAtlas::LanguageCoverage() {
    static const std::vector<uint32_t> all = [] {
        std::vector<uint32_t> v;
        for (uint32_t c = 0x20; c <= 0x7E; ++c) v.push_back(c);
        for (uint32_t c = 0xA0; c <= 0xFF; ++c) v.push_back(c);
        for (uint32_t c : {0x152u, 0x153u, 0x178u, 0x20ACu, 0x201Eu, 0x201Cu, 0x201Du, 0x201Au, 0x2018u, 0x2019u,
                           0x2026u, 0x2013u, 0x2014u, 0x2022u, 0x2039u, 0x203Au, 0x2122u})
            v.push_back(c);
        return v;
    }();
    return all;
}

int GlyphAtlas::GlyphOf(const FontFile& f, uint32_t codepoint) {
    if (codepoint > 0x10FFFF) return 0;
    return toolkit::FontCheck::Clamped(stbtt_FindGlyphIndex(&f.info, static_cast<int>(codepoint)), f.glyphCount);
}

GlyphAtlas::FontFile* GlyphAtlas::Font(const std::string& file) {
    auto it = fonts_.find(file);
    if (it != fonts_.end()) return it->second.get();
    std::unique_ptr<FontFile> font;
    std::string why;
    if (auto bytes = engine::Resources::Read(file, engine::Resources::Kind::Font)) {
        font = std::make_unique<FontFile>();
        font->bytes.assign(bytes->begin(), bytes->end());
        // The TrueType reader trusts the file: it sees only a font that passed the check.
        why = toolkit::FontCheck::Check(font->bytes.data(), font->bytes.size());
        if (why.empty() && !stbtt_InitFont(&font->info, font->bytes.data(), 0)) why = "it is not a TrueType font";
        if (why.empty()) font->glyphCount = toolkit::FontCheck::GlyphCount(font->bytes.data(), font->bytes.size());
        else font.reset();
    } else {
        why = bytes.error();
    }
    if (!font) engine::Log::Error("Text in the font file " + file + " cannot be drawn: " + why + ".");
    // A file that failed is stored as null too, so later calls find the entry and neither read nor
    // log again.
    return fonts_.emplace(file, std::move(font)).first->second.get();
}

bool GlyphAtlas::HasGlyph(const std::string& fontFile, uint32_t codepoint) {
    FontFile* f = Font(fontFile);
    return f && GlyphOf(*f, codepoint) != 0;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    constexpr int pad = 1;  // keeps neighbours from bleeding into each other under filtering
    if (w + 2 * pad > size_ || h + 2 * pad > size_) return false;
    if (shelfX_ + w + pad > size_) {
        shelfY_ += shelfHeight_ + pad;
        shelfX_ = pad;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + pad > size_) return false;
    // With height_ at 256, shelfY_ at 240 and h at 30, the glyph needs 240 + 30 + 1 = 271 rows, so
    // the height doubles to 512. The width never changes, so baked glyphs keep their places, and
    // every row becomes dirty because the picture has a new size.
    if (shelfY_ + h + pad > height_) {
        while (shelfY_ + h + pad > height_) height_ = std::min(size_, height_ * 2);
        pixels_.resize(static_cast<size_t>(size_) * height_, 0);  // rows below; the rows above stay
        dirtyTop_ = 0;
        dirtyBottom_ = height_;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + pad;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const BakedGlyph* GlyphAtlas::Glyph(const std::string& fontFile, int pixelHeight, uint32_t codepoint) {
    FontFile* f = Font(fontFile);
    if (!f || pixelHeight <= 0) return nullptr;
    auto key = std::make_tuple(static_cast<const FontFile*>(f), pixelHeight, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    float scale = stbtt_ScaleForPixelHeight(&f->info, static_cast<float>(pixelHeight));
    int glyph = GlyphOf(*f, codepoint);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    BakedGlyph g;
    g.offsetX = x0;
    g.offsetY = y0;
    // A blank such as a space takes no room in the picture but is still cached, with width and
    // height 0.
    if (x1 > x0 && y1 > y0 && !stbtt_IsGlyphEmpty(&f->info, glyph)) {
        int w = x1 - x0, h = y1 - y0;
        if (!Place(w, h, g.atlasX, g.atlasY)) {
            if (!fullReported_)
                engine::Log::Warning("The glyph atlas is full; some letters are left out until it is cleared.");
            fullReported_ = true;
            // Nothing is cached on this path, so the glyph is tried again at the next call and can
            // succeed after Clear.
            return nullptr;
        }
        stbtt_MakeGlyphBitmap(&f->info, &pixels_[static_cast<size_t>(g.atlasY) * size_ + g.atlasX], w, h, size_,
                              scale, scale, glyph);
        g.width = w;
        g.height = h;
        // An empty range must start at this glyph: a plain minimum with the 0 that MarkClean
        // leaves would mark every row from the top.
        if (dirtyTop_ == dirtyBottom_) dirtyTop_ = g.atlasY, dirtyBottom_ = g.atlasY + h;
        dirtyTop_ = std::min(dirtyTop_, g.atlasY);
        dirtyBottom_ = std::max(dirtyBottom_, g.atlasY + h);
    }
    // Entries of a std::map do not move, so the pointer stays valid while other glyphs are added,
    // until Clear.
    return &glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::Prepare(const std::string& fontFile, int pixelHeight, const std::vector<uint32_t>& codepoints) {
    for (uint32_t c : codepoints) Glyph(fontFile, pixelHeight, c);
}

// Pointers that Glyph returned dangle after this. The height is kept, and all rows become dirty
// because the erased pixels have changed too.
void GlyphAtlas::Clear() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    dirtyTop_ = 0;
    dirtyBottom_ = height_;
    fullReported_ = false;
}

void GlyphAtlas::MarkClean() { dirtyTop_ = dirtyBottom_ = 0; }

}  // namespace frontend::gl
