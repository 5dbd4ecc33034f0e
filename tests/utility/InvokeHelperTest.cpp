/*
 * Checks how a delayed callback behaves when a component runs it as a routine: when it fires, how
 * often, and what happens if the component's object goes first. The tests start the routine on the
 * runner made in SetUp and then step frames by hand, so a count read between steps shows when the
 * call came.
 */
#include "EngineFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "utility/InvokeHelper.h"

using BrisvaldDigital::Tessarin::Plimsy::Helpers::InvokeHelper;

namespace {

struct Runner : engine::Component {
    ENGINE_COMPONENT(Runner)
};

class InvokeHelperTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runner = engine::SceneObject::Create("runner")->AddComponent<Runner>();
    }
    Runner* runner = nullptr;
    int calls = 0;
};

TEST_F(InvokeHelperTest, CallsOnceAfterTheDelay) {
    runner->StartRoutine(InvokeHelper::InvokeDelayed(0.5f, [this] { ++calls; }));
    // Four frames reach 0.4 s, short of the delay, and two more reach 0.6 s; neither check lands
    // on the 0.5 s boundary itself.
    Frames(4, 0.1f);
    EXPECT_EQ(calls, 0);
    Frames(2, 0.1f);
    EXPECT_EQ(calls, 1);
    Frames(10, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(InvokeHelperTest, WaitsGameTime) {
    engine::Time::timeScale(0.5f);
    runner->StartRoutine(InvokeHelper::InvokeDelayed(0.5f, [this] { ++calls; }));
    // At half speed 8 frames of 0.1 s are 0.4 s of game time, and 12 frames are 0.6 s.
    Frames(8, 0.1f);
    EXPECT_EQ(calls, 0);
    Frames(4, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(InvokeHelperTest, EndsWithItsComponent) {
    runner->StartRoutine(InvokeHelper::InvokeDelayed(0.2f, [this] { ++calls; }));
    engine::Destroy(runner->gameObject());
    // Runs to 0.5 s, well past the 0.2 s delay, so a routine that outlived its object would raise
    // the count.
    Frames(5, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST_F(InvokeHelperTest, AnEmptyCallbackIsHarmless) {
    runner->StartRoutine(InvokeHelper::InvokeDelayed(0.1f, nullptr));
    Frames(3, 0.1f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
