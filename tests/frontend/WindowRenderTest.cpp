// The window draws what the scene and the UI hold: checked on the pixels of its screenshots.
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "frontend/gl/SceneRenderer.h"
#include "frontend/gl/TextureCache.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/ClipPanel.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/SpriteAtlas.h"
#include "platform/toolkit/TextureWidget.h"
#include "platform/toolkit/UiRoot.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using frontend::gl::Image;

namespace {

class WindowRenderTest : public WindowFixture {
protected:
    engine::Camera* MakeCamera(Vector3 position, Vector3 target, Color background, Vector3 up = Vector3::up()) {
        SceneObject* o = SceneObject::Create("Main Camera");
        o->tag("MainCamera");
        auto* c = o->AddComponent<engine::Camera>();
        c->backgroundColor = background;
        o->transform().position(position);
        o->transform().LookAt(target, up);
        return c;
    }
    engine::Renderer* Shape(const std::string& mesh, Vector3 position, Vector3 scale, Color color,
                            const std::string& shader = "Unlit", const std::string& texture = "") {
        SceneObject* o = SceneObject::Create(mesh);
        o->transform().position(position);
        o->transform().localScale(scale);
        auto* r = o->AddComponent<engine::Renderer>();
        r->mesh = mesh;
        r->material({color, texture, shader});
        return r;
    }
    toolkit::UiRoot* Canvas() {
        if (!canvas_) canvas_ = SceneObject::Create("Canvas")->AddComponent<toolkit::UiRoot>();
        return canvas_;
    }
    template <class W>
    W* Widget(Vector2 position, Vector2 size, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create("w", parent ? parent : Canvas()->gameObject());
        o->transform().localPosition({position.x, position.y, 0});
        W* w = o->AddComponent<W>();
        w->size(size);
        return w;
    }
    Image Draw() {
        WindowFrames(2);
        return Capture();
    }
    // A picture whose top half is red and bottom half blue, in a resource folder of its own.
    void WriteHalvesPicture() {
        std::filesystem::create_directories(tempDir + "/pictures");
        Image img;
        img.width = img.height = 16;
        img.pixels.resize(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint8_t* p = &img.pixels[(y * 16 + x) * 4];
                p[0] = y < 8 ? 255 : 0;
                p[2] = y < 8 ? 0 : 255;
                p[3] = 255;
            }
        ASSERT_TRUE(img.WritePng(tempDir + "/pictures/halves.png"));
        engine::Resources::SetRoot(tempDir);
    }

