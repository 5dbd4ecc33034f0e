/*
 * Checks how a toolkit label turns its text into measured lines and then into items of a draw
 * list. Each test sets properties on labels built by one helper, then reads the result either from
 * the label, through its layout and printed size, or from the list built by the fixture's root.
 * Expected widths and heights come from the font's own metrics, not from stored numbers, so the
 * tests hold for whatever the font file says. The text filter is shared by the labels, so the test
 * that sets it must also clear it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/toolkit/DrawContext.h"
#include "platform/toolkit/Font.h"
#include "platform/toolkit/Label.h"

using namespace toolkit;

namespace {

class LabelTest : public UiFixture {
protected:
    // Each call adds a further object, and earlier labels stay in the scene, so a draw list built
    // later holds an item for each of them. The size and line width are in place before the text
    // is assigned.
    Label* MakeLabel(const std::string& text, int size = 24, int lineWidth = 0) {
        auto* l = Object("label")->AddComponent<Label>();
        l->fontSize(size);
        l->lineWidth(lineWidth);
        l->text(text);
        return l;
    }
};

TEST_F(LabelTest, TheRealFontIsMeasured) {
    const Font* font = Font::Get("DejaVuSans");
    ASSERT_NE(font, nullptr);
    // A pixel size is the font's full height: ascent minus descent.
    EXPECT_NEAR(font->Ascent(24) - font->Descent(24), 24, 1e-3);
    // Proportional: a W is wider than an i.
    EXPECT_GT(font->Advance('W', 24), 2 * font->Advance('i', 24));
    Label* l = MakeLabel("Wi");
    // The width is the sum of both advances plus the kerning of the pair, so a layout that left
    // kerning out would fail for a font that kerns W and i.
    EXPECT_NEAR(l->printedSize().x, font->Advance('W', 24) + font->Kerning('W', 'i', 24) + font->Advance('i', 24), 1e-3);
    EXPECT_NEAR(l->printedSize().y, 24, 1e-3);
}

TEST_F(LabelTest, ALongTextWrapsAtSpacesWithinTheLineWidth) {
    Label* l = MakeLabel("The fugitive hides somewhere in the night city; follow the clues.", 24, 300);
    const LaidOutText& laid = l->layout();
    ASSERT_GT(laid.lines.size(), 1u);
    std::string joined;
    for (const TextLine& line : laid.lines) {
        EXPECT_LE(line.width, 300.0f) << line.text;
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
        // Joining the lines with one space each must give back the source text. That shows a wrap
        // drops just the space it breaks at and loses or repeats no word.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, "The fugitive hides somewhere in the night city; follow the clues.");
    // The gap belongs between lines, so n lines measure n line heights less one gap: nothing is
    // added below the last line.
    EXPECT_NEAR(l->printedSize().y, laid.lines.size() * laid.lineHeight - Font::Get("DejaVuSans")->LineGap(24), 1e-3);
    // The drawn width is the full line width that was set, even where the widest line is shorter.
    EXPECT_EQ(l->drawnSize().x, 300);
}

TEST_F(LabelTest, AWordLongerThanTheLineIsBrokenBetweenLetters) {
    Label* l = MakeLabel("Donaudampfschifffahrtsgesellschaft", 24, 120);
    ASSERT_GT(l->layout().lines.size(), 1u);
    for (const TextLine& line : l->layout().lines) EXPECT_LE(line.width, 120.0f);
}

TEST_F(LabelTest, LineFeedsBreakAndMaxLinesCuts) {
    Label* l = MakeLabel("one\n\nthree\nfour");
    EXPECT_EQ(l->layout().lines.size(), 4u);
    // Two line feeds in a row leave an empty line that counts towards the height and the line
    // limit.
    EXPECT_EQ(l->layout().lines[1].text, "");
    // The layout has been read before this change, so the next read must reflect the new limit and
    // not the earlier four lines.
    l->maxLines(2);
    ASSERT_EQ(l->layout().lines.size(), 2u);
    EXPECT_EQ(l->layout().lines[0].text, "one");
}

TEST_F(LabelTest, GermanRunsWiderThanEnglish) {
    struct { const char* english; const char* german; } pairs[] = {
        {"Next player", "Nächster Spieler"},
        {"Hand over", "Gerät weitergeben"},
        {"Where is the fugitive now?", "Wo befindet sich der Flüchtige jetzt?"},
    };
    for (auto& p : pairs) {
        float en = MakeLabel(p.english)->printedSize().x;
        float de = MakeLabel(p.german)->printedSize().x;
        EXPECT_GT(de, en) << p.german;
    }
}

TEST_F(LabelTest, AssignedTextsGoThroughTheHookAndTheFilter) {
    struct Shouting : Label {
        std::string OnTextAssigned(const std::string& v) override { return v + "!"; }
    };
    auto* own = Object("own")->AddComponent<Shouting>();
    own->text("stop");
    EXPECT_EQ(own->text(), "stop!");

    Label::SetTextFilter([](const std::string& v) { return v.starts_with("$") ? "translated" : v; });
    Label* plain = MakeLabel("$_Menu_Yes");
    EXPECT_EQ(plain->text(), "translated");
    plain->text("plain");
    EXPECT_EQ(plain->text(), "plain");
    // An empty function removes the filter; left in place, it would alter texts beginning with "$"
    // in later tests of this process.
    Label::SetTextFilter({});
}

TEST_F(LabelTest, AMissingFontIsReportedOnceAndTheDefaultIsUsed) {
    Label* a = MakeLabel("Hello");
    float expected = a->printedSize().x;
    a->font("NoSuchFont");
    // A second label asks for the same font, so the single report expected below is counted per
    // font name and not per label.
    MakeLabel("again")->font("NoSuchFont");
    EXPECT_NEAR(a->printedSize().x, expected, 1e-3);
    DrawList list = root->BuildDrawList();
    ASSERT_EQ(list.items.size(), 2u);
    for (auto& item : list.items) {
        EXPECT_EQ(item.font, "DejaVuSans");
        EXPECT_FALSE(item.fontFile.empty());
    }
    int reports = 0;
    for (auto& line : log.lines())
        if (line.level == engine::LogLevel::Error && line.text.find("NoSuchFont") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(LabelTest, TextRunsCarryLinesPlacedByAlignmentAndPivot) {
    Label* l = MakeLabel("ab\nabcd", 20);
    l->pivot(Pivot::TopLeft);
    l->transform().localPosition({100, 50, 0});
    l->alignment(TextAlignment::Right);
    l->effect(TextEffect::Shadow);
    l->effectDistance({2, 2});
    DrawList list = root->BuildDrawList();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& t = list.items[0];
    ASSERT_EQ(t.kind, DrawItem::Kind::Text);
    ASSERT_EQ(t.lines.size(), 2u);
    const LaidOutText& laid = l->layout();
    float boxWidth = l->printedSize().x;
    // The first baseline sits one ascent below the top; right-aligned lines end at the box's edge.
    EXPECT_NEAR(t.lines[0].origin.y, 50 - laid.ascent, 1e-3);
    EXPECT_NEAR(t.lines[1].origin.y, 50 - laid.ascent - laid.lineHeight, 1e-3);
    EXPECT_NEAR(t.lines[0].origin.x + t.lines[0].width, 100 + boxWidth, 1e-3);
    // "abcd" is the widest line and fills the box, so it starts at the left edge, x = 100, even
    // when aligned right; the shorter "ab" starts further in.
    EXPECT_NEAR(t.lines[1].origin.x, 100, 1e-3);
    EXPECT_EQ(t.lines[1].glyphs.size(), 4u);
    EXPECT_EQ(t.effect, TextEffect::Shadow);
    EXPECT_FLOAT_EQ(t.pixelSize, 20);
}

TEST_F(LabelTest, ScaleGrowsThePixelSize) {
    Label* l = MakeLabel("Credits", 20);
    l->transform().localScale({2, 2, 1});
    DrawList list = root->BuildDrawList();
    ASSERT_EQ(list.items.size(), 1u);
    // The font size of 20 times the scale of 2 gives 40 pixels. The label's own measures stay
    // unscaled, which is why the drawn width is compared with twice the printed one.
    EXPECT_FLOAT_EQ(list.items[0].pixelSize, 40);
    EXPECT_NEAR(list.items[0].lines[0].width, 2 * l->printedSize().x, 1e-3);
    EXPECT_NEAR(l->relativeSize().y, 1, 1e-3);
}

}  // namespace
