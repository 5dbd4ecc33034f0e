// The start-up scene: the triangle logo's scale by aspect ratio, the two logos fading in one
// after the other, and the warning scene opening a second after both show.
#include "ShellFixture.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/TextureWidget.h"
#include "shell/SplashScene.h"

namespace {

class SplashSceneTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        UseMarkerScenes();
        engine::SceneObject* canvas = MakeCanvas();
        triangle = Logo(canvas, "MakerLogo", "pictures/maker_logo");
        product = Logo(canvas, "ProductLogo", "pictures/product_logo");
    }
    static toolkit::TextureWidget* Logo(engine::SceneObject* canvas, const std::string& name, const std::string& picture) {
        auto* logo = engine::SceneObject::Create(name, canvas)->AddComponent<toolkit::TextureWidget>();
        logo->picture(picture);
        // Three different values, none of them 0 or 1, so that a fade which changed more than the
        // alpha would be noticed.
        logo->color({0.5f, 0.6f, 0.7f, 1});
        return logo;
    }
    // The splash behaviour, awake once its logos are set.
    SplashScene* MakeSplash(bool withLogos = true) {
        engine::SceneObject* o = engine::SceneObject::Create("Splash");
        // On an active object AddComponent would wake the splash at once, before its logos are
        // set. Switching the object on afterwards wakes it with both in place.
        o->SetActive(false);
        auto* splash = o->AddComponent<SplashScene>();
        if (withLogos) {
            splash->_brisvaldTriangleLogo = triangle;
            splash->_productLogo = product;
        }
        o->SetActive(true);
        return splash;
    }

    toolkit::TextureWidget* triangle = nullptr;
    toolkit::TextureWidget* product = nullptr;
};

TEST_F(SplashSceneTest, TheTriangleLogoScalesWithTheAspectRatioBetweenThreeQuartersAndOne) {
    // The scales agree with longer side / shorter side / (16 / 9), kept between 0.75 and 1. For
    // 1600 x 1000 that is 1.6 / 1.778 = 0.9. 800 x 800 would give 0.56 and is raised to 0.75, 2560
    // x 1080 would give 1.33 and is lowered to 1. 720 x 1280 counts like 1280 x 720.
    const struct {
        int width, height;
        float scale;
    } cases[] = {{1024, 768, 0.75f}, {800, 800, 0.75f},  {1600, 1000, 0.9f},
                 {1280, 720, 1.0f},  {2560, 1080, 1.0f}, {720, 1280, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        engine::Vector3 s = SplashScene::GetBrisvaldTriangleLogoScale();
        EXPECT_NEAR(s.x, c.scale, 1e-5f);
        EXPECT_EQ(s.y, s.x);
        EXPECT_EQ(s.z, s.x);
    }
}

TEST_F(SplashSceneTest, AtCreationTheLogosAreTransparentInTheirOwnColourAndTheTriangleIsScaled) {
    // Set before the splash is made, because the scale is taken from the screen when it wakes.
    engine::Screen::SetSize(1024, 768);
    SplashScene* splash = MakeSplash();
    ASSERT_EQ(splash->_logos.size(), 2u);
    // The order in the list is the order of the fades, triangle first.
    EXPECT_EQ(splash->_logos[0].get(), triangle);
    EXPECT_EQ(splash->_logos[1].get(), product);
    EXPECT_EQ(triangle->color(), (engine::Color{0.5f, 0.6f, 0.7f, 0}));
    EXPECT_EQ(product->color(), (engine::Color{0.5f, 0.6f, 0.7f, 0}));
    EXPECT_NEAR(triangle->transform().localScale().x, 0.75f, 1e-5f);
    EXPECT_EQ(product->transform().localScale(), engine::Vector3::one());
}

TEST_F(SplashSceneTest, TheLogosFadeInOneAfterTheOtherThenTheWarningOpens) {
    engine::Time::timeScale(0);  // left so by a scene before; the splash runs at normal speed
    MakeSplash();
    // Lets the splash start. From here the checks fall at about 0.5, 1.1, 2.1, 3.0 and 3.2 s: each
    // logo takes one second, and the warning follows one second after the second logo.
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Seconds(0.5f);
    EXPECT_NEAR(triangle->alpha(), 0.5f, 0.05f);
    EXPECT_EQ(product->alpha(), 0);
    Seconds(0.55f);
    EXPECT_EQ(triangle->alpha(), 1);
    // Accepts 0 to 0.1, as the second fade has only just begun.
    EXPECT_NEAR(product->alpha(), 0.05f, 0.05f);
    Seconds(1);
    EXPECT_EQ(triangle->alpha(), 1);
    EXPECT_EQ(product->alpha(), 1);
    Seconds(0.9f);
    // 179 frames have run by now, one short of three seconds, so the warning must still be closed.
    EXPECT_FALSE(InMarkerScene("WarningAboutAugmentedReality"));
    Seconds(0.2f);
    EXPECT_TRUE(InMarkerScene("WarningAboutAugmentedReality"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "WarningAboutAugmentedReality");
}

TEST_F(SplashSceneTest, WithoutLogosTheGapsAreLoggedAndTheWarningStillOpens) {
    MakeSplash(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_brisvaldTriangleLogo"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_productLogo"));
    // With no logos there is nothing to fade, so only the closing second passes before the warning
    // opens, not the full three.
    Seconds(1.2f);
    EXPECT_TRUE(InMarkerScene("WarningAboutAugmentedReality"));
}

}  // namespace
