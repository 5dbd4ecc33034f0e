// A TrueType font from resources/fonts/NAME.ttf, measured with stb_truetype. Fonts are loaded
// once by name and live until the program ends. Sizes are pixel heights: ascent minus descent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Result.h"

namespace toolkit {

class Font {
public:
    // The font that labels use when they name none, or name one that is missing.
    static constexpr const char* kDefaultName = "DejaVuSans";

    // The font of that name. A missing, unreadable or damaged font logs one error and gives the
    // default font instead, or the first other shipped font that can be read; null only when no
    // shipped font can be read.
    static const Font* Get(std::string_view name);
    // The names of the fonts in resources/fonts, sorted.
    static std::vector<std::string> ShippedNames();
    // The file a font name stands for (resources/fonts/NAME.ttf).
    static std::filesystem::path FileOf(std::string_view name);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    // How far the pen moves after this code point at `pixelSize`.
    float Advance(uint32_t codepoint, float pixelSize) const;
    // The kerning between two code points at `pixelSize` (usually 0 or negative).
    float Kerning(uint32_t left, uint32_t right, float pixelSize) const;
    // Above the baseline, positive.
    float Ascent(float pixelSize) const;
    // Below the baseline, negative.
    float Descent(float pixelSize) const;
    // The font's extra space between lines.
    float LineGap(float pixelSize) const;
    // True when the font has a glyph for the code point.
    bool HasGlyph(uint32_t codepoint) const;
    // The glyph index for a code point; 0 (the missing glyph) when the font has none.
    int GlyphOf(uint32_t codepoint) const;

private:
    struct Data;
    Font(std::string name, std::filesystem::path file, std::unique_ptr<Data> data);
    // The font read from its file and checked, or why it cannot be used.
    static engine::Result<std::unique_ptr<Font>> Load(std::string_view name);
    static const Font* Fallback(std::string_view failed);

    std::string name_;
    std::filesystem::path file_;
    std::unique_ptr<Data> data_;
};

}  // namespace toolkit
