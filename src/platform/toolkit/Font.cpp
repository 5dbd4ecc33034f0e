/*
 * Loads TrueType fonts by name, keeps them for the life of the program and measures glyphs with
 * stb_truetype. Get is the cached way in: it calls Load for a new name and, when that fails, lets
 * Fallback choose a font to stand in. Load checks the name and then the file's bytes before the
 * reader parses them. The measuring methods work in font units and scale to the pixel height asked
 * for, with GlyphOf turning code points into glyph indices.
 */
#include "platform/toolkit/Font.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/toolkit/FontCheck.h"

namespace toolkit {

// `info` points into `bytes`, so the bytes must stay unchanged and live as long as it does.
// `advances` is filled on demand by the const method Advance, hence mutable.
struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int glyphCount = 0;
    int ascent = 0, descent = 0, lineGap = 0;
    mutable std::unordered_map<uint32_t, int> advances;  // in font units
};

namespace {

// A font by name: the one read from its file, and the one labels that name it use (itself, or a
// stand-in when its file cannot be used).
struct Entry {
    // Null when the name's own file could not be used; `shown` then points to a font owned by
    // another entry, or is null as well.
    std::unique_ptr<Font> font;
    const Font* shown = nullptr;
};

std::map<std::string, Entry, std::less<>>& Cache() {
    static std::map<std::string, Entry, std::less<>> fonts;
    return fonts;
}

}  // namespace

Font::Font(std::string name, std::filesystem::path file, std::unique_ptr<Data> data)
    : name_(std::move(name)), file_(std::move(file)), data_(std::move(data)) {}

// Defined here because destroying the unique_ptr to Data needs the complete type.
Font::~Font() = default;

std::filesystem::path Font::FileOf(std::string_view name) {
    return engine::Resources::Root() / "fonts" / (std::string(name) + ".ttf");
}

engine::Result<std::unique_ptr<Font>> Font::Load(std::string_view name) {
    if (name.empty() || !engine::Resources::IsSafeRelativePath(name))
        return engine::Failure{"\"" + std::string(name) + "\" is no font name"};
    std::filesystem::path file = FileOf(name);
    auto bytes = engine::Resources::Read(file, engine::Resources::Kind::Font);
    if (!bytes) return engine::Failure{bytes.error()};
    auto data = std::make_unique<Data>();
    data->bytes.assign(bytes->begin(), bytes->end());
    // The TrueType reader trusts the file: it sees only a font that passed the check.
    if (std::string why = FontCheck::Check(data->bytes.data(), data->bytes.size()); !why.empty())
        return engine::Failure{file.string() + ": " + why};
    // Kept as the limit that GlyphOf hands to FontCheck::Clamped.
    data->glyphCount = FontCheck::GlyphCount(data->bytes.data(), data->bytes.size());
    if (!stbtt_InitFont(&data->info, data->bytes.data(), 0)) return engine::Failure{file.string() + ": it is not a TrueType font"};
    stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
    return std::unique_ptr<Font>(new Font(std::string(name), file, std::move(data)));
}

std::vector<std::string> Font::ShippedNames() {
    std::vector<std::string> names;
    // With an error code, a missing or unreadable folder ends the loop instead of throwing, and
    // the names found so far are returned.
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(engine::Resources::Root() / "fonts", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".ttf") names.push_back(it->path().stem().string());
    // Directory order is unspecified; sorting gives Fallback the same candidates in the same order
    // on each run.
    std::sort(names.begin(), names.end());
    return names;
}

const Font* Font::Get(std::string_view name) {
    if (name.empty()) name = kDefaultName;
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it == cache.end()) {
        // A name that failed stays in the cache with the font that stands in for it, so its error
        // is logged only once.
        auto loaded = Load(name);
        Entry entry;
        if (loaded) {
            entry.font = std::move(loaded).value();
            entry.shown = entry.font.get();
        } else {
            entry.shown = Fallback(name);
            engine::Log::Error("The font \"" + std::string(name) + "\" cannot be used (" + loaded.error() + "); " +
                               (entry.shown ? "labels that name it use " + entry.shown->name() + "."
                                            : std::string("no shipped font can be read, so text is measured with a "
                                                          "rough estimate and may not be drawn.")));
        }
        // Fallback may have added entries of its own meanwhile. Map nodes do not move, and each
        // Font sits on the heap, so pointers already handed out stay valid.
        it = cache.emplace(std::string(name), std::move(entry)).first;
    }
    return it->second.shown;
}

// Tries the default font first, then the shipped ones by name, and returns null when none can be
// loaded. It calls Load rather than Get, so a bad candidate does not start another search.
const Font* Font::Fallback(std::string_view failed) {
    std::vector<std::string> order{kDefaultName};
    for (std::string& n : ShippedNames()) order.push_back(std::move(n));
    for (const std::string& n : order) {
        if (n == failed) continue;
        auto& cache = Cache();
        // A font that is already in the cache has been tried; its stand-in is no better.
        if (auto it = cache.find(n); it != cache.end()) {
            if (it->second.font) return it->second.font.get();
            continue;
        }
        auto loaded = Load(n);
        // This failure is neither logged nor cached; a later Get for that name reports it.
        if (!loaded) continue;
        Entry entry;
        entry.font = std::move(loaded).value();
        entry.shown = entry.font.get();
        return cache.emplace(n, std::move(entry)).first->second.shown;
    }
    return nullptr;
}

float Font::Advance(uint32_t codepoint, float pixelSize) const {
    auto it = data_->advances.find(codepoint);
    if (it == data_->advances.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&data_->info, GlyphOf(codepoint), &advance, &bearing);
        it = data_->advances.emplace(codepoint, advance).first;
    }
    // The cache holds unscaled advances, so one entry serves all sizes. With an ascent of 1900 and
    // a descent of -500 units, a height of 24 pixels gives a scale of 24 / 2400 = 0.01, and an
    // advance of 1200 units becomes 12 pixels.
    return it->second * stbtt_ScaleForPixelHeight(&data_->info, pixelSize);
}

float Font::Kerning(uint32_t left, uint32_t right, float pixelSize) const {
    int k = stbtt_GetGlyphKernAdvance(&data_->info, GlyphOf(left), GlyphOf(right));
    return k * stbtt_ScaleForPixelHeight(&data_->info, pixelSize);
}

// Descent is typically negative, as it lies below the baseline: in the example above, Ascent gives
// 19 and Descent -5, which together span the 24 pixels.
float Font::Ascent(float pixelSize) const { return data_->ascent * stbtt_ScaleForPixelHeight(&data_->info, pixelSize); }
float Font::Descent(float pixelSize) const { return data_->descent * stbtt_ScaleForPixelHeight(&data_->info, pixelSize); }
float Font::LineGap(float pixelSize) const { return data_->lineGap * stbtt_ScaleForPixelHeight(&data_->info, pixelSize); }

bool Font::HasGlyph(uint32_t codepoint) const {
    // Index 0 is TrueType's glyph for missing characters.
    return GlyphOf(codepoint) != 0;
}

int Font::GlyphOf(uint32_t codepoint) const {
    // Values beyond the last Unicode code point stop here, before the narrowing to int could make
    // a large one negative.
    if (codepoint > 0x10FFFF) return 0;
    return FontCheck::Clamped(stbtt_FindGlyphIndex(&data_->info, static_cast<int>(codepoint)), data_->glyphCount);
}

}  // namespace toolkit
