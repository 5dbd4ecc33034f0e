// The AR surface's screen-size notice a second after start, and the version label.
#include <regex>

#include "ShellFixture.h"
#include "platform/toolkit/Label.h"
#include "shell/AndroidScreenBugfix.h"
#include "shell/VersionNumber.h"

namespace {

class ScreenAndVersionTest : public ShellFixture {};

TEST_F(ScreenAndVersionTest, TheSurfaceHearsTheScreenSizeOnceASecondAfterStart) {
    engine::Screen::SetSize(1920, 1080);
    engine::SceneObject::Create("ScreenFix")->AddComponent<AndroidScreenBugfix>();
    // 54 frames, then 12 more: the checks stand at 0.9 s and 1.1 s, a tenth of a second on either
    // side of the notice.
    Seconds(0.9f);
    EXPECT_EQ(tracking::Tracker::surfaceWidth(), 0);
    Seconds(0.2f);
    EXPECT_EQ(tracking::Tracker::surfaceWidth(), 1920);
    EXPECT_EQ(tracking::Tracker::surfaceHeight(), 1080);
    // A later change of size must not reach the surface: two seconds on it still has the first
    // one.
    engine::Screen::SetSize(1024, 768);
    Seconds(2);
    EXPECT_EQ(tracking::Tracker::surfaceWidth(), 1920);
}

TEST_F(ScreenAndVersionTest, TheVersionLabelShowsTheBuildsVersionEachTimeItIsEnabled) {
    engine::SceneObject* o = engine::SceneObject::Create("Version", MakeCanvas());
    // The label has to be there first, because VersionNumber writes to it as soon as it is added;
    // no frame runs before the check.
    auto* label = o->AddComponent<toolkit::Label>();
    auto* version = o->AddComponent<VersionNumber>();
    const std::string expected = "Version " + engine::Application::version();
    EXPECT_EQ(label->text(), expected);
    EXPECT_TRUE(std::regex_match(label->text(), std::regex(R"(Version \d+\.\d+\.\d+)")));
    // Overwritten so that the check below can only pass if enabling writes the text again.
    label->text("something else");
    version->enabled(false);
    version->enabled(true);
    EXPECT_EQ(label->text(), expected);
}

TEST_F(ScreenAndVersionTest, AVersionWithoutALabelSaysWhatItNeeds) {
    // The error is logged while the component is being added, so no frame is needed.
    engine::SceneObject::Create("Version")->AddComponent<VersionNumber>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Label"));
}

}  // namespace