    toolkit::UiRoot* canvas_ = nullptr;
    const Color red = Hex("#D63031"), blue = Hex("#2E86DE"), deep = Hex("#22335A"), black = Hex("#000000");
};

TEST_F(WindowRenderTest, WithoutACameraTheScreenShowsTheNight) {
    Image img = Draw();
    EXPECT_TRUE(ColourNear(img, 5, 5, frontend::gl::SceneRenderer::kNight));
    EXPECT_TRUE(ColourNear(img, 1270, 710, frontend::gl::SceneRenderer::kNight));
}

TEST_F(WindowRenderTest, AnUnlitPlaneShowsItsColourAndTheCameraBackgroundAroundIt) {
    MakeCamera({0, 10, 0}, {0, 0, 0}, deep, Vector3::forward());
    Shape("Plane", {0, 0, 0}, {4, 1, 4}, red);
    Image img = Draw();
    EXPECT_TRUE(ColourNear(img, 640, 360, red));
    EXPECT_TRUE(ColourNear(img, 20, 20, deep));
    EXPECT_TRUE(ColourNear(img, 1260, 700, deep));
}

TEST_F(WindowRenderTest, APictureOnAPlaneHasItsTopEdgeTowardsPlusZ) {
    WriteHalvesPicture();
    MakeCamera({0, 10, 0}, {0, 0, 0}, black, Vector3::forward());
    Shape("Plane", {0, 0, 0}, {6, 1, 6}, Color::white(), "Unlit", "pictures/halves");
    Image img = Draw();
    EXPECT_TRUE(ColourNear(img, 640, 250, Hex("#FF0000")));  // upper half of the screen
    EXPECT_TRUE(ColourNear(img, 640, 470, Hex("#0000FF")));
}

TEST_F(WindowRenderTest, APictureOnAQuadStandsUprightBeforeTheCamera) {
    WriteHalvesPicture();
    MakeCamera({0, 0, -10}, {0, 0, 0}, black);
    Shape("Quad", {0, 0, 0}, {6, 6, 1}, Color::white(), "Unlit", "pictures/halves");
    Image img = Draw();
    EXPECT_TRUE(ColourNear(img, 640, 250, Hex("#FF0000")));
    EXPECT_TRUE(ColourNear(img, 640, 470, Hex("#0000FF")));
}

// A 64 x 64 red picture drawn 8 pixels wide, that is from its fourth level: the levels of a file
// made for it (blue here, so that they show) are the ones drawn; levels that do not fit the
// picture are reported and the driver's own (red) are drawn instead.
TEST_F(WindowRenderTest, APictureIsDrawnFromTheMipLevelsMadeForIt) {
    struct Case {
        const char* what;
        int mipsWidth, mipsHeight;  // 0: no file
        const char* seen;
        bool warned;
    };
    const Case cases[] = {
        {"levels made for it", 32, 63, "#0000FF", false},
        {"no levels beside it", 0, 0, "#FF0000", false},
        {"levels of another picture", 16, 31, "#FF0000", true},
        {"levels cut short", 32, 40, "#FF0000", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "solid" + std::to_string(n++);
        std::filesystem::create_directories(tempDir + "/pictures");
        auto write = [](const std::string& file, int w, int h, uint8_t r, uint8_t b) {
            Image img;
            img.width = w, img.height = h;
            img.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
            for (size_t i = 0; i < img.pixels.size(); i += 4) img.pixels[i] = r, img.pixels[i + 2] = b, img.pixels[i + 3] = 255;
            return static_cast<bool>(img.WritePng(file));
        };
        ASSERT_TRUE(write(tempDir + "/pictures/" + name + ".png", 64, 64, 255, 0));
        if (c.mipsWidth) ASSERT_TRUE(write(tempDir + "/pictures/" + name + ".mips.png", c.mipsWidth, c.mipsHeight, 0, 255));
        engine::Resources::SetRoot(tempDir);
        engine::FrameLoop::Reset();
        log.Clear();
        MakeCamera({0, 0, -10}, {0, 0, 0}, black);
        // 8 pixels of a 720-pixel-high view of about 11.5 units: 0.13 units.
        Shape("Quad", {0, 0, 0}, {0.13f, 0.13f, 1}, Color::white(), "Unlit", "pictures/" + name);
        Image img = Draw();
        EXPECT_TRUE(ColourNear(img, 640, 360, Hex(c.seen), 40)) << c.what;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "do not fit the picture"), c.warned) << c.what;
    }
}

// A new scene's first frame lets go of the pictures that only the scene before drew; a picture
// shown again loads again and draws as before.
TEST_F(WindowRenderTest, ANewSceneLetsGoOfThePicturesOnlyTheSceneBeforeDrew) {
    WriteHalvesPicture();
    const Color top = Hex("#FF0000"), bottom = Hex("#0000FF");  // the halves' colours
    auto show = [&](const std::string& picture, Vector2 at) {
        canvas_ = nullptr;
        auto* w = Widget<toolkit::TextureWidget>(at, {200, 200});
        w->picture(picture);
    };
    show("pictures/halves", {0, 0});
    Image first = Draw();
    EXPECT_TRUE(window.PictureLoaded("pictures/halves"));
    EXPECT_TRUE(ColourNear(first, 640, 300, top));

    engine::Scene::Active().Clear();
    show("", {0, 0});
    Draw();
    EXPECT_FALSE(window.PictureLoaded("pictures/halves")) << "the last scene's picture is still loaded";

    engine::Scene::Active().Clear();
    show("pictures/halves", {0, 0});
    Image again = Draw();
    EXPECT_TRUE(window.PictureLoaded("pictures/halves"));
    EXPECT_TRUE(ColourNear(again, 640, 300, top));
    EXPECT_TRUE(ColourNear(again, 640, 420, bottom));

    // The next scene shows another picture: the last one goes before it loads, so the two are
    // never held together.
    ASSERT_TRUE(std::filesystem::copy_file(tempDir + "/pictures/halves.png", tempDir + "/pictures/other.png",
                                           std::filesystem::copy_options::overwrite_existing));
    window.pictures().RestartMostPixelsHeld();
    const size_t before = window.pictures().pixelsHeld();
    engine::Scene::Active().Clear();
    show("pictures/other", {0, 0});
    Image other = Draw();
    EXPECT_TRUE(window.PictureLoaded("pictures/other"));
    EXPECT_FALSE(window.PictureLoaded("pictures/halves"));
    EXPECT_TRUE(ColourNear(other, 640, 300, top));
    EXPECT_EQ(window.pictures().pixelsHeld(), before);
    EXPECT_EQ(window.pictures().mostPixelsHeld(), before) << "both scenes' pictures were held at once";
}

