// The font check and, for a font that passes it, everything the program asks of the TrueType
// reader: metrics, the glyph for each code point it draws, widths, kerning and bitmaps. The
// reader is compiled into this target (with the fuzzer's coverage and the sanitizers), so that a
// read past the font that the check let through is found here.
#include <cstdint>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "FuzzSupport.h"
#include "platform/toolkit/FontCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> font(data, data + size);
    if (!toolkit::FontCheck::Check(font.data(), font.size()).empty()) return 0;
    const int glyphs = toolkit::FontCheck::GlyphCount(font.data(), font.size());
    fuzz::Check(glyphs > 0, "a font that passed the check has glyphs");
    stbtt_fontinfo info{};
    if (!stbtt_InitFont(&info, font.data(), 0)) return 0;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    fuzz::Check(ascent - descent > 0, "a font that passed the check has a height");
    const float scale = stbtt_ScaleForPixelHeight(&info, 24.0f);

    std::vector<unsigned char> bitmap(128 * 128);
    auto draw = [&](int glyph) {
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        // The glyph atlas takes no glyph larger than its page; here the page is 128 x 128.
        if (x1 > x0 && y1 > y0 && x1 - x0 <= 128 && y1 - y0 <= 128 && !stbtt_IsGlyphEmpty(&info, glyph))
            stbtt_MakeGlyphBitmap(&info, bitmap.data(), x1 - x0, y1 - y0, 128, scale, scale, glyph);
    };
    // The code points the program draws (ASCII, Latin-1 and the few others of its languages),
    // each looked up as the program does, and kerned against the one before.
    int previous = 0;
    for (uint32_t c = 0x20; c <= 0x17F; ++c) {
        int glyph = toolkit::FontCheck::Clamped(stbtt_FindGlyphIndex(&info, static_cast<int>(c)), glyphs);
        draw(glyph);
        (void)stbtt_GetGlyphKernAdvance(&info, previous, glyph);
        previous = glyph;
    }
    for (uint32_t c : {0x20ACu, 0x2026u, 0x201Eu, 0x10FFFFu, 0xFFFFu}) draw(toolkit::FontCheck::Clamped(stbtt_FindGlyphIndex(&info, static_cast<int>(c)), glyphs));
    // Every glyph by index, composites among them.
    for (int g = 0; g < glyphs && g < 512; ++g) draw(g);
    return 0;
}
