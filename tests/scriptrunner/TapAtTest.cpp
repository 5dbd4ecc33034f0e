// tap-at and double-tap-at: a finger at a point of the 1280 x 720 layout (origin top-left) lands
// on the matching screen pixel whatever the window's size, and two taps come 0.1 s apart.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "frontend/ScriptRunner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace {

// Notes where and when "Fire1" went down and up.
class FingerLog : public engine::Component {
    ENGINE_COMPONENT(FingerLog)
public:
    struct Event {
        // True for the press and false for the release. Update tests the press first, so a press
        // and a release seen in one frame would still be stored in that order.
        bool down;
        engine::Vector3 at;
        // Engine time of the frame in which Update saw the change, so differences between events
        // are whole frames of 1/60 s.
        float time;
    };
    std::vector<Event> events;
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) events.push_back({true, engine::Input::mousePosition(), static_cast<float>(engine::Time::time())});
        if (engine::Input::GetMouseButtonUp(0)) events.push_back({false, engine::Input::mousePosition(), static_cast<float>(engine::Time::time())});
    }
};

class TapAtTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        finger = engine::SceneObject::Create("Finger")->AddComponent<FingerLog>();
    }
    void TearDown() override {
        // The cases change the window's size, which would otherwise carry over into the next test.
        engine::Screen::Reset();
        EngineFixture::TearDown();
    }
    frontend::ScriptRunner Runner() {
        // The runner moves time on through this callback, one frame a call. FingerLog's Update
        // therefore runs inside RunLine, and the events are there when it returns. The last
        // argument is the same frame length and has to match the step.
        return frontend::ScriptRunner({}, [] { engine::FrameLoop::Step(1.0f / 60); }, 1.0f / 60);
    }
    FingerLog* finger = nullptr;
};

TEST_F(TapAtTest, ALayoutPointLandsOnItsScreenPixelInEveryWindowSize) {
    struct Case {
        int width, height;
        const char* line;
        float x, y;  // screen pixels, origin bottom-left
    };
    // The expected pixel is the layout point times min(width / 1280, height / 720), plus half of
    // the space left over, with y turned upside down. At 1600 x 720 the scale is 1 and (1600 -
    // 1280) / 2 = 160 is added to x. At 1280 x 1024 each band is 152 high, so the layout's top
    // edge is at 1024 - 152 = 872, which is 512 + 360.
    const Case cases[] = {
        {1280, 720, "tap-at 0 0", 0, 720},
        {1280, 720, "tap-at 1280 720", 1280, 0},
        {1280, 720, "tap-at 100 200", 100, 520},
        {640, 360, "tap-at 100 200", 50, 260},          // half size
        {1600, 720, "tap-at 0 360", 160, 360},          // wider: the layout is centred
        {1280, 1024, "tap-at 640 0", 640, 512 + 360},   // taller: bands above and below
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        // One finger object serves all rows, so the events of the row before have to go first.
        finger->events.clear();
        frontend::ScriptRunner runner = Runner();
        ASSERT_EQ(runner.RunLine(c.line, 1), "ok") << c.line;
        ASSERT_EQ(finger->events.size(), 2u) << c.line;
        for (const auto& e : finger->events) {
            EXPECT_FLOAT_EQ(e.at.x, c.x) << c.line << " at " << c.width << "x" << c.height;
            EXPECT_FLOAT_EQ(e.at.y, c.y) << c.line << " at " << c.width << "x" << c.height;
        }
        EXPECT_TRUE(finger->events[0].down);
        EXPECT_FALSE(finger->events[1].down);
    }
}

TEST_F(TapAtTest, TwoTapsComeATenthOfASecondApart) {
    frontend::ScriptRunner runner = Runner();
    ASSERT_EQ(runner.RunLine("double-tap-at 640 360", 1), "ok");
    ASSERT_EQ(finger->events.size(), 4u);
    const bool downs[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(finger->events[i].down, downs[i]) << i;
    // Measured from the first press to the second. The tolerance is half a frame, so only a gap of
    // 6 frames passes; 5 or 7 frames would be a whole 1/60 s off.
    EXPECT_NEAR(finger->events[2].time - finger->events[0].time, 0.1f, 0.5f / 60);
}

TEST_F(TapAtTest, APointOffTheScreenOrNotANumberIsRefusedWithoutATap) {
    frontend::ScriptRunner runner = Runner();
    // The right and bottom edges themselves, 1280 and 720, are accepted above; 1281 is the first
    // whole number beyond. A wrong count of numbers and "nan" get the usage text, not the
    // off-screen one.
    const std::pair<const char*, const char*> cases[] = {
        {"tap-at 1281 10", "fail line 1: the point 1281 10 is not on the screen"},
        {"double-tap-at -1 10", "fail line 1: the point -1 10 is not on the screen"},
        {"tap-at 10", "fail line 1: a tap needs a point X Y of the 1280 x 720 screen, such as 640 360"},
        {"tap-at ten 10", "fail line 1: a tap needs a point X Y of the 1280 x 720 screen, such as 640 360"},
        {"tap-at 10 10 10", "fail line 1: a tap needs a point X Y of the 1280 x 720 screen, such as 640 360"},
        {"tap-at nan 10", "fail line 1: a tap needs a point X Y of the 1280 x 720 screen, such as 640 360"},
    };
    for (const auto& [line, answer] : cases) EXPECT_EQ(runner.RunLine(line, 1), answer) << line;
    // Gives a tap that was queued despite the refusal the frames it needs to show up in the log.
    Frames(2);
    EXPECT_TRUE(finger->events.empty());
}

}  // namespace