TEST_F(WindowRenderTest, AMissingPictureIsACheckerAndReportedOnce) {
    MakeCamera({0, 10, 0}, {0, 0, 0}, black, Vector3::forward());
    Shape("Plane", {0, 0, 0}, {6, 1, 6}, Color::white(), "Unlit", "pictures/NoSuchPicture");
    WindowFrames(5);
    Image img = Capture();
    int magenta = 0, dark = 0;
    for (int y = 200; y < 520; y += 4)
        for (int x = 480; x < 800; x += 4) {
            const uint8_t* p = img.At(x, y);
            if (p[0] > 200 && p[1] < 60 && p[2] > 200) ++magenta;
            if (p[0] < 100 && p[1] < 100 && p[2] < 100) ++dark;
        }
    EXPECT_GT(magenta, 100);
    EXPECT_GT(dark, 100);
    int reports = 0;
    for (auto& l : log.lines())
        if (l.level == engine::LogLevel::Error && l.text.find("NoSuchPicture") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

struct Transparency {
    const char* name;
    int farOrder;     // sorting order of the far, green surface
    Color expected;   // half blue and half green over black
};

class TransparencyTest : public WindowRenderTest, public ::testing::WithParamInterface<Transparency> {};

TEST_P(TransparencyTest, TransparentSurfacesBlendInSortedOrder) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, black);
    // The near one is made first, so only sorting can draw it last.
    Shape("Quad", {0, 0, 0}, {4, 4, 1}, {0, 0, 1, 0.5f}, "Transparent");
    Shape("Quad", {0, 0, 5}, {8, 8, 1}, {0, 1, 0, 0.5f}, "Transparent")->sortingOrder = GetParam().farOrder;
    Image img = Draw();
    EXPECT_TRUE(ColourNear(img, 640, 360, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Orders, TransparencyTest,
                         ::testing::Values(Transparency{"BackToFront", 0, {0, 0.25f, 0.5f, 1}},
                                           Transparency{"HigherOrderLast", 1, {0, 0.5f, 0.25f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowRenderTest, ALitSurfaceFacingTheLightIsBrighterThanOneTurnedAway) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, black);
    Vector3 l = frontend::gl::SceneRenderer::LightDirection();
    // Two quads whose faces turn towards and away from the light, both still seen by the camera.
    auto* toward = Shape("Quad", {-2.5f, 0, 0}, {2, 2, 1}, Color::white(), "Lit");
    auto* away = Shape("Quad", {2.5f, 0, 0}, {2, 2, 1}, Color::white(), "Lit");
    float yaw = l.x < 0 ? 50.0f : -50.0f;
    toward->transform().rotation(engine::Quaternion::Euler(0, yaw, 0));
    away->transform().rotation(engine::Quaternion::Euler(0, -yaw, 0));
    Image img = Draw();
    Vector2 a{640 - 2.5f * 360 / 5.7735f, 360}, b{640 + 2.5f * 360 / 5.7735f, 360};
    int bright = img.At(int(a.x), int(a.y))[0], dim = img.At(int(b.x), int(b.y))[0];
    EXPECT_GT(bright, dim + 20);
    EXPECT_GT(dim, 40);  // the ambient light keeps it from going black
}

// A standing column near the board's edge throws its shadow over the board and on over the table
// past the edge; the board and the table elsewhere, near and far, keep their colours.
TEST_F(WindowRenderTest, AShadowFallsOnTheBoardAndTheTablePastItsEdgeAndNowhereElse) {
    engine::Camera* camera = MakeCamera({0, 30, 0}, {0, 0, 0}, black, Vector3::forward());
    Shape("Plane", {0, 0, 0}, {10, 1, 10}, Color::white());
    Shape("Plane", {0, -0.05f, 0}, {400, 1, 400}, Color::white(), "Table");
    auto* column = Shape("Cube", {3.5f, 2, 0}, {1, 4, 1}, Color::white(), "Lit");
    // Where the light through the column's axis at height h meets the ground.
    const Vector3 l = frontend::gl::SceneRenderer::LightDirection();
    auto shadowAt = [&](float h, float y) { return Vector3{3.5f - l.x / l.y * h, y, -l.z / l.y * h}; };
    const Image lit = Draw();
    column->castShadows = true;
    const Image shaded = Draw();
    auto pixel = [&](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return std::pair{static_cast<int>(s.x), lit.height - 1 - static_cast<int>(s.y)};
    };
    auto red = [](const Image& img, std::pair<int, int> p) { return int(img.At(p.first, p.second)[0]); };
    struct Point {
        const char* what;
        Vector3 world;
        bool inShadow;
    };
    const Point points[] = {
        {"board in the shadow", shadowAt(2.2f, 0), true},
        {"table past the edge in the shadow", shadowAt(3.6f, -0.05f), true},
        {"board beside the shadow", {-3, 0, -3}, false},
        {"board on the shadow's side, off it", {4.5f, 0, -3.5f}, false},
        {"table near the board", {-6, -0.05f, 2}, false},
        {"table far away", {-20, -0.05f, -12}, false},
        {"table far beyond the shadow's end", {20, -0.05f, 1.5f}, false},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.what);
        const auto at = pixel(p.world);
        ASSERT_TRUE(at.first >= 0 && at.first < lit.width && at.second >= 0 && at.second < lit.height);
        if (p.inShadow) {
            EXPECT_LT(red(shaded, at), red(lit, at) * 0.8);
            EXPECT_GT(red(shaded, at), 40);  // never black
        } else {
            EXPECT_NEAR(red(shaded, at), red(lit, at), 2);
        }
    }
}

struct WindowSize {
    int width, height;
};

class UiScaleTest : public WindowRenderTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(UiScaleTest, AWidgetSitsAtItsLayoutPlaceInAnyWindowSize) {
    Reopen(GetParam().width, GetParam().height);
    Widget<toolkit::Sprite>({-440, 200}, {80, 80})->spriteName("NoSuchSprite");  // a magenta placeholder
    Image img = Draw();
    ASSERT_EQ(img.width, GetParam().width);
    EXPECT_TRUE(ColourNear(img, PixelOf(img, {-440, 200}), toolkit::Sprite::kPlaceholderColor));
    EXPECT_TRUE(ColourNear(img, PixelOf(img, {-440 + 36, 200 - 36}), toolkit::Sprite::kPlaceholderColor));
    EXPECT_TRUE(ColourNear(img, PixelOf(img, {-440 + 50, 200}), frontend::gl::SceneRenderer::kNight));
    EXPECT_TRUE(ColourNear(img, PixelOf(img, {-440, 200 + 50}), frontend::gl::SceneRenderer::kNight));
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiScaleTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080}, WindowSize{1000, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(WindowRenderTest, UiDrawsOverTheScene) {
    MakeCamera({0, 10, 0}, {0, 0, 0}, deep, Vector3::forward());
    Shape("Plane", {0, 0, 0}, {20, 1, 20}, red);
    auto* s = Widget<toolkit::Sprite>({0, 0}, {100, 100});
    s->spriteName("NoSuchSprite");
    s->color({1, 1, 1, 0.5f});
    Image img = Draw();
    Color half = Color::Lerp(red, toolkit::Sprite::kPlaceholderColor, 0.5f);
    EXPECT_TRUE(ColourNear(img, 640, 360, half));
    EXPECT_TRUE(ColourNear(img, 640, 200, red));
}

// A backdrop that fills the screen with opaque pixels hides the scene: the window does not draw
// it, and what shows is the same as if it had. Anything less (see-through, short of an edge,
// clipped, a sprite with see-through pixels) leaves the scene drawn beneath.
struct BackdropCase {
    const char* name;
    const char* sprite;
    Vector2 size;
    float alpha;
    bool clipped;
    bool hides;
};

class BackdropTest : public WindowRenderTest, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(BackdropTest, OnlyAnOpaqueScreenFillingBackdropHidesTheScene) {
    const BackdropCase& c = GetParam();
    MakeCamera({0, 10, 0}, {0, 0, 0}, deep, Vector3::forward());
    Shape("Plane", {0, 0, 0}, {40, 1, 40}, red);
    SceneObject* parent = Canvas()->gameObject();
    if (c.clipped) {
        parent = SceneObject::Create("Clip", parent);
        parent->AddComponent<toolkit::ClipPanel>()->clipSize({1200, 700});
    }
    auto* backdrop = Widget<toolkit::Sprite>({0, 0}, c.size, parent);
    backdrop->spriteName(c.sprite);
    backdrop->color({0.2f, 0.3f, 0.4f, c.alpha});
    const int before = window.times().framesSceneHidden;
    Image img = Draw();
    EXPECT_EQ(window.times().framesSceneHidden > before, c.hides);
    // The middle shows the backdrop over the scene as blending makes it, whether the scene was
    // drawn or not; a corner shows the scene where the backdrop leaves it.
    Color middle = Color::Lerp(red, {0.2f, 0.3f, 0.4f, 1}, c.alpha);
    if (std::string(c.sprite) == "white") EXPECT_TRUE(ColourNear(img, 640, 360, middle));
    if (!c.hides && std::string(c.sprite) == "white") EXPECT_TRUE(ColourNear(img, 2, 2, c.alpha < 1 ? middle : red));
}

INSTANTIATE_TEST_SUITE_P(Window, BackdropTest,
                         ::testing::Values(BackdropCase{"Opaque", "white", {1400, 800}, 1.0f, false, true},
                                           BackdropCase{"SeeThrough", "white", {1400, 800}, 0.5f, false, false},
                                           BackdropCase{"ShortOfTheEdges", "white", {1200, 700}, 1.0f, false, false},
                                           BackdropCase{"Clipped", "white", {1400, 800}, 1.0f, true, false},
                                           BackdropCase{"RoundedSprite", "dot_filled", {1400, 800}, 1.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowRenderTest, AClippingPanelCutsItsChildrenOff) {
    SceneObject* panel = SceneObject::Create("Panel", Canvas()->gameObject());
    panel->AddComponent<toolkit::ClipPanel>()->clipSize({200, 200});
    Widget<toolkit::Sprite>({0, 0}, {400, 100}, panel)->spriteName("NoSuchSprite");
    Image img = Draw();
    EXPECT_TRUE(ColourNear(img, PixelOf(img, {80, 0}), toolkit::Sprite::kPlaceholderColor));
    EXPECT_TRUE(ColourNear(img, PixelOf(img, {-80, 0}), toolkit::Sprite::kPlaceholderColor));
    EXPECT_TRUE(ColourNear(img, PixelOf(img, {150, 0}), frontend::gl::SceneRenderer::kNight));
    EXPECT_TRUE(ColourNear(img, PixelOf(img, {-150, 0}), frontend::gl::SceneRenderer::kNight));
}

TEST_F(WindowRenderTest, ASlicedSpriteKeepsItsBordersAndStretchesItsMiddle) {
    const toolkit::SpriteAtlas& atlas = toolkit::SpriteAtlas::Default();
    const toolkit::SpriteInfo* card = atlas.Find("card");
    ASSERT_NE(card, nullptr) << "the shipped atlas has no sprite \"card\"";
    auto picture = Image::Load(engine::Resources::Root() / (atlas.picture() + ".png"));
    ASSERT_TRUE(picture) << picture.error();
    auto* s = Widget<toolkit::SlicedSprite>({0, 0}, {600, 300});
    s->spriteName("card");
    Image img = Draw();
    Color night = frontend::gl::SceneRenderer::kNight;
    // The atlas pixel composited over the night as the renderer's premultiplied blending does.
    auto over = [&](int ax, int ay) {
        const uint8_t* p = picture.value().At(ax, ay);
        float a = p[3] / 255.0f;
        return Color{p[0] / 255.0f * a + night.r * (1 - a), p[1] / 255.0f * a + night.g * (1 - a),
                     p[2] / 255.0f * a + night.b * (1 - a), 1};
    };
    int cx = int(card->pixels.x + card->pixels.width / 2), cy = int(card->pixels.y + card->pixels.height / 2);
    EXPECT_TRUE(ColourNear(img, PixelOf(img, {0, 0}), over(cx, cy), 10));
    // Half-way down the left border: 7 layout pixels in, 14 atlas pixels at the atlas's scale 2.
    float k = atlas.scale();
    EXPECT_TRUE(ColourNear(img, PixelOf(img, {-300 + 7, 0}), over(int(card->pixels.x + 7 * k), cy), 12));
}

TEST_F(WindowRenderTest, ALabelDrawsItsTextInsideItsBoxOnly) {
    auto* label = Widget<toolkit::Label>({0, 0}, {10, 10});
    label->fontSize(44);
    label->text("ŒÆ€äß");
    Image img = Draw();
    engine::Rect box = label->virtualRect();
    ASSERT_GT(box.width, 60);
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height; y += 1)
        for (int x = 0; x < img.width; x += 1) {
            const uint8_t* p = img.At(x, y);
            if (p[0] < 200 || p[1] < 200 || p[2] < 200) continue;
            Vector2 v{(x + 0.5f - 640), (360 - (y + 0.5f))};
            bool in = v.x >= box.x - 3 && v.x <= box.x + box.width + 3 && v.y >= box.y - 3 && v.y <= box.y + box.height + 3;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
}

struct EffectCase {
    toolkit::TextEffect effect;
    const char* name;
    bool darkLeftOfText;  // an outline surrounds the text; a shadow only falls right and down
    bool darkBelowText;
};

class TextEffectTest : public WindowRenderTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(TextEffectTest, TheEffectColourAppearsWhereTheEffectPutsIt) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, Hex("#808080"));
    auto* label = Widget<toolkit::Label>({0, 0}, {10, 10});
    label->fontSize(44);
    label->text("IIII");
    label->effect(GetParam().effect);
    label->effectDistance({4, 4});
    label->effectColor(black);
    Image img = Draw();
    // Bounding boxes of the white glyphs and of the black effect.
    int wl = img.width, wr = -1, wb = -1, dl = img.width, db = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            if (p[0] > 240) wl = std::min(wl, x), wr = std::max(wr, x), wb = std::max(wb, y);
            if (p[0] < 15) dl = std::min(dl, x), db = std::max(db, y);
        }
    ASSERT_GE(wr, 0) << "no text was drawn";
    ASSERT_GE(db, 0) << "no effect was drawn";
    EXPECT_EQ(dl < wl - 2, GetParam().darkLeftOfText) << "effect from x " << dl << ", text from x " << wl;
    EXPECT_EQ(db > wb + 2, GetParam().darkBelowText);
}

INSTANTIATE_TEST_SUITE_P(Effects, TextEffectTest,
                         ::testing::Values(EffectCase{toolkit::TextEffect::Shadow, "Shadow", false, true},
                                           EffectCase{toolkit::TextEffect::Outline, "Outline", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ScreenshotSizeTest : public WindowRenderTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(ScreenshotSizeTest, TheScreenshotIsAPngOfTheWindowsSizeWithItsTopRowFirst) {
    Reopen(GetParam().width, GetParam().height);
    Widget<toolkit::Sprite>({-600, 320}, {60, 60})->spriteName("NoSuchSprite");  // near the top-left corner
    WindowFrames(2);
    std::string file = tempDir + "/window.png";
    RunScript({"screenshot " + file});
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto img = Image::Load(file);
    ASSERT_TRUE(img) << img.error();
    EXPECT_EQ(img.value().width, GetParam().width);
    EXPECT_EQ(img.value().height, GetParam().height);
    EXPECT_EQ(img.value().width, engine::Screen::width());
    Vector2 corner = PixelOf(img.value(), {-600, 320});
    EXPECT_LT(corner.y, GetParam().height / 2);
    EXPECT_TRUE(ColourNear(img.value(), corner, toolkit::Sprite::kPlaceholderColor));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotSizeTest, ::testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(WindowRenderTest, AFrameThatLooksLikeTheShownOneIsNotDrawnAgain) {
    MakeCamera({0, 10, 0}, {0, 0, 0}, deep, Vector3::forward());
    auto* plane = Shape("Plane", {0, 0, 0}, {4, 1, 4}, red);
    auto* label = Widget<toolkit::Label>({0, 200}, {10, 10});
    label->text("Nyxor");
    WindowFrames(1);
    int drawn = window.times().framesDrawn;
    WindowFrames(5);
    EXPECT_EQ(window.times().framesDrawn, drawn);
    EXPECT_GE(window.times().framesUnchanged, 5);
    plane->material().color = blue;  // a change in the scene
    WindowFrames(1);
    EXPECT_EQ(window.times().framesDrawn, drawn + 1);
    label->text("Nyxor!");  // a change in the UI
    WindowFrames(1);
    EXPECT_EQ(window.times().framesDrawn, drawn + 2);
    plane->transform().position({0, 0, 0.5f});  // a move
    WindowFrames(1);
    EXPECT_EQ(window.times().framesDrawn, drawn + 3);
    EXPECT_TRUE(ColourNear(Capture(), 640, 360, blue));
}

// Raises its flag a second of game time after it starts.
class Alarm : public engine::Component {
    ENGINE_COMPONENT(Alarm)
public:
    void Start() override { StartRoutine(Ring()); }
    engine::Routine Ring() {
        co_await engine::Seconds{1.0f};
        rang = engine::Time::time();
    }
    double rang = -1;
};

// The window as the program runs it, paced: once the screen stands still it sleeps instead of
// stepping 20 times a second, wakes for the waiting routine, and its steps cover the sleeps, so
// that game time keeps real time.
TEST_F(WindowRenderTest, AnIdleScreenSleepsYetTimersComeDueInRealTime) {
    window.SetPacing(true);
    MakeCamera({0, 10, 0}, {0, 0, 0}, deep, Vector3::forward());
    Shape("Plane", {0, 0, 0}, {4, 1, 4}, red);
    // The first frame with a camera compiles the 3D view's shaders, a long frame on a busy
    // machine: it comes before the alarm is set.
    WindowFrames(1);
    auto* alarm = SceneObject::Create("Alarm")->AddComponent<Alarm>();
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    int steps = 0;
    while (Clock::now() - begin < std::chrono::milliseconds(2000)) {
        window.ProcessEvents();
        window.NewFrame();
        window.Render();
        ++steps;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    window.SetPacing(false);
    EXPECT_GE(alarm->rang, 1.0);
    EXPECT_LT(alarm->rang, 1.5);  // woken for it, not left until a late step
    EXPECT_GT(engine::Time::time(), 0.6 * wall);  // slow frames under load keep their 0.1 s cap
    // Half a second at 60 frames a second before the screen counts as idle, then a few wakes;
    // stepping 20 times a second would have taken 30 more.
    EXPECT_LT(steps, 45);
}

TEST_F(WindowRenderTest, AScreenshotThatCannotBeWrittenSaysWhere) {
    std::string error;
    EXPECT_FALSE(window.Screenshot("/no/such/folder/shot.png", error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
}

TEST_F(WindowRenderTest, AResizedWindowGivesTheScreenItsNewSize) {
    window.Resize(900, 600);
    WindowFrames(2);
    EXPECT_EQ(engine::Screen::width(), window.width());
    EXPECT_EQ(engine::Screen::height(), window.height());
    EXPECT_EQ(window.width(), 900);
    EXPECT_EQ(window.height(), 600);
    Image img = Capture();
    EXPECT_EQ(img.width, 900);
}

}  // namespace
