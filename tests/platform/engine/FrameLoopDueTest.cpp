// When the program next needs a frame (what an idle window sleeps until), and the frame's phases
// reaching exactly the components that are on after each kind of change to the scene.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

// Gives the cases something to wait on: it hosts the routines below and is the target of Invoke,
// which finds Ping by its name in the method table. Ping does nothing, since only the time it
// falls due is looked at.
class Waiter : public Component {
    ENGINE_COMPONENT(Waiter)
public:
    void Ping() {}
    const MethodTable* Methods() const override {
        // Built once at the first call and kept for the life of the program, so the pointer handed
        // out stays valid.
        static const MethodTable table = MethodTable::For<Waiter>().Add("Ping", &Waiter::Ping);
        return &table;
    }
};

Routine WaitGame(float s) { co_await Seconds{s}; }
Routine WaitReal(float s) { co_await RealSeconds{s}; }
// Never returns, so there is a wait for the next frame whenever the loop is asked.
Routine WaitFrame() {
    for (;;) co_await NextFrame{};
}
// The condition never holds. Nothing can tell in advance when it would, so the loop has to look
// again in each frame, which makes the due time 0.
Routine WaitCondition() { co_await Until{[] { return false; }}; }
// Has no timer of its own; the 3 seconds have to be found through the routine it awaits.
Routine WaitChild() { co_await WaitGame(3); }

constexpr double kNever = std::numeric_limits<double>::infinity();

TEST(FrameLoopDueTest, TheNextFrameIsDueWhenTheEarliestWaitEnds) {
    struct Case {
        const char* what;
        // Sets up the waits after a first frame has run, so the due time counts from that frame.
        std::function<void(Waiter&)> wait;
        double due;  // seconds after the frame that set it up
    };
    // Game waits are turned into real seconds by the time scale: WaitGame(2) at 0.5 is due in 2 /
    // 0.5 = 4, and at 0 it never comes due, while WaitReal(1.5f) stays at 1.5. With waits of 2, 1
    // and 3 together the smallest, 1, is the answer. A wait for the next frame or on a condition
    // gives 0 and beats a timer running beside it.
    const Case cases[] = {
        {"nothing waits", [](Waiter&) {}, kNever},
        {"a routine waits game seconds", [](Waiter& w) { w.StartRoutine(WaitGame(2)); }, 2},
        {"at half speed game seconds take twice as long",
         [](Waiter& w) { Time::timeScale(0.5f), w.StartRoutine(WaitGame(2)); }, 4},
        {"with time stopped game waits never come due",
         [](Waiter& w) { Time::timeScale(0), w.StartRoutine(WaitGame(2)), w.Invoke("Ping", 1); }, kNever},
        {"real seconds ignore the time scale",
         [](Waiter& w) { Time::timeScale(0), w.StartRoutine(WaitReal(1.5f)); }, 1.5},
        {"a delayed call", [](Waiter& w) { w.Invoke("Ping", 0.75f); }, 0.75},
        {"the earliest of several",
         [](Waiter& w) { w.StartRoutine(WaitGame(2)), w.Invoke("Ping", 1), w.StartRoutine(WaitReal(3)); }, 1},
        {"a routine awaiting another waits for that one's wait", [](Waiter& w) { w.StartRoutine(WaitChild()); }, 3},
        {"a routine waiting for the next frame", [](Waiter& w) { w.StartRoutine(WaitGame(2)), w.StartRoutine(WaitFrame()); }, 0},
        {"a condition is checked every frame", [](Waiter& w) { w.StartRoutine(WaitCondition()); }, 0},
        {"a component's own timer", [](Waiter& w) { w.StartRoutine(WaitGame(2)), FrameLoop::WakeWithin(0.25f); }, 0.25},
    };
    for (const Case& c : cases) {
        // Drops the last case's waits and time scale. The delayed call expects 0.75 right after a
        // case that stopped time, so a scale left at 0 would turn it into never.
        FrameLoop::Reset();
        Log::SetEcho(false);
        Waiter* w = SceneObject::Create("Waiter")->AddComponent<Waiter>();
        FrameLoop::Step(1.0f / 60);
        c.wait(*w);
        double due = FrameLoop::SecondsToNextFrame();
        // Infinity cannot go through EXPECT_NEAR: infinity minus infinity is not a number, and the
        // comparison would fail even when both sides agree.
        if (std::isinf(c.due)) EXPECT_TRUE(std::isinf(due)) << c.what << ": " << due;
        else EXPECT_NEAR(due, c.due, 1e-6) << c.what;
    }
    // This test has no fixture to clean up after it, so the last case's routine and timer are
    // dropped here.
    FrameLoop::Reset();
}

