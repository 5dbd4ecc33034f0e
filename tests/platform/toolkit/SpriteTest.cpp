/*
 * Checks how sprites and pictures become quads in a draw list, and how an atlas index is parsed.
 * The sprite tests swap the default atlas for a tiny one with known numbers, so texture
 * coordinates, sizes and borders can be worked out by hand, and they put the default back
 * afterwards. Unknown names and missing pictures must give a placeholder and a single error,
 * however many frames are built. The parser tests need no scene and feed text straight to the
 * atlas, while one further test looks up names in the shipped atlas.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/SpriteAtlas.h"
#include "platform/toolkit/TextureWidget.h"

using namespace toolkit;

namespace {

// With a scale of 2, two atlas pixels make one layout unit, while texture coordinates are
// fractions of the 64 x 32 picture and do not depend on the scale.
constexpr const char* kTinyAtlas = R"({"width": 64, "height": 32, "scale": 2, "sprites": {
    "dot": {"x": 0, "y": 0, "w": 16, "h": 16, "border": [0, 0, 0, 0]},
    "frame": {"x": 16, "y": 0, "w": 32, "h": 32, "border": [8, 4, 8, 4]},
    "white": {"x": 48, "y": 0, "w": 8, "h": 8, "border": [2, 2, 2, 2], "solid": true}}})";

class SpriteTest : public UiFixture {
protected:
    // The default atlas is shared state, so it is replaced only after the base set-up and once
    // parsing has succeeded. A failed assertion here makes GoogleTest skip the test body.
    void SetUp() override {
        UiFixture::SetUp();
        auto atlas = SpriteAtlas::Parse(kTinyAtlas, "tiny");
        ASSERT_TRUE(atlas) << atlas.error();
        SpriteAtlas::SetDefault(std::move(atlas).value());
    }
    // Without the reload, tests run later in this process would still find the tiny atlas as the
    // default.
    void TearDown() override {
        SpriteAtlas::ReloadDefault();
        UiFixture::TearDown();
    }
    // Counts error lines in the whole log of the test, so a message repeated in a later frame
    // raises the number.
    int ErrorsNaming(const std::string& what) const {
        int n = 0;
        for (auto& l : log.lines())
            if (l.level == engine::LogLevel::Error && l.text.find(what) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(SpriteTest, AKnownSpriteDrawsItsPartOfTheAtlasAtLayoutSize) {
    auto* s = Make<Sprite>("s", {10, 20}, {1, 1});
    s->spriteName("dot");
    s->MakePixelPerfect();
    EXPECT_EQ(s->width(), 8);  // 16 atlas pixels at scale 2
    DrawList list = root->BuildDrawList();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& q = list.items[0];
    EXPECT_EQ(q.source, QuadSource::Atlas);
    // The sprite covers 16 of 64 pixels across and 16 of 32 down, which gives 0.25 and 0.5.
    EXPECT_EQ(q.uv, (UvRect{0, 0, 0.25f, 0.5f}));
    // The position is the centre of the sprite: 10 - 4 and 20 - 4 give the corner (6, 16) of the 8
    // x 8 quad.
    EXPECT_EQ(q.rect, (engine::Rect{6, 16, 8, 8}));
    EXPECT_TRUE(q.borders.empty());
}

TEST_F(SpriteTest, ASlicedSpriteKeepsItsBordersAtLayoutSize) {
    auto* s = Make<SlicedSprite>("s", {}, {200, 100});
    s->spriteName("frame");
    DrawList list = root->BuildDrawList();
    ASSERT_EQ(list.items.size(), 1u);
    // The drawn borders are divided by the scale, 8 / 2 = 4 and 4 / 2 = 2, and do not stretch with
    // the 200 x 100 widget. The texture borders below use the unscaled pixels.
    EXPECT_EQ(list.items[0].borders, (Borders{4, 2, 4, 2}));
    EXPECT_EQ(list.items[0].uvBorders, (Borders{8.0f / 64, 4.0f / 32, 8.0f / 64, 4.0f / 32}));
}

TEST_F(SpriteTest, AnUnknownSpriteIsLoggedOnceAndDrawnAsAMagentaPlaceholder) {
    auto* a = Make<Sprite>("a", {}, {10, 10});
    auto* b = Make<Sprite>("b", {}, {10, 10});
    a->spriteName("Icon_DoesNotExist_1");
    b->spriteName("Icon_DoesNotExist_1");
    // Two sprites over three frames ask for the missing name six times, yet one error is expected
    // for them all.
    for (int frame = 0; frame < 3; ++frame) {
        DrawList list = root->BuildDrawList();
        ASSERT_EQ(list.items.size(), 2u);
        for (auto& item : list.items) {
            EXPECT_EQ(item.source, QuadSource::Placeholder);
            EXPECT_EQ(item.color, Sprite::kPlaceholderColor);
        }
    }
    EXPECT_EQ(ErrorsNaming("Icon_DoesNotExist_1"), 1);
    EXPECT_FALSE(a->isValid());
}

// A sprite the index marks solid is plain colour, whole or sliced: no frame needs the atlas
// picture for it.
TEST_F(SpriteTest, ASolidSpriteIsDrawnAsPlainColourWithoutTheAtlas) {
    auto* plain = Make<Sprite>("plain", {}, {100, 50});
    plain->spriteName("white");
    plain->color({0.2f, 0.4f, 0.6f, 1});
    auto* sliced = Make<SlicedSprite>("sliced", {}, {300, 200});
    sliced->spriteName("white");
    DrawList list = root->BuildDrawList();
    ASSERT_EQ(list.items.size(), 2u);
    for (const DrawItem& q : list.items) {
        EXPECT_EQ(q.source, QuadSource::Solid) << q.sprite;
        EXPECT_TRUE(q.picture.empty()) << q.sprite;
        // The index gives this sprite a border of 2 on each side, but a plain colour has no
        // corners to protect, so even the sliced sprite is drawn as one quad.
        EXPECT_TRUE(q.borders.empty()) << q.sprite;
    }
    EXPECT_EQ(list.items[0].color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(list.items[1].rect.width, 300);
}

TEST_F(SpriteTest, AnEmptySpriteNameDrawsNothing) {
    Make<Sprite>("s", {}, {10, 10});
    // A sprite without a name is left out of the list altogether, unlike an unknown name, which
    // draws a placeholder.
    EXPECT_TRUE(root->BuildDrawList().items.empty());
}

TEST(SpriteAtlasParse, MalformedIndexesAreRefusedWithAReason) {
    // Each text has one fault, and `says` is a fragment the message must contain, so the rest of
    // the wording may change. The limits are checked on sums: x 3 plus width 2 reaches 5 in an
    // atlas 4 wide, and borders of 1 and 2 need 3 in a sprite 2 wide.
    struct { const char* json; const char* says; } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"height": 4, "sprites": {}})", "\"width\" and \"height\""},
        {R"({"width": 4, "height": 4})", "no \"sprites\""},
        {R"({"width": 4, "height": 4, "sprites": {"a": {"x": 0, "y": 0, "w": 1}}})", "\"a\""},
        {R"({"width": 4, "height": 4, "sprites": {"a": {"x": 0, "y": 0, "w": 1, "h": 1, "border": [1, 2]}}})", "four numbers"},
        {R"({"width": 4, "height": 4, "scale": 0, "sprites": {}})", "scale"},
        {R"({"width": 4, "height": 4, "sprites": {"a": {"x": 0, "y": 0, "w": 1, "h": 1, "solid": 1}}})", "\"solid\""},
        {R"({"width": 4, "height": 4, "sprites": {"a": {"x": 0, "y": 0, "w": -2, "h": 1}}})", "size above 0"},
        {R"({"width": 4, "height": 4, "sprites": {"a": {"x": 0, "y": 0, "w": 2, "h": 0}}})", "size above 0"},
        {R"({"width": 4, "height": 4, "sprites": {"a": {"x": -1, "y": 0, "w": 2, "h": 2}}})", "inside the atlas"},
        {R"({"width": 4, "height": 4, "sprites": {"a": {"x": 3, "y": 0, "w": 2, "h": 2}}})", "inside the atlas"},
        {R"({"width": 4, "height": 4, "sprites": {"a": {"x": 0, "y": 0, "w": 2, "h": 2, "border": [-1, 0, 0, 0]}}})",
         "border below 0"},
        {R"({"width": 4, "height": 4, "sprites": {"a": {"x": 0, "y": 0, "w": 2, "h": 2, "border": [1, 0, 2, 0]}}})",
         "wider than the sprite"},
    };
    for (auto& c : cases) {
        auto r = SpriteAtlas::Parse(c.json, "x.json");
        ASSERT_FALSE(r) << c.json;
        EXPECT_NE(r.error().find(c.says), std::string::npos) << r.error();
    }
}

TEST(SpriteAtlasShipped, HasTheSpritesTheAppNames) {
    // This test has no fixture, so it sets the resource folder itself, and does so before the
    // reload that reads the atlas from it.
    engine::Resources::SetRoot(NYXOR_RESOURCE_DIR);
    SpriteAtlas::ReloadDefault();
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    for (const char* name : {"Icon_Location", "Icon_Location_Yellow", "Icon_Location_YellowBlue",
                             "Icon_Location_YellowBlueRed", "Icon_Taxi_Timeline", "Icon_NotNow_Timeline"})
        EXPECT_NE(atlas.Find(name), nullptr) << name;
}

TEST_F(SpriteTest, APictureDrawsWholeAndAMissingOneAsAPlaceholder) {
    auto* t = Make<TextureWidget>("t", {}, {1, 1});
    t->picture("pictures/maker_logo");
    t->MakePixelPerfect();
    // The widget starts 1 wide, so a greater width shows that the size was taken from the loaded
    // picture.
    EXPECT_GT(t->width(), 1);
    auto* missing = Make<TextureWidget>("m", {}, {10, 10});
    missing->picture("pictures/no_such_picture");
    DrawList list = root->BuildDrawList();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].source, QuadSource::Picture);
    EXPECT_EQ(list.items[1].source, QuadSource::Placeholder);
    // A second build asks for the missing picture again; the error count must stay at 1.
    root->BuildDrawList();
    EXPECT_EQ(ErrorsNaming("no_such_picture"), 1);
}

}  // namespace
