// The shipped main scene in the window, played as a player would: the main menu, the fugitive's
// screen with his move options lit on the 3D board, and the detectives' screen with the location
// fix's beacons. The places checked come from the scene (widget rects from the UI's draw list,
// board objects projected through the main camera), the colours from the scene's data, so that a
// layout change moves the checks with it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "app/AppHooks.h"
#include "board/BoardFraming.h"
#include "board/CameraOrbit.h"
#include "board/BoardView.h"
#include "board/Landmark.h"
#include "board/BoardSight.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/KeptRecords.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/SpriteAtlas.h"
#include "platform/toolkit/UiRoot.h"
#include "rules/GameData.h"
#include "rules/KeptGame.h"
#include "specials/Ortung.h"
#include "specials/Sightseeing.h"
#include "ui/GUI_PanelManager.h"
#include "frontend/WindowOrbit.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using frontend::gl::Image;

namespace {

// The fugitive's first turn: a medium game, his code set and repeated, the secret and the AR
// question passed, the taxi ticket picked (his move options now show on the board).
const std::vector<std::string> kToFugitiveOptions = {
    "frames 30",         "expect-panel Main",   "click Main_Players_4to5", "frames 30",
    "expect-panel NyxorCode", "click Code_1",   "click Code_2",            "click Code_3",
    "click Code_Ok",     "frames 10",           "click Code_1",            "click Code_2",
    "click Code_3",      "click Code_Ok",       "frames 30",               "expect-panel NyxorSecret",
    "click NyxorSecret_Continue", "frames 30",  "expect-panel Nyxor",      "click AskAR_Ok",
    "frames 30",         "click Ticket_Taxi",   "frames 30",
};

// From there: he takes his first option, hands over, and the detectives use the location fix.
// The first of the fugitive's options the board shows lit, or 0 with none.
int FirstLitOption() {
    for (auto& w : Map::instance()->m_Waypoints)
        if (w->m_Instance && w->m_Instance->activeInHierarchy()) return w->m_iWaypointID;
    return 0;
}

std::vector<std::string> ToLocationFix(int move) {
    return {"tap-waypoint " + std::to_string(move), "frames 5", "click Nyxor_EndTurn", "frames 30",
            "expect-panel DetectiveGiveTo", "click GiveTo_Start", "frames 40", "expect-panel Detective",
            "click Special_Ortung", "frames 60", "expect-field GUIfunc m_ChoosenSpecial ortung", "click Det_Yes",
            "frames 60", "expect-field GUIfunc m_bSpecialUsed true", "expect-overlay ARDOT"};
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb PixelAt(const Image& img, Vector2 p) {
    const uint8_t* q = img.At(static_cast<int>(p.x), static_cast<int>(p.y));
    return {q[0], q[1], q[2]};
}

int Difference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// `layers` of a translucent colour blended over `under` as the renderer blends (premultiplied).
Rgb Over(Color c, int layers, Rgb under) {
    float r = under.r, g = under.g, b = under.b;
    for (int i = 0; i < layers; ++i) {
        r = c.r * 255 * c.a + r * (1 - c.a);
        g = c.g * 255 * c.a + g * (1 - c.a);
        b = c.b * 255 * c.a + b * (1 - c.a);
    }
    return {static_cast<int>(std::lround(r)), static_cast<int>(std::lround(g)), static_cast<int>(std::lround(b))};
}

std::string Describe(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class WindowScreensTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) return;
        engine::Prefs::DeleteAll();  // a first start
        KeptGame::Discard();         // with no game kept by the test before (the store is shared)
    }
    // Opens the main scene as the program does at start, in a window of that size.
    void Start(int width = 1280, int height = 720) {
        if (width != window.width() || height != window.height()) Reopen(width, height);
        LoadScene("main");
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        WindowFixture::TearDown();
    }

    void Play(const std::vector<std::string>& lines) { RunScript(lines, app::MakeScriptHooks()); }

    // The UI as it would be drawn now (every root's list, back to front).
    std::vector<toolkit::DrawList> Lists() const {
        std::vector<toolkit::DrawList> out;
        for (toolkit::UiRoot* root : toolkit::UiRoot::All()) out.push_back(root->BuildDrawList());
        return out;
    }
    // The picture pixel (row from the top) of a screen point (origin bottom-left).
    static Vector2 ImagePixel(const Image& img, Vector2 screen) {
        return {std::floor(screen.x), std::floor(static_cast<float>(img.height) - screen.y)};
    }
    // Where a world point shows, as a picture pixel; false behind the camera or off the picture.
    bool Project(const Image& img, Vector3 world, Vector2& pixel) const {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        Vector3 s = camera->WorldToScreenPoint(world);
        if (s.z <= 0) return false;
        pixel = ImagePixel(img, {s.x, s.y});
        return pixel.x >= 0 && pixel.y >= 0 && pixel.x < img.width && pixel.y < img.height;
    }
    // Whether any visible UI element lies over a picture pixel (within `margin` pixels).
    bool UnderUi(const std::vector<toolkit::DrawList>& lists, const Image& img, Vector2 pixel, float margin = 3) const {
        Vector2 s{pixel.x + 0.5f, static_cast<float>(img.height) - pixel.y - 0.5f};
        for (const toolkit::DrawList& list : lists)
            for (const toolkit::DrawItem& item : list.items) {
                if (item.color.a <= 0.004f) continue;
                engine::Rect r = item.kind == toolkit::DrawItem::Kind::Quad
                                     ? list.ToScreen(item.rect)
                                     : list.ToScreen(static_cast<const toolkit::Widget*>(item.widget)->virtualRect());
                if (item.kind == toolkit::DrawItem::Kind::Text) r = {r.x - 8, r.y - 8, r.width + 16, r.height + 16};
                if (s.x >= r.x - margin && s.x <= r.x + r.width + margin && s.y >= r.y - margin &&
                    s.y <= r.y + r.height + margin)
                    return true;
            }
        return false;
    }
    static const toolkit::DrawItem* Item(const std::vector<toolkit::DrawList>& lists, const std::string& path,
                                         toolkit::DrawItem::Kind kind, const toolkit::DrawList** in = nullptr) {
        for (const toolkit::DrawList& list : lists)
            for (const toolkit::DrawItem& item : list.items)
                if (item.objectPath == path && item.kind == kind) {
                    if (in) *in = &list;
                    return &item;
                }
        return nullptr;
    }
    // The colour of the middle of an atlas sprite, times the item's colour: what the middle of
    // an opaque sprite widget shows.
    static ::testing::AssertionResult SpriteMiddle(const toolkit::DrawItem& item, Rgb& out) {
        static const auto atlas =
            Image::Load(engine::Resources::Root() / (toolkit::SpriteAtlas::Default().picture() + ".png"));
        if (!atlas) return ::testing::AssertionFailure() << atlas.error();
        const toolkit::SpriteInfo* sprite = toolkit::SpriteAtlas::Default().Find(item.sprite);
        if (!sprite) return ::testing::AssertionFailure() << "no sprite \"" << item.sprite << "\" in the atlas";
        const uint8_t* p = atlas.value().At(static_cast<int>(sprite->pixels.x + sprite->pixels.width / 2),
                                            static_cast<int>(sprite->pixels.y + sprite->pixels.height / 2));
        if (p[3] != 255 || item.color.a < 0.999f)
            return ::testing::AssertionFailure() << "the middle of \"" << item.sprite << "\" is not opaque";
        out = {static_cast<int>(std::lround(p[0] * item.color.r)), static_cast<int>(std::lround(p[1] * item.color.g)),
               static_cast<int>(std::lround(p[2] * item.color.b))};
        return ::testing::AssertionSuccess();
    }
    // Pixels of the text item's rect within `tolerance` of its colour.
    static int TextPixels(const Image& img, const toolkit::DrawList& list, const toolkit::DrawItem& item,
                          int tolerance = 40) {
        engine::Rect r = list.ToScreen(static_cast<const toolkit::Widget*>(item.widget)->virtualRect());
        int count = 0;
        for (int y = static_cast<int>(img.height - r.y - r.height); y < static_cast<int>(img.height - r.y); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                if (ColourNear(img, x, y, item.color, tolerance)) ++count;
            }
        return count;
    }
};

