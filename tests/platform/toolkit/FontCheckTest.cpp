// The font check in front of the TrueType reader: every shipped font passes it; a font damaged in
// any structure the reader follows is refused with what is wrong, and a label that names it is
// measured with another shipped font.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TempFolder.h"
#include "platform/toolkit/Font.h"
#include "platform/toolkit/FontCheck.h"

namespace fs = std::filesystem;
using toolkit::FontCheck;

namespace {

// The font is held as a string of raw bytes, so a damage function can cut it short or overwrite
// single fields in place.
std::string Shipped(const char* name) {
    return TempFolder::Read(fs::path(NYXOR_RESOURCE_DIR) / "fonts" / name);
}

// Font files store numbers with the high byte first. The casts to unsigned char matter where char
// is signed: without them a byte such as 0xF0 would be extended with ones and spoil the high byte.
// The offset must lie inside the string.
unsigned U16(const std::string& f, size_t at) { return (unsigned{static_cast<unsigned char>(f[at])} << 8) | static_cast<unsigned char>(f[at + 1]); }
uint32_t U32(const std::string& f, size_t at) { return (uint32_t{U16(f, at)} << 16) | U16(f, at + 2); }
// The second cast keeps just the low eight bits, so 0x1234 is written as 0x12 and 0x34.
void Put16(std::string& f, size_t at, unsigned v) {
    f[at] = static_cast<char>(v >> 8);
    f[at + 1] = static_cast<char>(v);
}
void Put32(std::string& f, size_t at, uint32_t v) {
    Put16(f, at, v >> 16);
    Put16(f, at + 2, v & 0xffff);
}
// The offset of the directory record of `tag`.
size_t Record(const std::string& f, const char* tag) {
    // The number of tables stands at offset 4, and the directory starts at 12 with 16 bytes a
    // record, each beginning with the four letters of its tag.
    for (size_t i = 0, n = U16(f, 4); i < n; ++i)
        if (f.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
    ADD_FAILURE() << "no table " << tag;
    return 0;
}
// A directory record holds the table's offset at 8 and its length at 12, which is why the cases
// below write to those two places.
size_t TableAt(const std::string& f, const char* tag) { return U32(f, Record(f, tag) + 8); }
// The offset in glyf of glyph `g` (long or short glyph index).
size_t GlyphAt(const std::string& f, unsigned g) {
    // The field at offset 50 of head gives the width of the glyph index entries. Long entries are
    // 32-bit byte offsets; short ones are 16-bit and hold half the offset, so they are doubled: an
    // entry of 0x0100 means byte 512.
    const bool longLoca = U16(f, TableAt(f, "head") + 50) == 1;
    const size_t loca = TableAt(f, "loca");
    return TableAt(f, "glyf") + (longLoca ? U32(f, loca + 4 * g) : size_t{U16(f, loca + 2 * g)} * 2);
}
// The first composite glyph.
unsigned FirstComposite(const std::string& f) {
    // A composite glyph is marked by a negative contour count. Two equal index entries mean a
    // glyph without data, and reading its header would give that of the next glyph, so those are
    // skipped. The index has one entry more than there are glyphs, so g + 1 is valid for the last
    // one too.
    for (unsigned g = 1; g < U16(f, TableAt(f, "maxp") + 4); ++g)
        if (GlyphAt(f, g + 1) > GlyphAt(f, g) && static_cast<int16_t>(U16(f, GlyphAt(f, g))) < 0) return g;
    ADD_FAILURE() << "no composite glyph";
    return 0;
}
// The Unicode character map the reader uses (the last Unicode one).
size_t UnicodeMap(const std::string& f) {
    const size_t cmap = TableAt(f, "cmap");
    size_t chosen = 0;
    // The records are 8 bytes each, with platform, encoding and an offset counted from the start
    // of cmap. Platform 0 is Unicode; platform 3 is Windows, where encodings 1 and 10 are its
    // Unicode maps. A later match replaces an earlier one, so the last is kept.
    for (size_t i = 0; i < U16(f, cmap + 2); ++i) {
        size_t rec = cmap + 4 + 8 * i;
        if (U16(f, rec) == 0 || (U16(f, rec) == 3 && (U16(f, rec + 2) == 1 || U16(f, rec + 2) == 10))) chosen = cmap + U32(f, rec + 4);
    }
    return chosen;
}

// Makes the reader use the font's format 4 map (it takes the last Unicode map, a format 12 one in
// the shipped fonts) and returns where it starts.
size_t UseFormat4(std::string& f) {
    const size_t cmap = TableAt(f, "cmap");
    uint32_t format4 = 0;
    for (size_t i = 0; i < U16(f, cmap + 2); ++i)
        if (U16(f, cmap + U32(f, cmap + 4 + 8 * i + 4)) == 4) format4 = U32(f, cmap + 4 + 8 * i + 4);
    EXPECT_NE(format4, 0u) << "the font has a format 4 map";
    // Each record is pointed at the format 4 map, so it no longer matters which of them the reader
    // chooses.
    for (size_t i = 0; i < U16(f, cmap + 2); ++i) Put32(f, cmap + 4 + 8 * i + 4, format4);
    return cmap + format4;
}

TEST(FontCheckTest, EveryShippedFontAndSubsetsOfThemPass) {
    // The subsets (made with fontTools' pyftsubset, as a browser build ships them) are the font
    // fuzzer's seeds.
    for (const char* dir : {"fonts", "../fuzz/corpus/font_loader"}) {
        int fonts = 0;
        for (const auto& e : fs::directory_iterator(fs::path(NYXOR_RESOURCE_DIR) / dir)) {
            if (e.path().extension() != ".ttf") continue;
            SCOPED_TRACE(e.path().string());
            ++fonts;
            std::string f = TempFolder::Read(e.path());
            EXPECT_EQ(FontCheck::Check(reinterpret_cast<const unsigned char*>(f.data()), f.size()), "");
            EXPECT_GT(FontCheck::GlyphCount(reinterpret_cast<const unsigned char*>(f.data()), f.size()), 5);
        }
        // Without a lower limit an empty folder would pass, because the loop over its fonts would
        // check nothing.
        EXPECT_GE(fonts, 2) << dir;
    }
}

TEST(FontCheckTest, AFontDamagedWhereTheReaderLooksIsRefusedWithWhatIsWrong) {
    // A case names the damage, applies it to a copy of the font and gives a part of the message
    // that must come back.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* says;
    };
    const Case cases[] = {
        {"cut to 2,000 bytes", [](std::string& f) { f.resize(2000); }, "lies past the end of the file"},
        {"cut inside the directory", [](std::string& f) { f.resize(40); }, "table directory runs past the end"},
        {"empty", [](std::string& f) { f.clear(); }, "too short for a font"},
        {"a table offset past the end", [](std::string& f) { Put32(f, Record(f, "hmtx") + 8, static_cast<uint32_t>(f.size()) + 10); },
         "table \"hmtx\" lies past the end of the file"},
        {"a table length past the end", [](std::string& f) { Put32(f, Record(f, "glyf") + 12, 0x7fffffff); },
         "table \"glyf\" lies past the end of the file"},
        {"no character map", [](std::string& f) { std::memcpy(&f[Record(f, "cmap")], "xxxx", 4); }, "no \"cmap\" table"},
        {"PostScript outlines", [](std::string& f) { std::memcpy(&f[0], "OTTO", 4); }, "PostScript (CFF) outlines"},
        {"more glyphs than the glyph index holds", [](std::string& f) { Put16(f, TableAt(f, "maxp") + 4, 0xffff); },
         "shorter than its glyphs need"},
        {"a glyph index entry past its table", [](std::string& f) {
             // Entry 40 is overwritten in the width this font uses, as GlyphAt would read it.
             const bool longLoca = U16(f, TableAt(f, "head") + 50) == 1;
             const size_t loca = TableAt(f, "loca");
             if (longLoca) Put32(f, loca + 4 * 40, 0x7ffffff0);
             else Put16(f, loca + 2 * 40, 0xfff0);
         }, "outside the \"glyf\" table"},
        {"no glyph widths", [](std::string& f) { Put16(f, TableAt(f, "hhea") + 34, 0); }, "lists no glyph widths"},
        {"ascent below descent", [](std::string& f) { Put16(f, TableAt(f, "hhea") + 4, 0x8000); }, "ascent is not above its descent"},
        {"a glyph whose points run past its end", [](std::string& f) {
             // Glyph 36 is a simple glyph ('A' and its neighbours in the shipped fonts): its last
             // contour end made huge asks for far more points than it holds.
             size_t g = GlyphAt(f, 36);
             int contours = static_cast<int16_t>(U16(f, g));
             ASSERT_GT(contours, 0);
             // The contour ends follow the 10-byte glyph header, two bytes each, and the last one
             // is the index of the glyph's last point. 0xfff0 is 65,520, so the glyph now claims
             // 65,521 points.
             Put16(f, g + 10 + 2 * (contours - 1), 0xfff0);
         }, "glyph 36 runs past its end"},
        {"a composite glyph that contains itself", [](std::string& f) {
             unsigned g = FirstComposite(f);
             // After the 10-byte header come two bytes of flags and then the number of the first
             // part, at offset 12. Writing the glyph's own number there makes following the parts
             // endless.
             Put16(f, GlyphAt(f, g) + 12, g);
         }, "contains itself"},
        {"a composite placed by matching points", [](std::string& f) {
             size_t at = GlyphAt(f, FirstComposite(f)) + 10;
             // The flag with value 2 says that the two arguments are x and y offsets. With it
             // cleared they are point numbers to be matched.
             Put16(f, at, U16(f, at) & ~2u);
         }, "matching points"},
        {"a composite that moves its part out of the coordinate range", [](std::string& f) {
             // The first composite whose first part is placed by 16-bit offsets.
             for (unsigned g = FirstComposite(f); g < U16(f, TableAt(f, "maxp") + 4); ++g) {
                 size_t at = GlyphAt(f, g);
                 // Passes over glyphs without data, simple glyphs, and composites whose first part
                 // lacks flag 1, which marks 16-bit arguments. With 8-bit arguments the write
                 // below would hit two fields at once.
                 if (GlyphAt(f, g + 1) == at || static_cast<int16_t>(U16(f, at)) >= 0 || !(U16(f, at + 10) & 1)) continue;
                 // The x offset of the first part follows its flags and glyph number. 32,000 still
                 // fits a signed 16-bit number, but leaves only 767 units before the limit of
                 // 32,767 for the part's own points.
                 Put16(f, at + 14, 32000);
                 return;
             }
             ADD_FAILURE() << "no composite with 16-bit offsets";
         }, "out of the coordinate range"},
        {"character map search fields that lie", [](std::string& f) { Put16(f, UseFormat4(f) + 12, 0xfff0); },
         "search fields do not match"},
        {"a character map range offset past its table", [](std::string& f) {
             size_t map = UseFormat4(f);
             // The field at offset 6 holds twice the number of segments.
             size_t seg = U16(f, map + 6) / 2;
             // The range offsets come after a 14-byte header, three arrays of two bytes a segment
             // and two bytes of padding, so they start at 16 + 6 * seg. With 10 segments that is
             // offset 76.
             Put16(f, map + 16 + 6 * seg, 0xfff0);  // the first segment's range offset
         }, "character map (format 4) runs past its end"},
        {"more character groups than the map holds", [](std::string& f) {
             size_t map = UnicodeMap(f);
             // The group count is at offset 12 only in a format 12 map, so the write below needs
             // this check first. The assertion leaves just this lambda, and the loop below goes on
             // with the font it has.
             ASSERT_EQ(U16(f, map), 12u);
             // A group takes 12 bytes, so this count asks for more than three billion bytes.
             Put32(f, map + 12, 0x10000000);
         }, "character map (format 12) runs past its end"},
        {"a character map of a format the reader asserts on", [](std::string& f) { Put16(f, UnicodeMap(f), 2); },
         "format 2, which is not read"},
        {"a kerning lookup offset past its table", [](std::string& f) {
             size_t gpos = TableAt(f, "GPOS");
             // The GPOS header holds the offset of the lookup list at 8. The list starts with its
             // count, followed by the lookup offsets, which are counted from the list and not from
             // the table.
             size_t list = gpos + U16(f, gpos + 8);
             Put16(f, list + 2, 0xfff0);  // the first lookup
         }, "\"GPOS\" table runs past its end"},
    };
    const std::string original = Shipped("DejaVuSans.ttf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so the damages do not add up and the message belongs
        // to one cause.
        std::string f = original;
        c.damage(f);
        std::string why = FontCheck::Check(reinterpret_cast<const unsigned char*>(f.data()), f.size());
        EXPECT_NE(why.find(c.says), std::string::npos) << "said: " << why;
    }
}

class FontFallbackTest : public EngineFixture {};

// The temporary folder holds one damaged and one good font, so a fallback has to be found when
// "Broken" is asked for. The second request must return the same font without logging again.
TEST_F(FontFallbackTest, ALabelThatNamesADamagedFontIsMeasuredWithAnotherShippedFont) {
    TempFolder root;
    std::string damaged = Shipped("DejaVuSans.ttf");
    damaged.resize(2000);
    root.Write("fonts/Broken.ttf", damaged);
    root.Write("fonts/Good.ttf", Shipped("DejaVuSerif.ttf"));
    engine::Resources::SetRoot(root.path());
    const toolkit::Font* font = toolkit::Font::Get("Broken");
    const toolkit::Font* again = toolkit::Font::Get("Broken");
    // Set back before the assertions, because a failed ASSERT_NE returns at once and would leave
    // the resources pointing at a folder that goes away with this test.
    engine::Resources::SetRoot(NYXOR_RESOURCE_DIR);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(again, font);
    EXPECT_NE(font->name(), "Broken");
    EXPECT_GT(font->Advance('W', 20), 0.0f);
    // Two requests were made above, so a count of 1 shows that the failed font is remembered and
    // not checked and reported anew.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "one message for the font, however often it is named";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (root / "fonts/Broken.ttf").string() + ": its table"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "labels that name it use " + font->name()));
}

}  // namespace