TEST(FrameLoopDueTest, ARequestCountsUntilTheNextFrameAndTimeBringsWaitsCloser) {
    FrameLoop::Reset();
    Waiter* w = SceneObject::Create("Waiter")->AddComponent<Waiter>();
    FrameLoop::Step(0.1f);
    // Two things are pending: the call in 1 second and the request for 0.2, and the nearer one
    // wins. The step of 0.5 uses up the request and leaves the call 1 - 0.5 = 0.5 away.
    w->Invoke("Ping", 1);
    FrameLoop::WakeWithin(0.2f);
    EXPECT_NEAR(FrameLoop::SecondsToNextFrame(), 0.2, 1e-6);
    FrameLoop::Step(0.5f);  // a frame after an idle sleep: the request is spent, the call nearer
    EXPECT_NEAR(FrameLoop::SecondsToNextFrame(), 0.5, 1e-6);
    FrameLoop::Reset();
}

// Counts its Update and LateUpdate calls.
class Counter : public Component {
    ENGINE_COMPONENT(Counter)
public:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    int updates = 0, lateUpdates = 0;
};

class SceneChangeTest : public EngineFixture {};

// Each change comes after frames in which the list of components to call was already made.
TEST_F(SceneChangeTest, EachFrameCallsTheComponentsThatAreOnAfterAnyChange) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& root, SceneObject& child, Counter& c)> change;
        bool calledAfter;
    };
    const Case cases[] = {
        {"nothing changes", [](SceneObject&, SceneObject&, Counter&) {}, true},
        {"its object switched off", [](SceneObject&, SceneObject& o, Counter&) { o.SetActive(false); }, false},
        {"a parent switched off", [](SceneObject& r, SceneObject&, Counter&) { r.SetActive(false); }, false},
        {"the component disabled", [](SceneObject&, SceneObject&, Counter& c) { c.enabled(false); }, false},
        {"the component destroyed at once", [](SceneObject&, SceneObject&, Counter& c) { DestroyImmediate(&c); }, false},
        {"its object destroyed", [](SceneObject&, SceneObject& o, Counter&) { Destroy(&o); }, false},
        {"moved under an inactive object",
         [](SceneObject&, SceneObject& o, Counter&) {
             // Switched off before the child moves, so the change of parent alone is what turns
             // the child off.
             SceneObject* off = SceneObject::Create("Off");
             off->SetActive(false);
             o.transform().SetParent(&off->transform());
         }, false},
        {"moved to the root", [](SceneObject&, SceneObject& o, Counter&) { o.transform().SetParent(nullptr); }, true},
    };
    for (const Case& c : cases) {
        FrameLoop::Reset();
        SceneObject* root = SceneObject::Create("Root");
        SceneObject* child = SceneObject::Create("Child", root);
        Counter* counter = child->AddComponent<Counter>();
        // Some cases destroy the counter, and a plain pointer would then dangle. The Ref reads as
        // false once its target is gone.
        Ref<Counter> kept(counter);
        Frames(2);
        c.change(*root, *child, *counter);
        Frames(1);  // deferred destruction ends here
        // Taken after the frame in which the change settles, so a last Update in that frame is not
        // counted.
        int before = kept ? kept->updates : 0;
        Frames(2);
        // Exactly two more calls are wanted, so a component called twice in a frame fails as well
        // as one left out. A destroyed counter makes the left side false without being read.
        EXPECT_EQ(kept && kept->updates == before + 2, c.calledAfter) << c.what;
    }
}

TEST_F(SceneChangeTest, ComponentsSwitchedOnOrAddedAreCalledFromTheNextFrame) {
    struct Case {
        const char* what;
        // Makes the change and returns the counter to watch. The object passed in is inactive and
        // carries a Counter of its own.
        std::function<Counter*(SceneObject& off)> change;
    };
    const Case cases[] = {
        {"an object switched on", [](SceneObject& off) { off.SetActive(true); return off.GetComponent<Counter>(); }},
        {"a component enabled",
         [](SceneObject& off) {
             off.SetActive(true);
             auto* c = SceneObject::Create("Plain")->AddComponent<Counter>();
             c->enabled(false);
             return c;
         }},
        {"a component added", [](SceneObject&) { return SceneObject::Create("New")->AddComponent<Counter>(); }},
        {"an object made from nothing under a live one",
         [](SceneObject&) { return SceneObject::Create("Kid", SceneObject::Create("Parent"))->AddComponent<Counter>(); }},
    };
    for (const Case& c : cases) {
        FrameLoop::Reset();
        SceneObject* off = SceneObject::Create("Off");
        off->AddComponent<Counter>();
        off->SetActive(false);
        Frames(2);
        Counter* counter = c.change(*off);
        // Only the case of the enabled component comes back switched off. A frame runs without it
        // first, so that it is really added to a list already made, and then it is switched on.
        if (!counter->enabled()) Frames(1), counter->enabled(true);
        Frames(3);  // Start in the first, then Update and LateUpdate in every one
        EXPECT_EQ(counter->updates, 3) << c.what;
        EXPECT_EQ(counter->lateUpdates, 3) << c.what;
    }
}

}  // namespace