struct MenuSize {
    int width, height;
};

class MainMenuTest : public WindowScreensTest, public ::testing::WithParamInterface<MenuSize> {};

TEST_P(MainMenuTest, TheMainMenuShowsItsCardButtonsAndTextsInTheirColours) {
    Start(GetParam().width, GetParam().height);
    if (IsSkipped()) return;
    WindowFrames(30);
    Image img = Capture();
    std::vector<toolkit::DrawList> lists = Lists();
    ASSERT_FALSE(lists.empty());

    // The three difficulty buttons: their sprite's colour beside their caption.
    for (const char* name : {"Main_Players_2to3", "Main_Players_4to5", "Main_Players_6"}) {
        SCOPED_TRACE(name);
        const toolkit::DrawList* list = nullptr;
        const toolkit::DrawItem* button =
            Item(lists, std::string("UI/Main/NewGame/") + name, toolkit::DrawItem::Kind::Quad, &list);
        ASSERT_NE(button, nullptr) << "the button is not in the draw list";
        Rgb expected;
        ASSERT_TRUE(SpriteMiddle(*button, expected));
        EXPECT_LT(Difference(expected, {0xF5, 0xB8, 0x2E}), 40) << "a primary button in the lamp colour";
        engine::Rect r = list->ToScreen(button->rect);
        for (float fx : {0.1f, 0.9f}) {
            Vector2 p = ImagePixel(img, {r.x + r.width * fx, r.y + r.height * 0.5f});
            EXPECT_LE(Difference(PixelAt(img, p), expected), 10)
                << "at (" << p.x << ", " << p.y << "): " << Describe(PixelAt(img, p)) << ", expected "
                << Describe(expected);
        }
    }

    // The screen's background where nothing lies over it.
    const toolkit::DrawList* list = nullptr;
    const toolkit::DrawItem* background = Item(lists, "UI/Main/Background", toolkit::DrawItem::Kind::Quad, &list);
    ASSERT_NE(background, nullptr);
    Rgb deep;
    ASSERT_TRUE(SpriteMiddle(*background, deep));
    int free = 0;
    for (int y = 40; y < img.height - 40; y += 37)
        for (int x = 40; x < img.width - 40; x += 41) {
            Vector2 p{static_cast<float>(x), static_cast<float>(y)};
            bool covered = false;
            Vector2 s{p.x + 0.5f, img.height - p.y - 0.5f};
            for (const toolkit::DrawItem& item : list->items) {
                if (&item == background || item.color.a <= 0.004f) continue;
                engine::Rect r = item.kind == toolkit::DrawItem::Kind::Quad
                                     ? list->ToScreen(item.rect)
                                     : list->ToScreen(static_cast<const toolkit::Widget*>(item.widget)->virtualRect());
                if (s.x >= r.x - 12 && s.x <= r.x + r.width + 12 && s.y >= r.y - 12 && s.y <= r.y + r.height + 12)
                    covered = true;
            }
            if (covered) continue;
            ++free;
            EXPECT_LE(Difference(PixelAt(img, p), deep), 10)
                << "background at (" << x << ", " << y << "): " << Describe(PixelAt(img, p)) << ", expected "
                << Describe(deep);
        }
    EXPECT_GT(free, 10) << "hardly any background is left uncovered to check";

    // Every text of the new-game card: a good share of its box in its own colour.
    int texts = 0;
    for (const toolkit::DrawItem& item : list->items) {
        if (item.kind != toolkit::DrawItem::Kind::Text || item.objectPath.rfind("UI/Main/NewGame", 0) != 0) continue;
        ++texts;
        auto* label = static_cast<const toolkit::Label*>(item.widget);
        EXPECT_GT(TextPixels(img, *list, item), 40) << item.objectPath << " \"" << label->text() << "\"";
    }
    EXPECT_GE(texts, 5) << "the heading, the hint and three button captions";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainMenuTest, ::testing::Values(MenuSize{1280, 720}, MenuSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The main menu stands there from its first frame, its backdrop hiding the board: the board is
// neither drawn nor its picture (nor the shadow map) loaded until a game shows it.
TEST_F(WindowScreensTest, TheMainMenuIsWholeFromItsFirstFrameAndTheBoardLoadsOnlyWhenAGameShowsIt) {
    Start();
    if (IsSkipped()) return;
    WindowFrames(1);
    Image first = Capture();
    WindowFrames(30);
    Image settled = Capture();
    ASSERT_EQ(first.pixels.size(), settled.pixels.size());
    int differ = 0;
    for (size_t i = 0; i < first.pixels.size(); i += 4)
        if (std::abs(first.pixels[i] - settled.pixels[i]) > 8 || std::abs(first.pixels[i + 1] - settled.pixels[i + 1]) > 8 ||
            std::abs(first.pixels[i + 2] - settled.pixels[i + 2]) > 8)
            ++differ;
    EXPECT_LT(differ, static_cast<int>(first.pixels.size() / 4 / 200)) << "the first frame is not the settled menu";
    EXPECT_GT(window.times().framesSceneHidden, 0);
    const std::string board = "pictures/Board";
    EXPECT_FALSE(window.PictureLoaded(board)) << "the board picture was loaded behind the menu";
    EXPECT_FALSE(window.ShadowMapAllocated()) << "the shadow map was made for a menu";
    Play(kToFugitiveOptions);
    EXPECT_TRUE(window.PictureLoaded(board)) << "the fugitive's screen shows the board";
    EXPECT_TRUE(window.ShadowMapAllocated()) << "the figure on the board casts no mapped shadow";
}

// A scene opened by a tap is first drawn once its objects have started: the main menu reached
// from the warning loads the pictures it shows, not those of the screens it hides (the
// tutorials' slides, the newspaper of a game's end), and the warning's logo is let go.
TEST_F(WindowScreensTest, TheMenuReachedFromTheWarningLoadsOnlyThePicturesItShows) {
    LoadScene("WarningAboutAugmentedReality");
    if (IsSkipped()) return;
    Play({"seconds 2", "expect-visible AcceptButton", "click AcceptButton", "frames 3"});
    ASSERT_EQ(engine::Scene::Active().name(), "main");
    for (const char* hidden : {"pictures/slide_rules_1", "pictures/slide_app_1", "pictures/newspaper_forfit",
                               "pictures/maker_logo"})
        EXPECT_FALSE(window.PictureLoaded(hidden)) << hidden;
    EXPECT_TRUE(window.PictureLoaded("pictures/product_logo")) << "the menu shows the product's logo";
}

TEST_F(WindowScreensTest, TheFugitivesMoveOptionsGlowAndPulseAroundTheirNumbersAndTheChosenOneWearsTheRing) {
    Start();
    Play(kToFugitiveOptions);
    Map* map = Map::instance();
    ASSERT_NE(map, nullptr);
    // The option points are the location points shown; each glows with a ring around its printed disc.
    std::vector<engine::Renderer*> glows;
    std::vector<int> options;
    for (auto& w : map->m_Waypoints)
        if (w->m_Instance && w->m_Instance->activeInHierarchy())
            for (engine::Renderer* r : w->m_Instance->GetComponentsInChildren<engine::Renderer>())
                if (r->enabled() && r->mesh == "Ring") glows.push_back(r), options.push_back(w->m_iWaypointID);
    ASSERT_FALSE(glows.empty()) << "no move option is shown on the board";
    {
        const Color glow = glows.front()->material().color;
        EXPECT_LT(Difference(Over({glow.r, glow.g, glow.b, 1}, 1, {}), {0xF5, 0xB8, 0x2E}), 12) << "the lamp colour";
    }

    // The pulse, frame by frame over one period of 1.2 s: a modest swing of alpha and size,
    // the same on every option, and back where it began after the period.
    constexpr int kPeriod = 72;  // frames of 1/60 s
    auto alphaNow = [&] { return glows.front()->material().color.a; };
    auto sizeNow = [&] { return std::fabs(glows.front()->transform().lossyScale().x); };
    const float alpha0 = alphaNow();
    std::vector<float> alphas, sizes;
    for (int i = 0; i < kPeriod; ++i) {
        WindowFrames(1);
        alphas.push_back(alphaNow());
        sizes.push_back(sizeNow());
        for (engine::Renderer* r : glows) {
            ASSERT_NEAR(r->material().color.a, alphas.back(), 1e-4f) << "the options pulse together";
            ASSERT_NEAR(std::fabs(r->transform().lossyScale().x), sizes.back(), 1e-4f) << "the options pulse together";
        }
    }
    EXPECT_NEAR(alphas.back(), alpha0, 0.01f) << "the pulse repeats every 1.2 s";
    const auto [minAlpha, maxAlpha] = std::minmax_element(alphas.begin(), alphas.end());
    const auto [minSize, maxSize] = std::minmax_element(sizes.begin(), sizes.end());
    EXPECT_GE(*minAlpha, 0.3f) << "the glow never fades out";
    EXPECT_LT(*maxAlpha, 1.0f) << "the glow stays translucent";
    EXPECT_GE(*maxAlpha - *minAlpha, 0.2f) << "the pulse shows";
    EXPECT_GE(*maxSize / *minSize, 1.03f) << "the ring breathes";
    EXPECT_LE(*maxSize / *minSize, 1.2f) << "gently";

    // At the faintest and the strongest moment of the pulse: with and without the glows, the
    // middle of each ring's band shows the glow over the board, and the printed location
    // disc inside the ring, number and all, shows as printed.
    const int faint = static_cast<int>(minAlpha - alphas.begin());
    const int strong = static_cast<int>(maxAlpha - alphas.begin());
    for (int frames : {faint + 1, (strong - faint + kPeriod) % kPeriod}) {
        WindowFrames(frames);
        const Color glow = glows.front()->material().color;
        SCOPED_TRACE("glow alpha " + std::to_string(glow.a));
        Image lit = Capture();
        std::vector<toolkit::DrawList> lists = Lists();
        for (engine::Renderer* r : glows) r->enabled(false);
        Image dark = Capture();
        for (engine::Renderer* r : glows) r->enabled(true);

        int seen = 0, changed = 0, inside = 0;
        for (size_t i = 0; i < glows.size(); ++i) {
            const engine::Transform& t = glows[i]->transform();
            const float band = 0.425f * std::fabs(t.lossyScale().x);  // the middle of the band
            for (int k = 0; k < 8; ++k) {
                float a = engine::kPi * 2 * static_cast<float>(k) / 8;
                Vector3 dir{std::cos(a), 0, std::sin(a)};
                Vector2 p;
                if (Project(lit, t.position() + dir * band, p) && !UnderUi(lists, lit, p) &&
                    Difference(PixelAt(lit, p), PixelAt(dark, p)) >= 4) {  // not behind a landmark
                    ++seen;
                    Rgb under = PixelAt(dark, p), with = PixelAt(lit, p), expected = Over(glow, 1, under);
                    if (Difference(with, under) >= 16) ++changed;
                    EXPECT_LE(Difference(with, expected), 6)
                        << "option " << options[i] << " at (" << p.x << ", " << p.y << "): " << Describe(with)
                        << ", expected the glow over the board " << Describe(expected) << " (board "
                        << Describe(under) << ")";
                }
                // The printed disc: 1.3 scene units round its middle (2.6 across), the number
                // within 1.1 of it.
                for (float r : {0.0f, 0.6f, 1.15f}) {
                    if (r == 0 && k > 0) continue;
                    if (!Project(lit, t.position() + dir * r, p) || UnderUi(lists, lit, p)) continue;
                    ++inside;
                    EXPECT_LE(Difference(PixelAt(lit, p), PixelAt(dark, p)), 2)
                        << "option " << options[i] << ": the glow covers its printed disc at (" << p.x << ", "
                        << p.y << "), " << r << " from the middle";
                }
            }
        }
        EXPECT_GE(seen, 8) << "the UI hides nearly all of the move options, or they do not glow";
        EXPECT_GE(changed, seen / 2) << "the glow hardly shows";
        EXPECT_GE(inside, 8) << "the UI hides nearly all of the options' numbers";
    }

    // The first option chosen on the board: the marking ring lies on its point.
    Play({"tap-waypoint " + std::to_string(options.front()), "frames 5",
          "expect-field GameData m_iNyxorNextChoosenLocation " + std::to_string(options.front())});
    SceneObject* ring = map->m_goLocationMarkerInstance.get();
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->activeInHierarchy());
    std::vector<engine::Renderer*> ringParts = ring->GetComponentsInChildren<engine::Renderer>();
    ASSERT_FALSE(ringParts.empty());
    Image marked = Capture();
    std::vector<toolkit::DrawList> lists = Lists();
    for (engine::Renderer* r : ringParts) r->enabled(false);
    Image unmarked = Capture();
    for (engine::Renderer* r : ringParts) r->enabled(true);
    int ringSeen = 0;
    for (engine::Renderer* r : ringParts) {
        if (r->mesh != "Ring") continue;
        const engine::Transform& t = r->transform();
        Color c = r->material().color;
        float radius = 0.425f * std::fabs(t.lossyScale().x);  // the middle of the band
        for (int k = 0; k < 8; ++k) {
            float a = engine::kPi * 2 * (static_cast<float>(k) + 0.5f) / 8;
            Vector2 p;
            if (!Project(marked, t.position() + Vector3{radius * std::cos(a), 0, radius * std::sin(a)}, p)) continue;
            if (UnderUi(lists, marked, p)) continue;
            ++ringSeen;
            EXPECT_TRUE(ColourNear(marked, p, c, 6)) << "the ring";
            EXPECT_GE(Difference(PixelAt(marked, p), PixelAt(unmarked, p)), 16) << "the board under the ring";
        }
    }
    EXPECT_GE(ringSeen, 3) << "the ring on option " << options.front() << " is hidden";
}

// The fugitive on location 13, in the top left corner of the board, where the "Nyxor's turn" card
// lies over his options in the whole-board view: the taxi ticket lights them, the view glides
// so that they and his location lie in the free part of his screen, larger than before, and back
// when he has handed over; the detectives' screen leaves the camera where it is, and a player's
// orbit during a glide is not undone.
TEST_F(WindowScreensTest, TheViewGlidesSoThatTheFugitivesOptionsLieOutsideTheCardsAndBackForTheDetectives) {
    engine::Random::InitState(2);  // as `nyxor --seed 2`
    Start();
    std::vector<std::string> toTicket(kToFugitiveOptions.begin(), kToFugitiveOptions.end() - 2);
    toTicket.front() = "frames 40";  // as tools/scenes/look/fugitive.nyx, so that the draws match
    Play(toTicket);
    GameData* game = GameData::instance();
    Map* map = Map::instance();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(game && map && camera);
    BoardFraming* framing = camera->GetComponent<BoardFraming>();
    ASSERT_NE(framing, nullptr) << "the main camera has no BoardFraming";
    // Seed 2 starts him on 13, in the top left corner.
    ASSERT_EQ(game->m_iCurrentNyxorPos(), 13);
    const Vector3 homePosition = camera->transform().position();
    const engine::Quaternion homeRotation = camera->transform().rotation();

    auto litPoints = [&] {
        std::vector<std::pair<int, Vector3>> out;
        for (auto& w : map->m_Waypoints)
            if (w->m_Instance && w->m_Instance->activeInHierarchy())
                out.push_back({w->m_iWaypointID, w->m_Instance->transform().position()});
        return out;
    };
    Play({"click Ticket_Taxi"});
    const auto lit = litPoints();
    ASSERT_GE(lit.size(), 2u);
    // How far apart two options show in the whole-board view.
    auto apart = [&] {
        Vector3 a = camera->WorldToScreenPoint(lit[0].second), b = camera->WorldToScreenPoint(lit[1].second);
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    const float apartBefore = apart();

    // The glide: about 0.4 s, eased (its first step small), then the camera rests.
    std::vector<Vector3> path{camera->transform().position()};
    for (int i = 0; i < 40; ++i) {
        WindowFrames(1);
        path.push_back(camera->transform().position());
    }
    int moving = 0;
    for (size_t i = 1; i < path.size(); ++i)
        if ((path[i] - path[i - 1]).magnitude() > 1e-4f) moving = static_cast<int>(i);
    EXPECT_GE(moving, 20) << "the glide ends after " << moving << " frames";
    EXPECT_LE(moving, 27) << "the glide ends after " << moving << " frames";
    const float whole = (path.back() - path.front()).magnitude();
    ASSERT_GT(whole, 1) << "the camera did not move";
    EXPECT_LT((path[2] - path[0]).magnitude(), 0.1f * whole) << "the glide starts gently";
    EXPECT_LT((path[moving] - path[moving - 2]).magnitude(), 0.1f * whole) << "and ends gently";
    EXPECT_GE(apart() / apartBefore, 1.5f) << "the options are not shown larger";

    // Each option and his location, ring and all, in the free part of the screen and under no card.
    Image img = Capture();
    std::vector<toolkit::DrawList> lists = Lists();
    toolkit::UiRoot* ui = toolkit::UiRoot::Find();
    ASSERT_NE(ui, nullptr);
    auto screenOf = [&](Vector2 layout) { return ui->VirtualToScreen({layout.x - 640, 360 - layout.y}); };
    const Vector2 freeMin = screenOf(framing->m_v2FreeMin), freeMax = screenOf(framing->m_v2FreeMax);
    std::vector<std::pair<int, Vector3>> shown = lit;
    Waypoint* here = map->GetWaypoint(13);
    ASSERT_TRUE(here && here->m_Instance);
    shown.push_back({13, here->m_Instance->transform().position()});
    if (SceneObject* figure = map->m_goNyxorInstance.get())
        shown.push_back({game->m_iCurrentNyxorPos(), figure->transform().position()});
    for (const auto& [id, at] : shown)
        for (Vector3 edge : {Vector3{0, 0, 0}, Vector3{1.2f, 0, 0}, Vector3{-1.2f, 0, 0}, Vector3{0, 0, 1.2f},
                             Vector3{0, 0, -1.2f}}) {
            Vector3 s = camera->WorldToScreenPoint(at + edge);
            ASSERT_GT(s.z, 0);
            EXPECT_TRUE(s.x >= freeMin.x && s.x <= freeMax.x && s.y <= freeMin.y && s.y >= freeMax.y)
                << "location " << id << " shows at (" << s.x << ", " << s.y << "), outside the free part";
            Vector2 p;
            ASSERT_TRUE(Project(img, at + edge, p));
            EXPECT_FALSE(UnderUi(lists, img, p)) << "location " << id << " lies under a card at (" << p.x << ", " << p.y << ")";
        }

    // The drawer in: the view glides again; a player's orbit during that glide wins.
    Play({"click Nyxor_RightHandle", "frames 8"});
    ASSERT_TRUE(framing->gliding()) << "opening the drawer starts no glide";
    ASSERT_TRUE(frontend::WindowOrbit::Apply(12, 0, 0.9f));
    const Vector3 playersPosition = camera->transform().position();
    WindowFrames(40);
    EXPECT_LT((camera->transform().position() - playersPosition).magnitude(), 1e-4f) << "the glide undid the orbit";

    // The move chosen and handed over: the whole-board view he started from is back.
    Play({"tap-waypoint " + std::to_string(lit.front().first), "frames 5", "click Nyxor_EndTurn", "frames 40",
          "expect-panel DetectiveGiveTo"});
    EXPECT_LT((camera->transform().position() - homePosition).magnitude(), 1e-3f);
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), homeRotation * Vector3::forward()), 0.99999f);
    // The detectives' turn and their location fix leave the camera alone.
    Play({"click GiveTo_Start", "frames 40", "expect-panel Detective", "click Special_Ortung", "frames 60",
          "click Det_Yes", "frames 90"});
    EXPECT_LT((camera->transform().position() - homePosition).magnitude(), 1e-3f);
}

