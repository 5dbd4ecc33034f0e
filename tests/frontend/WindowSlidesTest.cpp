// The rules and app slides in the window, in every language: each slide draws its own picture
// (the shipped file, as the window shows it), inside the slide's card, clear of the slide's texts
// and of the screen's buttons; a slide whose picture is missing says so in the log and still shows
// its text.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "app/AppHooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/TextureWidget.h"
#include "platform/toolkit/UiRoot.h"

namespace {

struct Tutorial {
    const char* screen;   // the panel and the prefix of its controls
    const char* picture;  // the pictures' prefix
    int slides;
};

constexpr Tutorial kTutorials[] = {{"RulesTutorial", "slide_rules", 13}, {"AppTutorial", "slide_app", 8}};
constexpr const char* kLanguages[] = {"German", "English", "French", "Dutch", "Italian"};

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + ")";
}

// The box of one line of a text run, from its descender to its ascender (virtual pixels).
engine::Rect LineBox(const toolkit::DrawItem& text, const toolkit::TextLine& line) {
    return {line.origin.x, line.origin.y - 0.25f * text.pixelSize, line.width, 1.05f * text.pixelSize};
}

struct Mean {
    double r = 0, g = 0, b = 0;
    double Distance(const Mean& o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
    double Luma() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

}  // namespace

class WindowSlidesTest : public WindowFixture {
protected:
    void TearDown() override {
        if (!IsSkipped()) engine::Prefs::DeleteAll();
        WindowFixture::TearDown();
    }

    // Opens the main scene in `language`, small (the layout is the same at any size).
    void Open(const std::string& language) {
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString("activeLanguage", language);
        Reopen(640, 360);
        LoadScene("main");
        RunScript({"frames 30"});
    }

    // Runs script lines with the app's controls at hand.
    void Play(const std::vector<std::string>& lines) { RunScript(lines, app::MakeScriptHooks()); }

    static std::vector<toolkit::DrawItem> Items() {
        std::vector<toolkit::DrawItem> out;
        for (toolkit::UiRoot* root : toolkit::UiRoot::All())
            for (toolkit::DrawItem& item : root->BuildDrawList().items) out.push_back(std::move(item));
        return out;
    }

    // The mean colour of a rectangle of the picture file (rows from the top, pixels) and of the
    // window's rectangle that shows it: a picture drawn in the window has the file's colours there.
    static Mean FileMean(const frontend::gl::Image& file, int x0, int y0, int x1, int y1) {
        Mean m;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const uint8_t* p = file.At(x, y);
                m.r += p[0], m.g += p[1], m.b += p[2];
            }
        m.r /= n, m.g /= n, m.b /= n;
        return m;
    }

