/*
 * Tests calling a component's methods by name after a delay. Invoke queues a call, the frames run
 * by the fixture bring it due, and the component's method table turns the name into a member
 * function. Each method appends to a shared list, so the tests can compare which calls came and in
 * what order.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

// Kept outside the component so it can still be read after the object is destroyed. It also
// outlives each test, so SetUp has to clear it.
std::vector<std::string> called;

class Clock : public Component {
    ENGINE_COMPONENT(Clock)
public:
    void Tick() { called.push_back("Tick"); }
    void Tock() { called.push_back("Tock"); }
    void Say(std::string s) { called.push_back("Say " + s); }
    // Invoke can only reach methods listed here, under exactly these names. Say shows that a
    // call's argument is passed on too.
    const MethodTable* Methods() const override {
        static const MethodTable table = MethodTable::For<Clock>()
                                             .Add("Tick", &Clock::Tick)
                                             .Add("Tock", &Clock::Tock)
                                             .Add("Say", &Clock::Say);
        return &table;
    }
};

class DelayedCallTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        called.clear();
        clock = SceneObject::Create("clock")->AddComponent<Clock>();
    }
    // Runs frames of 1/40 s (which add up exactly) for `seconds`.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds * 40)), 1.0f / 40); }
    Clock* clock = nullptr;
};

TEST_F(DelayedCallTest, CallsComeInTheOrderOfTheirTimes) {
    // The call due at 0.1 s is queued between the two due at 0.2 s, so neither the order of asking
    // alone nor the names explain the result.
    clock->Invoke("Tock", 0.2f);
    clock->Invoke("Say", 0.1f, "first");
    clock->Invoke("Tick", 0.2f);
    Run(0.1f);
    EXPECT_EQ(called, (std::vector<std::string>{"Say first"}));
    Run(0.1f);
    EXPECT_EQ(called, (std::vector<std::string>{"Say first", "Tock", "Tick"})) << "equal times keep the order asked";
    Run(1);
    EXPECT_EQ(called.size(), 3u) << "each call comes once";
}

TEST_F(DelayedCallTest, CancelOneMethodOrAll) {
    clock->Invoke("Tick", 0.1f);
    clock->Invoke("Tock", 0.1f);
    EXPECT_TRUE(clock->IsInvoking("Tick"));
    clock->CancelInvoke("Tick");
    EXPECT_FALSE(clock->IsInvoking("Tick"));
    EXPECT_TRUE(clock->IsInvoking("Tock"));
    Run(0.2f);
    EXPECT_EQ(called, (std::vector<std::string>{"Tock"}));

    called.clear();
    clock->Invoke("Tick", 0.1f);
    clock->Invoke("Tock", 0.1f);
    clock->CancelInvoke();
    Run(0.2f);
    EXPECT_TRUE(called.empty());
}

TEST_F(DelayedCallTest, NothingIsCalledAfterTheObjectIsDestroyed) {
    clock->Invoke("Tick", 0.1f);
    // The call is still pending here. It must be dropped without an error, not attempted and
    // reported.
    Destroy(clock->gameObject());
    Run(0.5f);
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DelayedCallTest, DelaysAreGameTime) {
    // At half speed a frame of 1/40 s moves game time by 1/80 s. Six frames reach 0.075 s, too
    // early for the call; two more reach 0.1 s and it comes.
    Time::timeScale(0.5f);
    clock->Invoke("Tick", 0.1f);
    Run(0.15f);
    EXPECT_TRUE(called.empty());
    Run(0.05f);
    EXPECT_EQ(called, (std::vector<std::string>{"Tick"}));
}

TEST_F(DelayedCallTest, AnUnknownMethodIsReportedWhenDue) {
    // Clock has no Tack, yet Invoke accepts the name. It is looked up only when the call is due,
    // after four frames, and the error names both component and method.
    clock->Invoke("Tack", 0.1f);
    Run(0.05f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Run(0.05f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Clock.Tack"));
}

}  // namespace