TEST_F(WindowScreensTest, TheLocationFixPutsLightColumnsOfTheDistanceColoursOnTheBoardAndLeavesTheirNumbersClear) {
    Start();
    Play(kToFugitiveOptions);
    GameData* game = GameData::instance();
    ASSERT_NE(game, nullptr);
    // He moves to the first option the board shows.
    const int move = FirstLitOption();
    ASSERT_GT(move, 0);
    Play(ToLocationFix(move));
    WindowFrames(30);

    // Each beacon's column, with its colour; every one is a distance colour.
    struct Beacon {
        engine::Renderer* column;
        Color color;
    };
    std::vector<Beacon> beacons;
    for (auto& b : Ortung::m_Beacons) {
        ASSERT_TRUE(b);
        for (engine::Renderer* r : b->GetComponentsInChildren<engine::Renderer>()) {
            Color c = r->material().color;
            bool distanceColour = false;
            for (Color d : {Ortung::kGreen, Ortung::kYellow, Ortung::kRed})
                distanceColour |= std::fabs(c.r - d.r) + std::fabs(c.g - d.g) + std::fabs(c.b - d.b) +
                                      std::fabs(c.a - d.a) < 0.01f;
            EXPECT_TRUE(distanceColour) << b->name() << " is not in a distance colour";
            beacons.push_back({r, c});
        }
    }
    ASSERT_GE(beacons.size(), 3u) << "the location fix put up no beacons";

    Image with = Capture();
    std::vector<toolkit::DrawList> lists = Lists();
    for (auto& b : Ortung::m_Beacons) b->SetActive(false);
    Image without = Capture();
    for (auto& b : Ortung::m_Beacons) b->SetActive(true);

    // Light tints what lies behind it towards its own colour: the channel the colour has most of
    // gains on the one it has least of.
    auto tinted = [](Rgb got, Rgb under, Color c) {
        const float have[3] = {c.r, c.g, c.b};
        const int gotC[3] = {got.r, got.g, got.b}, underC[3] = {under.r, under.g, under.b};
        int most = 0, least = 0;
        for (int k = 1; k < 3; ++k) {
            if (have[k] > have[most]) most = k;
            if (have[k] < have[least]) least = k;
        }
        auto gain = [&](int k) { return (gotC[k] + 8.0f) / (underC[k] + 8.0f); };
        return gain(most) - gain(least);
    };
    // Each beacon: the printed disc round its foot shows as printed (the number stays readable),
    // the column above it and the glow round the foot show its colour over the board.
    int clear = 0, columns = 0, glows = 0, seenColumns = 0, seenGlows = 0;
    const BoardSight::Board sight = BoardSight::Of(*Map::instance());
    for (auto& b : Ortung::m_Beacons) {
        const Vector3 foot = b->transform().position();
        // Every part of a beacon has its colour.
        std::vector<engine::Renderer*> parts = b->GetComponentsInChildren<engine::Renderer>();
        ASSERT_FALSE(parts.empty());
        const Color own = parts.front()->material().color;
        // Another beacon nearby would add its own light.
        bool alone = true;
        for (auto& o : Ortung::m_Beacons)
            if (o != b && (o->transform().position() - foot).magnitude() < 14) alone = false;
        for (int k = 0; k < 8; ++k) {
            float a = engine::kPi * 2 * static_cast<float>(k) / 8;
            Vector3 dir{std::cos(a), 0, std::sin(a)};
            Vector2 p;
            // The disc, 1.3 units round its middle, the number (three digits too) within 1.1.
            for (float r : {0.0f, 0.5f, 1.0f}) {
                if (r == 0 && k > 0) continue;
                if (!Project(with, foot + dir * r, p) || UnderUi(lists, with, p)) continue;
                ++clear;
                EXPECT_LE(Difference(PixelAt(with, p), PixelAt(without, p)), 3)
                    << "the beacon on " << Describe(PixelAt(without, p)) << " covers its number at (" << p.x << ", "
                    << p.y << "), " << r << " from the middle: " << Describe(PixelAt(with, p));
            }
            if (!alone) continue;
            // The glow, strongest 1.35 units out.
            if (Project(with, foot + dir * 1.4f, p) && !UnderUi(lists, with, p)) {
                Rgb got = PixelAt(with, p), under = PixelAt(without, p);
                if (Difference(got, under) >= 4) {
                    ++seenGlows;
                    if (tinted(got, under, own) >= 0.15f) ++glows;
                    EXPECT_GE(tinted(got, under, own), 0.15f)
                        << "the glow at (" << p.x << ", " << p.y << "): " << Describe(got) << " over " << Describe(under);
                }
            }
        }
        // The column's axis a quarter and half way up (8 units tall).
        for (float h : {2.0f, 4.0f}) {
            Vector2 p;
            if (!alone || !Project(with, foot + Vector3{0, h, 0}, p) || UnderUi(lists, with, p)) continue;
            // A location's disc behind the column keeps its number clear of the light.
            const Vector3 eye = engine::Camera::main()->transform().position(), at = foot + Vector3{0, h, 0};
            const Vector3 behind = eye + (at - eye) * ((eye.y - sight.points.front().y) / (eye.y - at.y));
            if (std::any_of(sight.points.begin(), sight.points.end(), [&](Vector3 q) {
                    return std::hypot(q.x - behind.x, q.z - behind.z) < sight.discRadius * 1.1f;
                }))
                continue;
            Rgb got = PixelAt(with, p), under = PixelAt(without, p);
            if (Difference(got, under) < 4) continue;  // behind a landmark
            ++seenColumns;
            if (tinted(got, under, own) >= 0.15f) ++columns;
            EXPECT_GE(Difference(got, under), 12) << "the column hardly shows at (" << p.x << ", " << p.y << ")";
            EXPECT_GE(tinted(got, under, own), 0.15f)
                << "the column at (" << p.x << ", " << p.y << "): " << Describe(got) << " over " << Describe(under);
        }
    }
    EXPECT_GE(clear, 12) << "the UI hides nearly every beacon's number";
    EXPECT_GE(columns, 4) << "too few columns in sight (" << seenColumns << " differ from the board)";
    EXPECT_GE(glows, 12) << "too few glows in sight (" << seenGlows << " differ from the board)";
}

