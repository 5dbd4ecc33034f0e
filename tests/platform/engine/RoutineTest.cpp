/*
 * Checks when coroutines started on a component run, wait and end. Each small routine below leaves
 * its trace in a variable of the test or in the shared list of steps, while Frames moves the
 * engine on by a given number of frames. StartRoutine runs the body up to its first wait, and the
 * frames that follow resume it. The variables are passed by reference and written after a wait, so
 * they must live as long as the routine can still be resumed.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

std::vector<std::string> steps;

class Runner : public Component {
    ENGINE_COMPONENT(Runner)
};

Routine CountFrames(int& counter) {
    // The loop has no way out, so this routine stops only when something outside ends it. The
    // count goes up before the wait, which is why it is 1 right after the start.
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

Routine WaitThen(float seconds, bool& done) {
    co_await Seconds{seconds};
    done = true;
}

Routine WaitReal(float seconds, bool& done) {
    co_await RealSeconds{seconds};
    done = true;
}

Routine Inner() {
    steps.push_back("inner starts");
    co_await NextFrame{};
    co_await NextFrame{};
    steps.push_back("inner ends");
}

Routine Outer() {
    steps.push_back("outer starts");
    co_await Inner();
    steps.push_back("outer goes on");
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("the board is missing");
}

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is shared by all tests of the file and would otherwise still hold the steps of
        // an earlier one.
        steps.clear();
    }
    Runner* MakeRunner() { return SceneObject::Create("runner")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    int n = 0;
    MakeRunner()->StartRoutine(CountFrames(n));
    EXPECT_EQ(n, 1);
    Frames(3);
    EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, SecondsFollowTheTimeScale) {
    struct Case {
        float scale, wait;
        int framesBefore;  // frames of 1/40 s that pass with the routine still waiting
    };
    // At scale 1 a frame adds 0.025 s, so 0.5 s takes 20 frames: 19 still waiting, done in the
    // 20th. Half the scale needs 40 frames and double needs 10. A wait of 0 s still lasts until
    // the next frame.
    const Case cases[] = {{1, 0.5f, 19}, {0.5f, 0.5f, 39}, {2, 0.5f, 9}, {1, 0, 0}};
    for (const Case& c : cases) {
        FrameLoop::Reset();
        Time::timeScale(c.scale);
        bool done = false;
        MakeRunner()->StartRoutine(WaitThen(c.wait, done));
        Frames(c.framesBefore, 1.0f / 40);
        EXPECT_FALSE(done) << "scale " << c.scale;
        Frames(1, 1.0f / 40);
        EXPECT_TRUE(done) << "scale " << c.scale;
    }
}

TEST_F(RoutineTest, APausedGameHoldsSecondsButNotRealSeconds) {
    Time::timeScale(0);
    bool game = false, real = false;
    Runner* r = MakeRunner();
    r->StartRoutine(WaitThen(0.1f, game));
    r->StartRoutine(WaitReal(0.1f, real));
    // Ten frames are 0.25 s of real time, well past the 0.1 s asked for, while the scaled time
    // stays at 0.
    Frames(10, 1.0f / 40);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}

TEST_F(RoutineTest, AwaitingARoutineWaitsUntilItEnds) {
    MakeRunner()->StartRoutine(Outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"outer starts", "inner starts"}));
    Frames(1);
    EXPECT_EQ(steps.size(), 2u);
    // The second frame ends the inner routine, and the outer one goes on within that same frame,
    // not one later.
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer starts", "inner starts", "inner ends", "outer goes on"}));
}

TEST_F(RoutineTest, EndsWithItsObjectOrComponent) {
    struct Case {
        const char* what;
        void (*end)(Runner*);
        int stepsLeft;  // a deferred destroy lets the routine run once more, in that frame
    };
    const Case cases[] = {
        {"object destroyed at the end of the frame", [](Runner* r) { Destroy(r->gameObject()); }, 1},
        {"component destroyed at once", [](Runner* r) { DestroyImmediate(r); }, 0},
        {"object deactivated", [](Runner* r) { r->gameObject()->SetActive(false); }, 0},
        {"routines stopped", [](Runner* r) { r->StopAllRoutines(); }, 0},
    };
    for (const Case& c : cases) {
        FrameLoop::Reset();
        int n = 0;
        Runner* r = MakeRunner();
        // The Ref turns empty once the object is destroyed, so the test can tell below whether
        // there is still an object to activate.
        Ref<SceneObject> object(r->gameObject());
        r->StartRoutine(CountFrames(n));
        Frames(1);
        c.end(r);
        int at = n;
        Frames(3);
        // Activating the object again must not bring its routine back, so the two frames that
        // follow may not raise the count.
        if (object) object->SetActive(true);
        Frames(2);
        EXPECT_EQ(n, at + c.stepsLeft) << c.what;
    }
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    int n = 0;
    Runner* r = MakeRunner();
    r->gameObject()->SetActive(false);
    r->StartRoutine(CountFrames(n));
    // Calling CountFrames only makes the routine. Its body has not run even to the first wait,
    // because StartRoutine refused it.
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive object \"runner\""));
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineAndIsLogged) {
    MakeRunner()->StartRoutine(Throws());
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the board is missing"));
    // The throw comes in the first of the three frames. A count of one shows that the routine is
    // not resumed and reported again in the others.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RoutineTest, UntilChecksOncePerFrame) {
    bool open = false;
    bool passed = false;
    // The flags are parameters and not captures, because a coroutine keeps its parameters in its
    // own frame, while captures stay in the lambda object and end with it.
    auto gate = [](bool& open, bool& passed) -> Routine {
        co_await Until{[&open] { return open; }};
        passed = true;
    };
    MakeRunner()->StartRoutine(gate(open, passed));
    Frames(2);
    EXPECT_FALSE(passed);
    open = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

}  // namespace
