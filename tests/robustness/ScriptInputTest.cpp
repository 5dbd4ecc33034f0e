// Script lines that a fuzzer or a careless author may write: each gets its one answer line, and
// none runs the program into undefined behaviour.
#include <string>

#include "EngineFixture.h"
#include "frontend/ScriptRunner.h"
#include "platform/engine/Time.h"

namespace {

// Runs single script lines through a ScriptRunner and compares the answer text and the engine's
// frame count. The runner's callback steps the engine by one frame of 1/60 second, and the same
// length is passed as its last argument, so seconds turn into a countable number of steps.
class ScriptInputTest : public EngineFixture {
protected:
    frontend::ScriptRunner runner{{}, [] { engine::FrameLoop::Step(1.0f / 60); }, 1.0f / 60};
};

TEST_F(ScriptInputTest, TimesThatAreNoTimeToRunFailTheLine) {
    struct Case {
        const char* line;
        const char* answer;
    };
    // At 60 frames a second, 1700 seconds are 102000 frames. 3e38 still fits a float, but 60 times
    // as much does not, so it has to be refused before it becomes a frame count.
    const Case cases[] = {
        {"seconds 1e9", "fail line 1: seconds 1e9 is more frames than one command runs; split it into several"},
        {"seconds 1700", "fail line 1: seconds 1700 is more frames than one command runs; split it into several"},
        {"frames 2147483647", "fail line 1: frames 2147483647 is more frames than one command runs; split it into several"},
        {"frames 100001", "fail line 1: frames 100001 is more frames than one command runs; split it into several"},
        {"seconds 3e38", "fail line 1: seconds 3e38 is more frames than one command runs; split it into several"},
        {"seconds nan", "fail line 1: seconds needs a number, not \"nan\""},
        {"seconds inf", "fail line 1: seconds needs a number, not \"inf\""},
        {"seconds -inf", "fail line 1: seconds needs a number, not \"-inf\""},
        {"seconds -1", "fail line 1: seconds needs a number, not \"-1\""},
        {"seconds 0x", "fail line 1: seconds needs a number, not \"0x\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runner.RunLine(c.line, 1), c.answer) << c.line;
        EXPECT_EQ(engine::Time::frameCount(), 0) << c.line << ": a refused line runs no frame";
    }
}

TEST_F(ScriptInputTest, SecondsWithinReachRunTheirFrames) {
    // 0.05 seconds at 1/60 are 3 frames. Zero seconds is a valid time that adds none, so the count
    // stays at 3.
    EXPECT_EQ(runner.RunLine("seconds 0.05", 4), "ok");
    EXPECT_EQ(engine::Time::frameCount(), 3);
    EXPECT_EQ(runner.RunLine("seconds 0", 5), "ok");
    EXPECT_EQ(engine::Time::frameCount(), 3);
}

}  // namespace
