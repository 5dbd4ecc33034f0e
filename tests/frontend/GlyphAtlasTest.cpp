// The glyph atlas: every letter the app's texts use can be drawn from the shipped font, glyphs
// are baked once, and a full atlas degrades to missing letters instead of failing.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "frontend/gl/GlyphAtlas.h"
#include "platform/toolkit/Font.h"
#include "platform/toolkit/TextLayout.h"

using frontend::gl::GlyphAtlas;

namespace {

class GlyphAtlasTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        font = toolkit::Font::FileOf("DejaVuSans").string();
    }
    std::string font;
};

// Every code point beyond ASCII in the shipped text resources and scenes.
std::set<uint32_t> CodePointsOfTheTexts() {
    std::set<uint32_t> all;
    for (auto& e : std::filesystem::recursive_directory_iterator(NYXOR_RESOURCE_DIR)) {
        auto ext = e.path().extension();
        if (ext != ".txt" && ext != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        for (uint32_t c : toolkit::TextLayout::Decode(ss.str()))
            if (c > 0x7E) all.insert(c);
    }
    return all;
}

TEST_F(GlyphAtlasTest, EveryLetterOfTheShippedTextsIsCoveredAndInTheFont) {
    std::set<uint32_t> covered(GlyphAtlas::LanguageCoverage().begin(), GlyphAtlas::LanguageCoverage().end());
    GlyphAtlas atlas(256);
    for (uint32_t c : CodePointsOfTheTexts()) {
        EXPECT_TRUE(covered.count(c)) << "U+" << std::hex << c << " is used but not in the coverage list";
        EXPECT_TRUE(atlas.HasGlyph(font, c)) << "U+" << std::hex << c << " is missing from DejaVuSans";
    }
}

TEST_F(GlyphAtlasTest, TheWholeCoverageBakesWithVisibleLettersInBothWeights) {
    for (const char* name : {"DejaVuSans", "DejaVuSans-Bold"}) {
        GlyphAtlas atlas;
        std::string file = toolkit::Font::FileOf(name).string();
        for (uint32_t c : GlyphAtlas::LanguageCoverage()) {
            EXPECT_TRUE(atlas.HasGlyph(file, c)) << name << " lacks U+" << std::hex << c;
            const auto* g = atlas.Glyph(file, 24, c);
            ASSERT_NE(g, nullptr);
            bool blank = c == 0x20 || c == 0xA0;
            EXPECT_EQ(g->width == 0, blank) << name << " U+" << std::hex << c;
        }
        EXPECT_LT(atlas.fill(), 0.2f);
    }
}

TEST_F(GlyphAtlasTest, AGlyphIsBakedOncePerSizeAndMarksItsRowsForUpload) {
    GlyphAtlas atlas(512);
    atlas.MarkClean();
    const auto* a = atlas.Glyph(font, 32, 'A');
    ASSERT_NE(a, nullptr);
    EXPECT_LT(atlas.dirtyTop(), atlas.dirtyBottom());
    EXPECT_LE(atlas.dirtyTop(), a->atlasY);
    EXPECT_GE(atlas.dirtyBottom(), a->atlasY + a->height);
    atlas.MarkClean();
    EXPECT_EQ(atlas.Glyph(font, 32, 'A'), a);
    EXPECT_EQ(atlas.dirtyTop(), atlas.dirtyBottom());
    EXPECT_EQ(atlas.glyphCount(), 1u);
    const auto* big = atlas.Glyph(font, 64, 'A');
    EXPECT_NE(big, a);
    EXPECT_GT(big->height, a->height * 1.8);
    // Coverage lies inside the glyph's own cell and its pixels are not all empty.
    int sum = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x) sum += atlas.pixels()[(a->atlasY + y) * atlas.size() + a->atlasX + x];
    EXPECT_GT(sum, 0);
}

// The picture starts a few shelves high and grows as glyphs need room: the glyphs baked before
// keep their place and their pixels, and the whole grown picture is marked for upload.
TEST_F(GlyphAtlasTest, ThePictureGrowsInHeightAsGlyphsNeedRoomAndKeepsWhatItHolds) {
    GlyphAtlas atlas(1024);
    EXPECT_EQ(atlas.height(), GlyphAtlas::kStartHeight);
    EXPECT_EQ(atlas.pixels().size(), size_t{1024} * GlyphAtlas::kStartHeight);
    const auto* first = atlas.Glyph(font, 40, 'W');
    ASSERT_NE(first, nullptr);
    const frontend::gl::BakedGlyph kept = *first;
    auto sum = [&](const frontend::gl::BakedGlyph& g) {
        long total = 0;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) total += atlas.pixels()[(g.atlasY + y) * atlas.size() + g.atlasX + x];
        return total;
    };
    const long inked = sum(kept);
    ASSERT_GT(inked, 0);
    atlas.MarkClean();
    // Large letters in many sizes fill more shelves than the start height holds.
    for (int px = 60; px <= 120; px += 6)
        for (uint32_t c = 'A'; c <= 'Z'; ++c) ASSERT_NE(atlas.Glyph(font, px, c), nullptr) << px << " " << c;
    EXPECT_GT(atlas.height(), GlyphAtlas::kStartHeight);
    EXPECT_LE(atlas.height(), atlas.size());
    EXPECT_EQ(atlas.pixels().size(), size_t{1024} * atlas.height());
    EXPECT_EQ(atlas.dirtyTop(), 0);
    EXPECT_EQ(atlas.dirtyBottom(), atlas.height());
    const auto* again = atlas.Glyph(font, 40, 'W');
    EXPECT_EQ(again->atlasX, kept.atlasX);
    EXPECT_EQ(again->atlasY, kept.atlasY);
    EXPECT_EQ(sum(*again), inked);
}

TEST_F(GlyphAtlasTest, AFullAtlasLeavesLettersOutWithOneWarningUntilCleared) {
    GlyphAtlas atlas(64);
    int missing = 0;
    for (uint32_t c = 'A'; c <= 'Z'; ++c)
        if (!atlas.Glyph(font, 30, c)) ++missing;
    EXPECT_GT(missing, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    atlas.Clear();
    EXPECT_EQ(atlas.glyphCount(), 0u);
    EXPECT_NE(atlas.Glyph(font, 30, 'A'), nullptr);
}

TEST_F(GlyphAtlasTest, AMissingFontIsReportedOnceAndDrawsNothing) {
    GlyphAtlas atlas(64);
    EXPECT_EQ(atlas.Glyph("/no/such/font.ttf", 20, 'A'), nullptr);
    EXPECT_EQ(atlas.Glyph("/no/such/font.ttf", 20, 'B'), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("/no/such/font.ttf"));
}

}  // namespace
