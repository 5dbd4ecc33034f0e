/*
 * Checks what is derived from the device: name and version of the operating system, the device
 * model, key presses, screen sides and density, and whether the device counts as a phone. The
 * parsing tests hand in their texts directly, while the others set up the engine's simulated input
 * and screen before asking. Key state depends on the frame, so those tests query it from a
 * component's Update. The phone answer is kept between calls, so the fixture resets it around each
 * test.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneObject.h"
#include "utility/HardwareHelper.h"

using BrisvaldDigital::Tessarin::Plimsy::Helpers::HardwareHelper;
using BrisvaldDigital::Tessarin::Plimsy::Helpers::OperatingSystemDescription;
using engine::KeyCode;

namespace {

class HardwareHelperTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The kept answer would otherwise carry over from an earlier test and hide the screen size
        // set here.
        HardwareHelper::ResetIsPhone();
    }
    void TearDown() override {
        HardwareHelper::ResetIsPhone();
        EngineFixture::TearDown();
    }
};

// ---- operating system ----

struct OsCase {
    const char* text;
    const char* name;
    const char* version;
};

// The parser works on the text it is given, so these cases need no engine fixture.
class ParseOperatingSystemTest : public ::testing::TestWithParam<OsCase> {};

TEST_P(ParseOperatingSystemTest, SplitsNameAndVersion) {
    const OsCase& c = GetParam();
    OperatingSystemDescription d = HardwareHelper::ParseOperatingSystem(c.text);
    EXPECT_EQ(d.Name, c.name) << c.text;
    EXPECT_EQ(d.Version, c.version) << c.text;
}

// Versions are compared as text, so 8.1.0 and 6.1.0-18-amd64 stay whole, and a text without a
// number gives "0". System names are unified, for example both Mac spellings to OS X. For "Linux
// (Debian)" the expected name has two blanks where the blank and the opening bracket stood.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseOperatingSystemTest,
    ::testing::Values(OsCase{"Android OS 8.1.0 / API-27", "Android", "8.1.0"},
                      OsCase{"iPhone OS 12.1", "iOS", "12.1"},
                      OsCase{"Mac OS X 10.14.2", "OS X", "10.14.2"},
                      OsCase{"macOS 13", "OS X", "13"},
                      OsCase{"Windows 10  (10.0.0) 64bit", "Windows", "10"},
                      OsCase{"Linux (Debian)", "Linux  Debian", "0"},
                      OsCase{"Linux 6.1.0-18-amd64 Debian GNU/Linux 12", "Linux", "6.1.0-18-amd64"},
                      OsCase{"FreeBSD", "FreeBSD", "0"},
                      OsCase{"Tizen -3 beta", "Tizen", "-3"},
                      OsCase{"", "", "0"}));

TEST(OperatingSystemDescriptionTest, StartsUnknownWithoutVersion) {
    OperatingSystemDescription d;
    EXPECT_EQ(d.Name, "Unknown");
    EXPECT_EQ(d.Version, "0");
}

struct MajorCase {
    const char* text;
    int major;
};

class MajorVersionTest : public ::testing::TestWithParam<MajorCase> {};

TEST_P(MajorVersionTest, FirstIntegerPieceAtBlanksAndStops) {
    EXPECT_EQ(HardwareHelper::MajorOperatingSystemVersion(GetParam().text), GetParam().major) << GetParam().text;
}

// The text is cut at blanks and full stops, and the first piece that is wholly an integer wins.
// "v2.5 beta" gives v2, 5 and beta, so the answer is 5. 99999999999 does not fit a 32-bit int and
// yields 0, like a text without any number.
INSTANTIATE_TEST_SUITE_P(Texts, MajorVersionTest,
                         ::testing::Values(MajorCase{"Android OS 8.1.0 / API-27", 8},
                                           MajorCase{"iPhone OS 12.1", 12},
                                           MajorCase{"Windows 10  (10.0.0) 64bit", 10},
                                           MajorCase{"Linux 6.1.0-18-amd64", 6},
                                           MajorCase{"v2.5 beta", 5},
                                           MajorCase{"Linux", 0},
                                           MajorCase{"", 0},
                                           MajorCase{"Build 99999999999", 0}));

TEST_F(HardwareHelperTest, TheRunningSystemParsesToItsOwnText) {
    std::string os = engine::Application::operatingSystem();
    // The calls without an argument must agree with the ones that take a text when given the
    // running system's own text.
    EXPECT_EQ(HardwareHelper::OperatingSystem(), HardwareHelper::ParseOperatingSystem(os));
    EXPECT_EQ(HardwareHelper::MajorOperatingSystemVersion(), HardwareHelper::MajorOperatingSystemVersion(os));
}

TEST_F(HardwareHelperTest, DeviceModelComparesWithoutSurroundingBlanks) {
    std::string model = engine::Application::deviceModel();
    std::string trimmed = model.substr(model.find_first_not_of(" \t\r\n"));
    // The position found is that of the last character to keep, hence the + 1 before erasing the
    // rest.
    trimmed.erase(trimmed.find_last_not_of(" \t\r\n") + 1);
    EXPECT_TRUE(HardwareHelper::IsDeviceModel(trimmed));
    EXPECT_FALSE(HardwareHelper::IsDeviceModel(trimmed + "X"));
    EXPECT_FALSE(HardwareHelper::IsDeviceModel(""));
}

// ---- keys ----

struct KeyWatcher : engine::Component {
    ENGINE_COMPONENT(KeyWatcher)
    std::vector<bool> back, anyPressed, anyHeld;
    // Adds one entry to each list per frame, so a list's index is the frame's number counted from
    // 0.
    void Update() override {
        back.push_back(HardwareHelper::IsBackButtonPressed());
        anyPressed.push_back(HardwareHelper::IsKeyPressed({KeyCode::Menu, KeyCode::Escape}));
        anyHeld.push_back(HardwareHelper::IsKeyDown({KeyCode::Menu, KeyCode::Space}));
    }
};

TEST_F(HardwareHelperTest, BackButtonCountsInTheFrameOfItsRelease) {
    auto* w = engine::SceneObject::Create("w")->AddComponent<KeyWatcher>();
    // The key goes down before the first frame and up before the second, so the three frames read
    // false, true, false: holding the key does not count, and the release counts for one frame.
    engine::Input::KeyDown(KeyCode::Escape);
    Frames(1);
    engine::Input::KeyUp(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(w->back, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(w->anyPressed, (std::vector<bool>{false, true, false}));
}

TEST_F(HardwareHelperTest, KeyListsAnswerForAnyOfTheirKeys) {
    auto* w = engine::SceneObject::Create("w")->AddComponent<KeyWatcher>();
    // Space is held in frames 0 and 1 and is in the list asked for held keys. Return, held in
    // frame 2, is in neither list, so that frame reads false although a key is down.
    engine::Input::KeyDown(KeyCode::Space);
    Frames(2);
    engine::Input::KeyUp(KeyCode::Space);
    engine::Input::KeyDown(KeyCode::Return);
    Frames(1);
    engine::Input::KeyUp(KeyCode::Return);
    Frames(1);
    EXPECT_EQ(w->anyHeld, (std::vector<bool>{true, true, false, false}));
    // The list asked for presses holds Menu and Escape, so the release of Space or Return must not
    // show up here.
    EXPECT_EQ(w->anyPressed, (std::vector<bool>{false, false, false, false}));
}

// ---- screen ----

struct ScreenCase {
    int width, height;
    int smallest, biggest;
    // Long side divided by short side, so 1080 by 1920 gives the same ratio as 1920 by 1080.
    float aspect;
};

class ScreenDimensionTest : public HardwareHelperTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenDimensionTest, SidesAndLandscapeAspect) {
    const ScreenCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    EXPECT_EQ(HardwareHelper::SmallestScreenDimension(), c.smallest);
    EXPECT_EQ(HardwareHelper::BiggestScreenDimension(), c.biggest);
    EXPECT_FLOAT_EQ(HardwareHelper::AspectRatioInLandscape(), c.aspect);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenDimensionTest,
                         ::testing::Values(ScreenCase{1920, 1080, 1080, 1920, 1920.0f / 1080},
                                           ScreenCase{1080, 1920, 1080, 1920, 1920.0f / 1080},
                                           ScreenCase{1024, 768, 768, 1024, 4.0f / 3},
                                           ScreenCase{500, 500, 500, 500, 1.0f}));

struct DpiCase {
    const char* model;
    float screenDpi;
    float used;
};

class DotsPerInchTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(DotsPerInchTest, MeasuresByTheRightDensity) {
    EXPECT_FLOAT_EQ(HardwareHelper::DotsPerInch(GetParam().model, GetParam().screenDpi), GetParam().used);
}

// One model has a fixed density of 312 that replaces whatever the screen reports, even 0, and
// blanks around the name do not matter. The name has to match in full: "HTC One X" keeps the
// reported 160. Reported values of 0 and 0.5 are raised to 1.
INSTANTIATE_TEST_SUITE_P(Models, DotsPerInchTest,
                         ::testing::Values(DpiCase{"HTC HTC One X", 160, 312},
                                           DpiCase{"  HTC HTC One X\n", 0, 312},
                                           DpiCase{"HTC One X", 160, 160},
                                           DpiCase{"Pixel 3", 443, 443},
                                           DpiCase{"Pixel 3", 0, 1},
                                           DpiCase{"Pixel 3", 0.5f, 1}));

TEST_F(HardwareHelperTest, DisplayHeightIsTheShortSideInInches) {
    engine::Screen::SetSize(1280, 720);
    engine::Screen::SetDpi(240);
    // The short side is 720 pixels, and 720 / 240 gives 3 inches.
    EXPECT_FLOAT_EQ(HardwareHelper::DisplayHeightInInch(), 3.0f);
}

TEST_F(HardwareHelperTest, IsPhoneMeasuresOnceThenKeepsItsAnswer) {
    engine::Screen::SetSize(800, 480);
    engine::Screen::SetDpi(320);  // 1.5 inches high
    EXPECT_TRUE(HardwareHelper::IsPhone());
    engine::Screen::SetSize(2048, 1536);
    engine::Screen::SetDpi(132);  // a tablet now, but the first answer is kept
    EXPECT_TRUE(HardwareHelper::IsPhone());
    // Passing a value sets the kept answer directly, without measuring.
    HardwareHelper::IsPhone(false);
    EXPECT_FALSE(HardwareHelper::IsPhone());
    // After the reset the next call measures again: 1536 / 132 is about 11.6 inches, so the device
    // is not a phone.
    HardwareHelper::ResetIsPhone();
    EXPECT_FALSE(HardwareHelper::IsPhone());
}

TEST_F(HardwareHelperTest, ThreeInchesHighIsNoLongerAPhone) {
    engine::Screen::SetSize(1280, 720);
    // 720 / 240 is exactly 3 inches, which pins the limit itself: a phone has to be below it.
    engine::Screen::SetDpi(240);
    EXPECT_FALSE(HardwareHelper::IsPhone());
}

}  // namespace