// The browser draws through WebGL 2, which is OpenGL ES 3.0: every shader of the scene and the UI
// compiles there too, and the detectives' board with the location fix (table, shadows, beacons,
// numbers, panels) looks as it does through desktop OpenGL.
TEST_F(WindowScreensTest, TheBoardLooksTheSameThroughOpenGlEs3AsTheBrowserDrawsIt) {
    auto boardWithBeacons = [&] {
        Start();
        Play(kToFugitiveOptions);
        const int move = FirstLitOption();
        Play(ToLocationFix(move));
        WindowFrames(30);
        return Capture();
    };
    const Image desktop = boardWithBeacons();
    ASSERT_FALSE(window.gles());
    // The same game again, from the start, in a window of OpenGL ES.
    engine::Prefs::DeleteAll();
    for (const std::string& name : engine::KeptRecords::Names()) (void)engine::KeptRecords::Remove(name);
    openGlEsOnly = true;
    Reopen(1280, 720);
    if (IsSkipped()) return;
    ASSERT_TRUE(window.gles()) << "asked for OpenGL ES 3.0 and got " << window.rendererName();
    const Image es = boardWithBeacons();
    ASSERT_EQ(es.width, desktop.width);
    ASSERT_EQ(es.height, desktop.height);
    // Precision may differ a little (mediump samplers); the picture may not.
    int off = 0;
    for (int y = 0; y < es.height; y += 2)
        for (int x = 0; x < es.width; x += 2) {
            const uint8_t *a = es.At(x, y), *b = desktop.At(x, y);
            if (std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) > 24) ++off;
        }
    EXPECT_LT(off, es.width * es.height / 4 / 100) << off << " of the pixels differ from the desktop's picture";
    openGlEsOnly = false;
    Reopen(1280, 720);
}

