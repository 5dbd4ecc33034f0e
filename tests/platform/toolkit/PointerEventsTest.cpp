/*
 * Feeds pointer moves, presses and releases to two buttons and compares the events they receive,
 * in order. The fixture's recorder on each button writes names such as "a.Click" into one shared
 * list, and the tests compare that whole list or count a single name in it. Later tests put
 * further handlers on button a, which act on the control, send a message to another object or
 * count sounds, to show which pointer step sets them off. A test that cares only about later steps
 * clears the list first, since hovering and selecting are recorded too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "UiFixture.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/ButtonMessage.h"
#include "platform/toolkit/ButtonSound.h"
#include "platform/toolkit/Sprite.h"

using namespace toolkit;
using engine::Vector2;
using Events = std::vector<std::string>;

namespace {

// Puts two buttons 400 units apart, with the points kA and kB at their positions and kNowhere off
// both, so a move between the points leaves one button before it reaches the other.
class PointerEventsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Button<Sprite>("a", {-200, 0}, {100, 100});
        Button<Sprite>("b", {200, 0}, {100, 100});
    }
    static constexpr Vector2 kA{-200, 0}, kB{200, 0}, kNowhere{0, 300};
};

TEST_F(PointerEventsTest, HoverInAndOutFollowThePointer) {
    Move(kA);
    Move(kB);
    Move(kNowhere);
    EXPECT_EQ(events, (Events{"a.HoverIn", "a.HoverOut", "b.HoverIn", "b.HoverOut"}));
}

TEST_F(PointerEventsTest, PressAndReleaseOnTheSameObjectClickIt) {
    Click(kA);
    EXPECT_EQ(events, (Events{"a.HoverIn", "a.Down", "a.Select", "a.Up", "a.Click"}));
}

// A slow frame: taps on a and then on b, all fed before the program's next frame.
TEST_F(PointerEventsTest, TapsFedWithinOneFrameClickEachInTheirOrder) {
    // The pointer is first parked off both buttons and the list emptied, so what is recorded
    // afterwards comes from the taps alone.
    Move(kNowhere);
    events.clear();
    // The input calls are made directly, with no frame run between them, so three presses and
    // releases are waiting when the next frame starts.
    for (Vector2 p : {kA, kB, kA}) {
        PointTo(p);
        engine::Input::PointerDown();
        engine::Input::PointerUp();
    }
    // Several frames are run because the waiting taps need not all be handled in the first one.
    Frames(8);
    Events clicks;
    // The dot in the suffix matters: "a.DoubleClick" ends in "Click" but not in ".Click", so
    // double clicks stay out of the copy.
    std::copy_if(events.begin(), events.end(), std::back_inserter(clicks),
                 [](const std::string& e) { return e.ends_with(".Click"); });
    EXPECT_EQ(clicks, (Events{"a.Click", "b.Click", "a.Click"}));
}

TEST_F(PointerEventsTest, ReleasingElsewhereSendsUpButNoClick) {
    Move(kA);
    Down(kA);
    Move(kB);
    Up(kB);
    // While the button is held, a remains the hovered object. Its HoverOut and b's HoverIn come
    // only after the release, and the Up goes to a, where the press began, although the pointer is
    // over b.
    EXPECT_EQ(events, (Events{"a.HoverIn", "a.Down", "a.Select", "a.Up", "a.DragEnd", "a.HoverOut", "b.HoverIn"}));
}

TEST_F(PointerEventsTest, PressingAnotherObjectMovesTheSelection) {
    Click(kA);
    events.clear();
    Down(kNowhere);
    // The press also moves the pointer, hence the HoverOut, and a press on empty space clears the
    // selection without giving it to another object.
    EXPECT_EQ(events, (Events{"a.HoverOut", "a.Deselect"}));
}

// A control's own action: it may hide its control or destroy another handler of it.
class ControlAction : public engine::Component, public PointerHandler {
    ENGINE_COMPONENT(ControlAction)
public:
    // Does nothing until a test sets one of the fields. The destroy comes first, so it happens
    // while the control is still active.
    void OnClick() override {
        if (destroy) engine::DestroyImmediate(destroy);
        if (hide) gameObject()->SetActive(false);
    }
    bool hide = false;
    // Not owned, and not reset after the destroy, so it is good for one click.
    engine::Component* destroy = nullptr;
};

TEST_F(PointerEventsTest, AClickReachesTheHandlersAfterAnActionThatHidesTheControl) {
    engine::SceneObject* a = canvas->FindChild("a");
    a->AddComponent<ControlAction>()->hide = true;
    a->AddComponent<Recorder>();  // listens after the hiding action, as a tutorial's click handler
    Click(kA);
    EXPECT_FALSE(a->activeSelf());
    // One entry comes from the recorder the fixture put on the button and one from the recorder
    // added above, which is reached although the object is inactive by then.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.Click"), 2);
}

TEST_F(PointerEventsTest, AHandlerDestroyedByAnEarlierActionGetsNoClick) {
    engine::SceneObject* a = canvas->FindChild("a");
    auto* action = a->AddComponent<ControlAction>();
    // The recorder is added after the action and so comes later in the handler order; it is gone
    // before its turn.
    action->destroy = a->AddComponent<Recorder>();
    Click(kA);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.Click"), 1);  // the fixture's own Recorder
}

struct DoubleClickCase {
    float gapSeconds;
    bool twoObjects;
    bool expectDouble;
};

class DoubleClickTest : public PointerEventsTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, TwoClicksOnOneObjectWithinTheLimitMakeADoubleClick) {
    const DoubleClickCase& c = GetParam();
    Click(kA);
    // The gap is a single frame of the given length, 0.1 s inside the limit and 0.5 s beyond it.
    Frames(1, c.gapSeconds);
    Click(c.twoObjects ? kB : kA);
    int doubles = static_cast<int>(std::count(events.begin(), events.end(), "a.DoubleClick"));
    EXPECT_EQ(doubles, c.expectDouble ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoubleClickTest,
                         ::testing::Values(DoubleClickCase{0.1f, false, true}, DoubleClickCase{0.5f, false, false},
                                           DoubleClickCase{0.1f, true, false}));

TEST_F(PointerEventsTest, DoubleClicksCountInRealTimeWhenTheGameIsPaused) {
    // Scaled time stands still at 0, yet the two clicks must still be taken as a pair.
    engine::Time::timeScale(0);
    Click(kA);
    Click(kA);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.DoubleClick"), 1);
}

TEST_F(PointerEventsTest, AThirdQuickClickStartsAFreshPair) {
    Click(kA);
    Click(kA);
    Click(kA);
    // If the second click could also open a new pair, clicks two and three would make another
    // double and the count would be 2.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.DoubleClick"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.Click"), 3);
}

// The receiver of button messages: counts calls and keeps the last argument.
class Receiver : public engine::Component {
    ENGINE_COMPONENT(Receiver)
public:
    int calls = 0;
    std::string last;
    void Called(std::string arg) { ++calls; last = std::move(arg); }
    // The table is built on the first call and shared by all receivers. The name given here is the
    // one a button message must carry in functionName.
    const engine::MethodTable* Methods() const override {
        static const engine::MethodTable table = engine::MethodTable::For<Receiver>().Add("Called", &Receiver::Called);
        return &table;
    }
};

struct TriggerCase {
    PointerTrigger trigger;
    // The counts are running totals: {0, 1, 1} means one call at the press and none added by the
    // release.
    int afterHover, afterPress, afterRelease;  // calls counted after each step
};

class ButtonMessageTest : public PointerEventsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ButtonMessageTest, SendsOnItsTriggerOnly) {
    const TriggerCase& c = GetParam();
    auto* receiver = Object("receiver")->AddComponent<Receiver>();
    auto* message = canvas->FindChild("a")->AddComponent<ButtonMessage>();
    message->target = receiver->gameObject();
    message->functionName = "Called";
    message->argument = "17";
    message->trigger = c.trigger;
    Move(kA);
    EXPECT_EQ(receiver->calls, c.afterHover);
    Down(kA);
    EXPECT_EQ(receiver->calls, c.afterPress);
    Up(kA);
    EXPECT_EQ(receiver->calls, c.afterRelease);
    Move(kNowhere);
    // For this trigger the three totals are 0, because the pointer has not left the button until
    // the move just made.
    if (c.trigger == PointerTrigger::OnMouseOut) EXPECT_EQ(receiver->calls, 1);
    if (receiver->calls > 0) EXPECT_EQ(receiver->last, "17");
}

INSTANTIATE_TEST_SUITE_P(Triggers, ButtonMessageTest,
                         ::testing::Values(TriggerCase{PointerTrigger::OnClick, 0, 0, 1},
                                           TriggerCase{PointerTrigger::OnMouseOver, 1, 1, 1},
                                           TriggerCase{PointerTrigger::OnMouseOut, 0, 0, 0},
                                           TriggerCase{PointerTrigger::OnPress, 0, 1, 1},
                                           TriggerCase{PointerTrigger::OnRelease, 0, 0, 1}));

TEST_F(PointerEventsTest, ADisabledButtonMessageSendsNothing) {
    auto* receiver = Object("receiver")->AddComponent<Receiver>();
    auto* message = canvas->FindChild("a")->AddComponent<ButtonMessage>();
    message->target = receiver->gameObject();
    message->functionName = "Called";
    // Only the component is switched off; the button stays active and still takes the click.
    message->enabled(false);
    Click(kA);
    EXPECT_EQ(receiver->calls, 0);
}

// Counts what the hook plays.
class CountingSound : public ButtonSound {
    ENGINE_COMPONENT(CountingSound)
public:
    int played = 0;

protected:
    void Play() override { ++played; }
};

TEST_F(PointerEventsTest, ButtonSoundPlaysThroughItsHookOnItsTrigger) {
    auto* sound = canvas->FindChild("a")->AddComponent<CountingSound>();
    Move(kA);
    Down(kA);
    // The trigger is still at its default, which stays silent on hover and press.
    EXPECT_EQ(sound->played, 0);
    Up(kA);
    EXPECT_EQ(sound->played, 1);
    sound->trigger = PointerTrigger::OnPress;
    Down(kA);
    Up(kA);
    // With the new trigger the second press adds one and its release adds none, so the total is 2
    // and not 3.
    EXPECT_EQ(sound->played, 2);
}

}  // namespace
