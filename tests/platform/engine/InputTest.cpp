#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"

using namespace engine;

namespace {

// What one control read during one frame's Update: went down, held, went up.
struct Reading {
    bool down, held, up;
    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reading& r) {
    return os << "{down " << r.down << ", held " << r.held << ", up " << r.up << "}";
}

// The controls fed and read the same way: each knows how to press, release and read itself.
struct Control {
    const char* name;
    void (*press)();
    void (*release)();
    Reading (*read)();
};

const Control kControls[] = {
    {"Fire1", [] { Input::PointerDown(); }, [] { Input::PointerUp(); },
     [] { return Reading{Input::GetButtonDown("Fire1"), Input::GetButton("Fire1"), Input::GetButtonUp("Fire1")}; }},
    {"mouse button 1", [] { Input::PointerDown(1); }, [] { Input::PointerUp(1); },
     [] { return Reading{Input::GetMouseButtonDown(1), Input::GetMouseButton(1), Input::GetMouseButtonUp(1)}; }},
    {"Escape", [] { Input::KeyDown(KeyCode::Escape); }, [] { Input::KeyUp(KeyCode::Escape); },
     [] { return Reading{Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape), Input::GetKeyUp(KeyCode::Escape)}; }},
    {"Cancel (Escape)", [] { Input::KeyDown(KeyCode::Escape); }, [] { Input::KeyUp(KeyCode::Escape); },
     [] { return Reading{Input::GetButtonDown("Cancel"), Input::GetButton("Cancel"), Input::GetButtonUp("Cancel")}; }},
};

// Reads the control under test in every Update.
class InputReader : public Component {
    ENGINE_COMPONENT(InputReader)
public:
    const Control* control = nullptr;
    std::vector<Reading> readings;
    void Update() override { readings.push_back(control->read()); }
};

// Per frame, what the front end feeds before the step: 'D' press, 'U' release.
struct Sequence {
    const char* what;
    std::vector<std::string> feeds;
    std::vector<Reading> expected;
};

const Sequence kSequences[] = {
    {"press, hold, release", {"D", "", "U", ""},
     {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
    {"press and release in one frame", {"DU", "", ""},
     {{true, true, false}, {false, false, true}, {false, false, false}}},
    {"release without a press", {"U", ""}, {{false, false, false}, {false, false, false}}},
    {"a second press while held", {"D", "D", "U"}, {{true, true, false}, {false, true, false}, {false, false, true}}},
    {"release then press again in one frame", {"D", "UD", "U"},
     {{true, true, false}, {true, true, true}, {false, false, true}}},
};

class InputTest : public EngineFixture {};

TEST_F(InputTest, DownHeldAndUpFollowTheFramesForEveryControl) {
    for (const Control& control : kControls) {
        for (const Sequence& seq : kSequences) {
            FrameLoop::Reset();
            auto* reader = SceneObject::Create("reader")->AddComponent<InputReader>();
            reader->control = &control;
            Frames(1);  // Start runs; from now on every frame reads once
            reader->readings.clear();
            for (const std::string& feed : seq.feeds) {
                for (char c : feed) (c == 'D' ? control.press : control.release)();
                Frames(1);
            }
            EXPECT_EQ(reader->readings, seq.expected) << control.name << ": " << seq.what;
        }
    }
}

TEST_F(InputTest, UnknownButtonReadsFalseAndIsReportedOnce) {
    Input::PointerDown();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"Jump\""));
}

TEST_F(InputTest, KeysAreFoundByNameWithoutRegardToCase) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    const Case cases[] = {
        {"escape", KeyCode::Escape}, {"ESC", KeyCode::Escape},    {"back", KeyCode::Escape},
        {"menu", KeyCode::Menu},     {"Return", KeyCode::Return}, {"enter", KeyCode::Return},
        {"a", KeyCode::A},           {"Z", KeyCode::Z},           {"1", KeyCode::Alpha1},
        {"0", KeyCode::Alpha0},      {"alpha7", KeyCode::Alpha7}, {"f12", KeyCode::F12},
        {"space", KeyCode::Space},   {"up", KeyCode::UpArrow},    {"LeftArrow", KeyCode::LeftArrow},
        {"", std::nullopt},          {"none", std::nullopt},      {"f13", std::nullopt},
        {"10", std::nullopt},        {"aa", std::nullopt},        {"escape ", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Input::KeyFromName(c.name), c.key) << '"' << c.name << '"';
}

TEST_F(InputTest, EveryKeyNameLeadsBackToItsKey) {
    for (int i = static_cast<int>(KeyCode::Escape); i <= static_cast<int>(KeyCode::F12); ++i) {
        auto key = static_cast<KeyCode>(i);
        std::string_view name = Input::KeyName(key);
        EXPECT_NE(name, "None") << i;
        EXPECT_EQ(Input::KeyFromName(name), key) << name;
    }
    EXPECT_EQ(Input::KeyName(static_cast<KeyCode>(999)), "None");
}

TEST_F(InputTest, PointerStaysAndScrollLastsOneFrame) {
    Input::SetPointerPosition({640, 100});
    Input::AddScroll({0, 1});
    Input::AddScroll({0, 2});
    EXPECT_EQ(Input::mousePosition(), (Vector3{640, 100, 0}));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), (Vector3{640, 100, 0}));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}

TEST_F(InputTest, TouchesRestAfterTheirFrameAndEndedOnesGo) {
    Input::SetTouches({{1, {10, 20}, Touch::Phase::Began}, {2, {30, 40}, Touch::Phase::Ended}});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 1);
    EXPECT_EQ(t.position, (Vector2{10, 20}));
    EXPECT_EQ(t.phase, Touch::Phase::Stationary);

    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetTouch(3)"));
}

TEST_F(InputTest, AnyKeyDownSeesKeysAndButtonsOnlyInTheirFrame) {
    EXPECT_FALSE(Input::anyKeyDown());
    Input::KeyDown(KeyCode::Q);
    EXPECT_TRUE(Input::anyKeyDown());
    Frames(1);
    EXPECT_FALSE(Input::anyKeyDown());
    Input::PointerDown(2);
    EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTest, ResetLetsGoOfEverything) {
    Input::KeyDown(KeyCode::Space);
    Input::PointerDown();
    Input::SetTouches({{0, {1, 1}, Touch::Phase::Moved}});
    FrameLoop::Reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