// The board lies on a table that reaches past its edges: with the view framed close on the
// location nearest each corner of the board, at the default tilt and tilted lower, no pixel at
// the screen's edges shows the clear colour, and some of them are the table (they change when
// the table is taken away) rather than the board.
TEST_F(WindowScreensTest, TheTableFillsTheViewPastTheBoardsEdgesWhenACornerLocationIsFramed) {
    Start();
    Play(kToFugitiveOptions);
    const int move = FirstLitOption();
    ASSERT_GT(move, 0);
    // The detectives' board view (their location fix), where the view rests as the player leaves it.
    Play(ToLocationFix(move));
    Map* map = Map::instance();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(map && camera);
    auto board = CameraOrbit::FindBoard();
    ASSERT_TRUE(board);
    engine::Renderer* table = nullptr;
    for (engine::Renderer* r : engine::Scene::Active().FindObjectsOfType<engine::Renderer>())
        if (r->material().shader == "Table") table = r;
    ASSERT_NE(table, nullptr) << "the board scene has no table";

    // The four corners of the board and the location nearest each.
    std::vector<Vector3> locations;
    Vector3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    for (auto& w : map->m_Waypoints) {
        ASSERT_TRUE(w->m_Instance);
        Vector3 p = w->m_Instance->transform().position();
        lo = {std::min(lo.x, p.x), 0, std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), 0, std::max(hi.z, p.z)};
    }
    for (Vector3 corner : {lo, hi, Vector3{lo.x, 0, hi.z}, Vector3{hi.x, 0, lo.z}}) {
        Vector3 best{};
        float nearest = 1e9f;
        for (auto& w : map->m_Waypoints) {
            Vector3 p = w->m_Instance->transform().position();
            float d = std::hypot(p.x - corner.x, p.z - corner.z);
            if (d < nearest) nearest = d, best = p;
        }
        locations.push_back(best);
    }

    const Color clear = camera->backgroundColor;
    const Rgb clearRgb{static_cast<int>(std::lround(clear.r * 255)), static_cast<int>(std::lround(clear.g * 255)),
                       static_cast<int>(std::lround(clear.b * 255))};
    auto home = CameraOrbit::PivotOf(camera->transform().position(), camera->transform().forward(), board->centre.y);
    ASSERT_TRUE(home);
    const CameraOrbit::Pose start = CameraOrbit::PoseOf(camera->transform().position(), *home);
    const float fit = CameraOrbit::FitDistance(board->radius, camera->fieldOfView);
    for (float elevation : {start.elevation, 38.0f})
        for (Vector3 at : locations) {
            SCOPED_TRACE("framing (" + std::to_string(at.x) + ", " + std::to_string(at.z) + ") at " +
                         std::to_string(elevation) + " degrees");
            CameraOrbit::Pose pose = start;
            pose.elevation = elevation;
            pose.distance = fit * 0.3f;
            camera->transform().position(CameraOrbit::PositionOf(pose, at));
            camera->transform().LookAt(at);
            WindowFrames(2);
            Image with = Capture();
            // The screen's backdrop (a picture over the whole window that the board shows
            // through) counts as no cover.
            std::vector<toolkit::DrawList> lists = Lists();
            for (toolkit::DrawList& list : lists)
                std::erase_if(list.items, [&](const toolkit::DrawItem& item) {
                    if (item.kind != toolkit::DrawItem::Kind::Quad) return false;
                    engine::Rect r = list.ToScreen(item.rect);
                    return r.x <= 0 && r.y <= 0 && r.x + r.width >= with.width && r.y + r.height >= with.height;
                });
            table->enabled(false);
            Image without = Capture();
            table->enabled(true);
            int edges = 0, onTable = 0, voids = 0;
            auto check = [&](int x, int y) {
                Vector2 p{static_cast<float>(x), static_cast<float>(y)};
                if (UnderUi(lists, with, p)) return;
                ++edges;
                if (Difference(PixelAt(with, p), PixelAt(without, p)) > 12) ++onTable;
                if (Difference(PixelAt(with, p), clearRgb) <= 12) {
                    ++voids;
                    ADD_FAILURE() << "the clear colour at the screen's edge (" << x << ", " << y << "): "
                                  << Describe(PixelAt(with, p));
                }
            };
            for (int x = 0; x < with.width; x += 8) check(x, 0), check(x, with.height - 1);
            for (int y = 0; y < with.height; y += 8) check(0, y), check(with.width - 1, y);
            EXPECT_GE(edges, 40) << "the UI covers nearly all of the screen's edges";
            EXPECT_GE(onTable, 10) << "the framing shows hardly anything past the board's edges";
            if (voids > 0) return;  // one view's report is enough
        }
}

