// The shipped start-up scenes: they load cleanly, their behaviours find every reference, the
// warning fits its card in all five languages and the accept button is a finger's size inside
// the layout's margins.
#include "ShellFixture.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/TextureWidget.h"
#include "shell/SplashScene.h"
#include "shell/WarningAboutAugmentedReality.h"

namespace {

using L = Loka::Language;

// Lengths in units of the 1280 x 720 layout. kMargin is kept from the layout's edges and from the
// card's left and right sides, kCardPadding from the card's top and bottom.
constexpr float kMargin = 24;
constexpr float kCardPadding = 16;

class ShippedScenesTest : public ShellFixture {
protected:
    template <class T>
    T* Find(const std::string& name) {
        // Null stands for a missing object as well as for an object without a T; callers assert
        // before they use the result.
        engine::SceneObject* o = engine::Scene::Active().FindByName(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

TEST_F(ShippedScenesTest, TheStartupSceneFadesBothShippedLogos) {
    // No marker scenes are set up in this class, so this loads the shipped scene. It is there when
    // the call returns, and no frame has run when the checks look at it.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Startup"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    auto* splash = engine::Scene::Active().FindObjectOfType<SplashScene>();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->_logos.size(), 2u);
    for (auto& logo : splash->_logos) {
        // The logos are held by a more general type; only a TextureWidget has the picture name
        // that is checked next.
        auto* picture = dynamic_cast<toolkit::TextureWidget*>(logo.get());
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(toolkit::TextureWidget::PictureExists(picture->picture())) << picture->picture();
        // The logos must be transparent from the moment of loading, or they would flash up before
        // their fade begins.
        EXPECT_EQ(picture->alpha(), 0);
    }
}

TEST_F(ShippedScenesTest, TheWarningFitsItsCardInEveryLanguage) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("WarningAboutAugmentedReality"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    auto* warning = engine::Scene::Active().FindObjectOfType<WarningAboutAugmentedReality>();
    ASSERT_NE(warning, nullptr);
    // The loop below uses the text directly, so a reference missing from the scene has to stop the
    // test here.
    ASSERT_TRUE(warning->_warningText && warning->_buttonAccept && warning->_warningView && warning->_productLogo &&
                warning->_brisvaldTriangleLogo);
    auto* card = Find<toolkit::SlicedSprite>("WarningCard");
    ASSERT_NE(card, nullptr);
    toolkit::Label* text = warning->_warningText.get();
    for (const char* language : {"German", "English", "French", "Dutch", "Italian"}) {
        SCOPED_TRACE(language);
        engine::Prefs::SetString("activeLanguage", language);
        // A stored language alone does not change the label; the text has to be set again before
        // its layout is measured.
        warning->LocalizeWarning();
        const toolkit::LaidOutText& laidOut = text->layout();
        // Strictly fewer lines than allowed: a text that fills its last line may have lost words
        // after it, so a full label counts as cut.
        EXPECT_LT(static_cast<int>(laidOut.lines.size()), text->maxLines()) << "the text is cut";
        EXPECT_LE(laidOut.size.x, card->width() - 2 * kMargin);
        EXPECT_LE(laidOut.size.y, card->height() - 2 * kCardPadding);
    }
}

TEST_F(ShippedScenesTest, TheAcceptButtonIsAFingersSizeInsideTheMargins) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("WarningAboutAugmentedReality"));
    auto* button = Find<toolkit::SlicedSprite>("AcceptButton");
    ASSERT_NE(button, nullptr);
    // The rectangle's origin is the middle of the layout, so the edges are at ±640 and ±360. With
    // a margin of 24 the button must lie within ±616 across and ±336 up and down.
    engine::Rect r = button->virtualRect();
    EXPECT_GE(r.width, 96);
    EXPECT_GE(r.height, 64);
    EXPECT_GE(r.x, -640 + kMargin);
    EXPECT_GE(r.y, -360 + kMargin);
    EXPECT_LE(r.x + r.width, 640 - kMargin);
    EXPECT_LE(r.y + r.height, 360 - kMargin);
}

}  // namespace
