// The shipped scenes open in the window and draw with every picture they name.
#include <gtest/gtest.h>

#include "WindowFixture.h"

namespace {

// Each scene name passed as the parameter runs as a test of its own.
class WindowSceneTest : public WindowFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowSceneTest, TheSceneDrawsWithoutMissingPictures) {
    LoadScene(GetParam());
    WindowFrames(30);
    // With no frame drawn, the search of the log below would pass without testing anything.
    EXPECT_GT(window.times().framesDrawn, 0);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("is drawn as a checker"), std::string::npos) << line.text;
    frontend::gl::Image shot = Capture();
    EXPECT_EQ(shot.width, 1280);
}

// The parameter becomes the test's name suffix, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, WindowSceneTest,
                         ::testing::Values("Startup", "WarningAboutAugmentedReality", "main"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