// What of his the 3D board would draw this frame: his figure (any object of the figure's name on
// the board with a renderer switched on) and the location points lit, by number.
struct HisMarks {
    bool figure = false;
    std::vector<int> lit;
};

HisMarks MarksDrawn() {
    HisMarks marks;
    for (SceneObject* o : engine::Scene::Active().FindAllByName("Nyxor", engine::Inactive::Exclude)) {
        if (o->Path().rfind("SceneGen/", 0) != 0) continue;
        for (engine::Renderer* r : o->GetComponentsInChildren<engine::Renderer>())
            if (r->enabled() && r->gameObject()->activeInHierarchy()) marks.figure = true;
    }
    if (Map* map = Map::instance())
        for (auto& w : map->m_Waypoints)
            if (w->m_Instance && w->m_Instance->activeInHierarchy())
                for (engine::Renderer* r : w->m_Instance->GetComponentsInChildren<engine::Renderer>())
                    if (r->enabled()) {
                        marks.lit.push_back(w->m_iWaypointID);
                        break;
                    }
    return marks;
}

// From the frame after his hand-over to his next login the detectives hold the device: no frame
// drawn in between, the fades from screen to screen included, shows his figure or his options.
TEST_F(WindowScreensTest, NoFrameFromHisHandOverToHisNextLoginShowsHisFigureOrHisOptions) {
    Start();
    Play(kToFugitiveOptions);
    GameData* game = GameData::instance();
    ASSERT_NE(game, nullptr);
    {
        // On his own screen both are drawn: the check below can see them.
        const HisMarks own = MarksDrawn();
        ASSERT_TRUE(own.figure) << "his figure is not drawn on his own screen";
        ASSERT_FALSE(own.lit.empty()) << "his options are not lit on his own screen";
        Play({"tap-waypoint " + std::to_string(own.lit.front()), "frames 5"});
    }
    std::vector<std::string> shown;
    int frames = 0;
    const int hook = engine::FrameLoop::AddEndOfFrameHook([&] {
        GUI_PanelManager* panels = GUI_PanelManager::instance();
        const std::string panel = panels && panels->m_CurrentPanel ? panels->m_CurrentPanel->m_Name : "none";
        if (panel == "Nyxor") return;  // the press of "Hand over" is still his own frame
        ++frames;
        const HisMarks marks = MarksDrawn();
        if (!marks.figure && marks.lit.empty()) return;
        std::string what = "frame " + std::to_string(frames) + " (panel " + panel + "):";
        if (marks.figure) what += " his figure";
        for (int id : marks.lit) what += " lit " + std::to_string(id);
        shown.push_back(what);
    });
    Play({"click Nyxor_EndTurn", "frames 40", "expect-panel DetectiveGiveTo", "click GiveTo_Start", "frames 40",
          "expect-panel Detective", "click Det_Done", "frames 40", "expect-panel NyxorCode", "click Code_1",
          "click Code_2"});
    engine::FrameLoop::RemoveHook(hook);
    EXPECT_GT(frames, 120) << "every frame of the hand-over and the fades was drawn and checked";
    for (const std::string& s : shown) ADD_FAILURE() << s;

    // His code brings both back to his screen.
    Play({"click Code_3", "frames 30", "expect-panel NyxorSecret", "click NyxorSecret_Continue", "frames 30",
          "expect-panel Nyxor"});
    EXPECT_TRUE(MarksDrawn().figure);
    EXPECT_EQ(game->m_iCurrentPlayer, 0);
}