    // Checks the slide on show: its picture, where it lies, and that it is the shipped file's.
    void CheckSlide(const Tutorial& t, int slide, const std::string& language) {
        SCOPED_TRACE(std::string(t.screen) + " slide " + std::to_string(slide) + " in " + language);
        const std::string slidePath = std::string(t.screen) + "/Slides/Slide" + std::to_string(slide);
        const std::string picture = std::string("pictures/") + t.picture + "_" + std::to_string(slide);
        const std::vector<toolkit::DrawItem> items = Items();

        const toolkit::DrawItem* shown = nullptr;
        const toolkit::DrawItem* card = nullptr;
        std::vector<engine::Rect> keepClear;  // the slide's text lines and the screen's buttons
        std::vector<std::string> keepClearNames;
        for (const toolkit::DrawItem& item : items) {
            if (EndsWith(item.objectPath, slidePath + "/Picture")) {
                EXPECT_EQ(shown, nullptr) << "two pictures on the slide";
                shown = &item;
            }
            if (EndsWith(item.objectPath, std::string(t.screen) + "/Page") && item.kind == toolkit::DrawItem::Kind::Quad)
                card = &item;
            if (item.kind == toolkit::DrawItem::Kind::Text && item.objectPath.find(slidePath + "/") != std::string::npos)
                for (const toolkit::TextLine& line : item.lines) {
                    keepClear.push_back(LineBox(item, line));
                    keepClearNames.push_back(item.objectPath + " \"" + line.text + "\"");
                }
            for (const char* button : {"_Back", "_Last", "_Next"})
                if (item.objectPath.find(std::string(t.screen) + button) != std::string::npos &&
                    item.kind == toolkit::DrawItem::Kind::Quad) {
                    keepClear.push_back(item.rect);
                    keepClearNames.push_back(item.objectPath);
                }
        }
        ASSERT_NE(shown, nullptr) << "the slide draws no picture";
        ASSERT_NE(card, nullptr) << "the slides' card is not drawn";
        EXPECT_EQ(shown->picture, picture);
        ASSERT_EQ(shown->source, toolkit::QuadSource::Picture) << picture << " is not in the resources";
        EXPECT_TRUE(Inside(shown->rect, card->rect))
            << "the picture " << Describe(shown->rect) << " sticks out of the card " << Describe(card->rect);
        EXPECT_GT(keepClearNames.size(), 3u) << "the slide's texts are not drawn";
        for (size_t i = 0; i < keepClear.size(); ++i)
            EXPECT_FALSE(Overlap(shown->rect, keepClear[i]))
                << "the picture " << Describe(shown->rect) << " covers " << keepClearNames[i] << " "
                << Describe(keepClear[i]);

        // The window shows the file: the mean colours of a 4 x 4 grid of cells inside the picture
        // (clear of its rounded corners) match the file's, and the cells differ among themselves.
        auto file = frontend::gl::Image::Load(engine::Resources::Root() / (picture + ".png"));
        ASSERT_TRUE(file) << file.error();
        const frontend::gl::Image& pic = file.value();
        const frontend::gl::Image screen = Capture();
        const engine::Vector2 topLeft = PixelOf(screen, {shown->rect.x, shown->rect.y + shown->rect.height});
        const engine::Vector2 bottomRight = PixelOf(screen, {shown->rect.x + shown->rect.width, shown->rect.y});
        const double sx = (bottomRight.x - topLeft.x) / pic.width, sy = (bottomRight.y - topLeft.y) / pic.height;
        constexpr int kCells = 4;
        double darkest = 255, lightest = 0;
        for (int cy = 0; cy < kCells; ++cy)
            for (int cx = 0; cx < kCells; ++cx) {
                // a cell of the picture, inset by a twentieth of the picture on each side
                const int x0 = pic.width / 20 + cx * (pic.width * 9 / 10) / kCells;
                const int y0 = pic.height / 20 + cy * (pic.height * 9 / 10) / kCells;
                const int x1 = x0 + (pic.width * 9 / 10) / kCells, y1 = y0 + (pic.height * 9 / 10) / kCells;
                const Mean want = FileMean(pic, x0, y0, x1, y1);
                const Mean got = FileMean(screen, static_cast<int>(topLeft.x + x0 * sx) + 1,
                                          static_cast<int>(topLeft.y + y0 * sy) + 1,
                                          static_cast<int>(topLeft.x + x1 * sx) - 1,
                                          static_cast<int>(topLeft.y + y1 * sy) - 1);
                EXPECT_LT(want.Distance(got), 24) << "cell " << cx << ", " << cy << " of " << picture
                                                  << " does not show the file's colours";
                darkest = std::min(darkest, want.Luma());
                lightest = std::max(lightest, want.Luma());
            }
        EXPECT_GT(lightest - darkest, 20) << picture << " is one flat colour";
    }
};

TEST_F(WindowSlidesTest, EverySlideShowsItsPictureBesideItsTextInEveryLanguage) {
    for (const char* language : kLanguages) {
        Open(language);
        if (IsSkipped() || HasFatalFailure()) return;
        for (const Tutorial& t : kTutorials) {
            Play({std::string("click Main_") + t.screen, "frames 20"});
            if (HasFatalFailure()) return;
            for (int slide = 1; slide <= t.slides; ++slide) {
                if (slide > 1) Play({std::string("click ") + t.screen + "_Next", "frames 2"});
                if (HasFatalFailure()) return;
                CheckSlide(t, slide, language);
                if (HasFatalFailure()) return;
            }
            Play({std::string("click ") + t.screen + "_Back", "frames 20"});
        }
    }
}

TEST_F(WindowSlidesTest, AMissingPictureIsReportedAndTheSlideKeepsItsText) {
    Open("English");
    if (IsSkipped() || HasFatalFailure()) return;
    // A picture file the resources lack, as a damaged or partial install would have it.
    engine::SceneObject* holder = engine::Scene::Active().FindByPath("UI/RulesTutorial/Slides/Slide1/Picture");
    ASSERT_NE(holder, nullptr);
    auto* widget = holder->GetComponent<toolkit::TextureWidget>();
    ASSERT_NE(widget, nullptr);
    widget->picture("pictures/slide_rules_gone");
    engine::LogCapture log;
    Play({"click Main_RulesTutorial", "frames 30"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pictures/slide_rules_gone"));
    bool text = false;
    for (const toolkit::DrawItem& item : Items())
        if (EndsWith(item.objectPath, "Slides/Slide1/Text") && item.kind == toolkit::DrawItem::Kind::Text)
            text = !item.lines.empty();
    EXPECT_TRUE(text) << "the slide's text is not drawn";
}