// SDL's mouse events as the desktop sends them (window coordinates, origin top-left).
void PushMouse(Uint32 type, Vector2 window, Uint8 button = 0, Uint32 held = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(window.x);
        e.motion.y = static_cast<int>(window.y);
        e.motion.state = held;
    } else {
        e.button.x = static_cast<int>(window.x);
        e.button.y = static_cast<int>(window.y);
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

void PushWheel(float steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(steps);
    e.wheel.preciseY = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

TEST_F(WindowScreensTest, TheViewPansAndZoomsUnderThePointerAndEveryTurnStartsFromTheDefaultView) {
    Start();
    Play(kToFugitiveOptions);
    WindowFrames(40);  // the framing of his options has come to rest
    engine::Camera* camera = engine::Camera::main();
    BoardView* view = BoardView::instance();
    ASSERT_TRUE(camera && view) << "the main camera has no BoardView";
    const float h = static_cast<float>(window.height());
    // The board's point under a window point, and where a world point shows in window points.
    auto boardAt = [&](Vector2 w) {
        engine::Ray ray = camera->ScreenPointToRay({w.x, h - w.y, 0});
        auto board = CameraOrbit::FindBoard();
        return ray.GetPoint((board->centre.y - ray.origin.y) / ray.direction.y);
    };
    auto windowOf = [&](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2{s.x, h - s.y};
    };
    // A point of the board in the free part of the fugitive's screen (no card over it), dragged
    // so that the view moves towards the board's centre (a pan stops at the board's edge).
    const Vector2 grab{820, 300};
    const Vector2 centre = windowOf(frontend::WindowOrbit::FindBoard()->centre);
    Vector2 away = Vector2{640, 360} - centre;
    away = away.magnitude() > 1 ? away * (1 / away.magnitude()) : Vector2{1, 0};
    const Vector2 drop = grab + away * 120;
    const Vector3 held = boardAt(grab);

    // A drag with the right button slides the board: the point grabbed stays under the pointer.
    PushMouse(SDL_MOUSEBUTTONDOWN, grab, SDL_BUTTON_RIGHT);
    for (int k = 1; k <= 6; ++k) PushMouse(SDL_MOUSEMOTION, grab + (drop - grab) * (k / 6.0f), 0, SDL_BUTTON_RMASK);
    PushMouse(SDL_MOUSEBUTTONUP, drop, SDL_BUTTON_RIGHT);
    WindowFrames(2);
    EXPECT_NEAR(windowOf(held).x, drop.x, 2);
    EXPECT_NEAR(windowOf(held).y, drop.y, 2);
    EXPECT_FALSE(view->AtDefault());

    // The wheel zooms about the point under the pointer, which stays where it is.
    const Vector2 pointer{700, 420};
    const Vector3 under = boardAt(pointer);
    const float before = (camera->transform().position() - under).magnitude();
    PushMouse(SDL_MOUSEMOTION, pointer);
    PushWheel(2);
    WindowFrames(2);
    EXPECT_LT((camera->transform().position() - under).magnitude(), 0.85f * before) << "the wheel did not zoom in";
    EXPECT_NEAR(windowOf(under).x, pointer.x, 2);
    EXPECT_NEAR(windowOf(under).y, pointer.y, 2);

    // His move handed over: the detectives' turn starts from the default view, not from his.
    const int move = FirstLitOption();
    ASSERT_GT(move, 0);
    Play(ToLocationFix(move));
    EXPECT_TRUE(view->AtDefault()) << "the fugitive's view carried over to the detectives";

    // Their own pan, then the labelled button under the tracking dot puts the view back.
    const Vector3 theirs = boardAt({640, 420});
    PushMouse(SDL_MOUSEBUTTONDOWN, {640, 420}, SDL_BUTTON_RIGHT);
    PushMouse(SDL_MOUSEMOTION, {700, 420}, 0, SDL_BUTTON_RMASK);
    PushMouse(SDL_MOUSEMOTION, {760, 460}, 0, SDL_BUTTON_RMASK);
    PushMouse(SDL_MOUSEBUTTONUP, {760, 460}, SDL_BUTTON_RIGHT);
    WindowFrames(2);
    EXPECT_NEAR(windowOf(theirs).x, 760, 2);
    ASSERT_FALSE(view->AtDefault());
    Play({"expect-visible View_Reset", "expect-text View_Reset_Label Reset view", "click View_Reset", "frames 2"});
    EXPECT_TRUE(view->AtDefault()) << "the reset button left the view as it was";
}

// The cards of the screen (the panels' backings and drawers, drawn with the "panel" sprite, and
// the drawers' handles) that lie over a rect of the screen, the rect's own card not counted.
std::vector<const toolkit::DrawItem*> ScreenCardsOver(const std::vector<toolkit::DrawList>& lists, engine::Rect r) {
    std::vector<const toolkit::DrawItem*> out;
    for (const auto& list : lists)
        for (const auto& item : list.items) {
            if (item.kind != toolkit::DrawItem::Kind::Quad || item.rect == r ||
                (item.sprite != "panel" && item.sprite != "drawer_handle"))
                continue;
            const engine::Rect& k = item.rect;
            if (r.x < k.x + k.width && k.x < r.x + r.width && r.y < k.y + k.height && k.y < r.y + r.height)
                out.push_back(&item);
        }
    return out;
}

TEST_F(WindowScreensTest, TheLandmarksAnswerIsDrawnOnACardBesideTheLandmarkFacingThePlayers) {
    engine::Random::InitState(1);  // as the scenario's `--seed 1`
    Start();
    // The scenario's first two hours, up to the detectives' tap on the Vesper Clocktower.
    std::vector<std::string> steps = ScenarioUpTo("specials-landmark.nyx", "tap-landmark");
    ASSERT_GT(steps.size(), 50u) << "tests/scenarios/specials-landmark.nyx was not read";
    Play(steps);
    WindowFrames(2);
    const Image without = Capture();
    Play({"tap-landmark Vesper Clocktower", "frames 2"});
    const Image with = Capture();

    // The card is in the UI's draw list with the answer, under no panel of the screen.
    std::vector<toolkit::DrawList> lists = Lists();
    const toolkit::DrawItem* text = nullptr;
    const toolkit::DrawItem* card = nullptr;
    for (const auto& list : lists)
        for (const auto& item : list.items) {
            if (item.objectPath == "UI/SightAnswerCard/Text" && item.kind == toolkit::DrawItem::Kind::Text) text = &item;
            if (item.objectPath == "UI/SightAnswerCard" && item.kind == toolkit::DrawItem::Kind::Quad) card = &item;
        }
    ASSERT_TRUE(text && card) << "the answer's card is not drawn";
    std::string shown;
    float widest = 0;
    for (const auto& line : text->lines) {
        shown += (shown.empty() ? "" : " ") + line.text;
        widest = std::max(widest, line.width);
    }
    EXPECT_EQ(shown, "Nyxor was here recently: Vesper Clocktower");
    // It stands just above the landmark's place on the screen, wide enough for its text.
    Landmark* tower = Map::instance()->GetLandMarkByID(2);
    ASSERT_TRUE(tower && tower->m_Instance);
    Vector3 at = engine::Camera::main()->WorldToScreenPoint(tower->m_Instance->transform().position());
    toolkit::UiRoot* ui = toolkit::UiRoot::Find();
    const Vector2 landmark = ui->ScreenToVirtual({at.x, at.y});
    // Beside it: over it, or (near the timeline, as the Vesper Clocktower is) under its foot,
    // never on it, and within the part of the screen that no card of the screen covers.
    const bool above = card->rect.y > landmark.y, below = card->rect.y + card->rect.height < landmark.y;
    EXPECT_TRUE(above || below) << "the card hides the landmark";
    EXPECT_LT(std::min(std::fabs(card->rect.y - landmark.y), std::fabs(card->rect.y + card->rect.height - landmark.y)),
              120)
        << "the card is far from its landmark";
    EXPECT_LE(card->rect.x, landmark.x);
    EXPECT_GE(card->rect.x + card->rect.width, landmark.x);
    EXPECT_LE(card->rect.y + card->rect.height, 360 - 168) << "the card reaches under the timeline";
    EXPECT_GE(card->rect.width, widest);
    // No card of the screen covers it (it lies under them all): the Vesper Clocktower's answer
    // sat under the "Detectives" heading's card.
    for (const toolkit::DrawItem* covering : ScreenCardsOver(lists, card->rect))
        ADD_FAILURE() << "the answer's card lies under " << covering->objectPath;
    // And the window draws it: the card's middle changed from the frame before the answer.
    const Vector2 middle = PixelOf(with, card->rect.center());
    EXPECT_GT(Difference(PixelAt(with, middle), PixelAt(without, middle)), 40)
        << "the card's pixels look like the board under it";

    // The answer at every landmark of the board, shown as the special shows it: each card clear
    // of the screen's cards and off its landmark, with the info drawer shut and slid open.
    auto* sights = engine::Scene::Active().FindObjectOfType<Sightseeing>();
    ASSERT_TRUE(sights);
    auto everyLandmark = [&](const char* drawer) {
        for (auto& landmark : Map::instance()->m_Landmarks) {
            if (!landmark->m_Instance) continue;
            const std::string name = landmark->m_sLandmarkName + " (" + drawer + ")";
            sights->m_SelectedLandMarkId = landmark->m_iLandmarkID;
            sights->Display("Nyxor was here recently: " + landmark->m_sLandmarkName);
            WindowFrames(2);
            lists = Lists();
            card = nullptr;
            for (const auto& list : lists)
                for (const auto& item : list.items)
                    if (item.objectPath == "UI/SightAnswerCard" && item.kind == toolkit::DrawItem::Kind::Quad) card = &item;
            if (!card) {
                ADD_FAILURE() << name << ": no card drawn";
                continue;
            }
            for (const toolkit::DrawItem* covering : ScreenCardsOver(lists, card->rect))
                ADD_FAILURE() << name << ": the answer's card lies under " << covering->objectPath;
            at = engine::Camera::main()->WorldToScreenPoint(landmark->m_Instance->transform().position());
            EXPECT_FALSE(card->rect.Contains(ui->ScreenToVirtual({at.x, at.y}))) << name << ": the card hides its landmark";
        }
    };
    // The info drawer's left edge on the screen (virtual points), or nothing.
    auto drawerLeft = [&]() -> std::optional<float> {
        for (const auto& list : Lists())
            for (const auto& item : list.items)
                if (item.kind == toolkit::DrawItem::Kind::Quad && item.sprite == "panel" &&
                    item.objectPath == "UI/Detective/Screen/InfoPanel/Frame")
                    return item.rect.x;
        return std::nullopt;
    };
    const std::optional<float> shut = drawerLeft();
    everyLandmark("drawer shut");
    // The drawer slid open by its handle, as a detective reads the answer again in the info text.
    Play({"click Det_RightHandle", "frames 40"});
    const std::optional<float> open = drawerLeft();
    ASSERT_TRUE(shut && open) << "the info drawer is not drawn";
    ASSERT_LT(*open, *shut - 200) << "the info drawer did not slide open";
    everyLandmark("drawer open");
}

}  // namespace
