/*
 * Checks the easing curves on their own, then runs tweens through frames of 0.1 s and reads the
 * result from the sprite or its transform. The fixture gives a sprite an alpha tween from 0 to 1
 * over one second, which plays as soon as frames run, with no call to start it. Style, delay and
 * time scale are therefore set before the time they should affect. As the range and the duration
 * are both 1, the alpha expected is simply the part of the second played.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TweenAlpha.h"
#include "platform/toolkit/TweenPosition.h"

using namespace toolkit;

namespace {

TEST(TweenEasing, EveryEasingStartsAtZeroAndEndsAtOne) {
    for (Easing e : {Easing::Linear, Easing::EaseIn, Easing::EaseOut, Easing::EaseInOut}) {
        EXPECT_FLOAT_EQ(Tween::Ease(e, 0), 0);
        EXPECT_FLOAT_EQ(Tween::Ease(e, 1), 1);
        EXPECT_FLOAT_EQ(Tween::Ease(e, -1), 0);  // outside 0..1 the ends hold
        EXPECT_FLOAT_EQ(Tween::Ease(e, 2), 1);
    }
}

TEST(TweenEasing, EachEasingHasItsShape) {
    // A quarter of the way tells the curves apart: t² gives 0.0625, 1 - (1 - t)² gives 0.4375 and
    // 3t² - 2t³ gives 0.1875 - 0.03125 = 0.15625.
    struct { Easing e; float quarter; } cases[] = {
        {Easing::Linear, 0.25f}, {Easing::EaseIn, 0.0625f}, {Easing::EaseOut, 0.4375f}, {Easing::EaseInOut, 0.15625f}};
    for (auto& c : cases) EXPECT_NEAR(Tween::Ease(c.e, 0.25f), c.quarter, 1e-6);
    EXPECT_FLOAT_EQ(Tween::Ease(Easing::EaseInOut, 0.5f), 0.5f);
}

class TweenTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        sprite = Make<Sprite>("s", {}, {10, 10});
        tween = sprite->gameObject()->AddComponent<TweenAlpha>();
        tween->from = 0;
        tween->to = 1;
        tween->duration = 1;
    }
    // Runs frames of 0.1 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 10 + 0.5f), 0.1f); }

    Sprite* sprite = nullptr;
    TweenAlpha* tween = nullptr;
};

TEST_F(TweenTest, OnceRunsToItsEndSwitchesOffAndReportsOnce) {
    int finished = 0;
    tween->onFinishedCallback = [&] { ++finished; };
    Seconds(0.5f);
    EXPECT_NEAR(sprite->alpha(), 0.5f, 1e-4);
    // Now 1.2 s in all, past the duration: the value must stop at 1, not overshoot.
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(finished, 1);
    Seconds(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, PlayReverseRunsBackToFrom) {
    Seconds(1.1f);
    // The tween switched itself off at its end, so PlayReverse has to set it going again; 0.3 s
    // back from 1 is 0.7.
    tween->PlayReverse();
    Seconds(0.3f);
    EXPECT_NEAR(sprite->alpha(), 0.7f, 1e-4);
    Seconds(1);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0);
}

struct StyleCase {
    TweenStyle style;
    float after;
    float expected;
};

class TweenStyleTest : public TweenTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(TweenStyleTest, LoopWrapsAndPingPongTurnsAtTheEnds) {
    tween->style = GetParam().style;
    Seconds(GetParam().after);
    EXPECT_NEAR(sprite->alpha(), GetParam().expected, 1e-4);
    EXPECT_TRUE(tween->enabled());
}

// PingPong repeats every 2 s: 1.3 s is 0.3 past the turn, so 1 - 0.3 = 0.7, and at 2.2 s it is
// rising again at 0.2. Loop keeps the fraction, 2.6 to 0.6.
INSTANTIATE_TEST_SUITE_P(Styles, TweenStyleTest,
                         ::testing::Values(StyleCase{TweenStyle::Loop, 1.3f, 0.3f}, StyleCase{TweenStyle::Loop, 2.6f, 0.6f},
                                           StyleCase{TweenStyle::PingPong, 1.3f, 0.7f},
                                           StyleCase{TweenStyle::PingPong, 2.2f, 0.2f},
                                           StyleCase{TweenStyle::PingPong, 0.4f, 0.4f}));

TEST_F(TweenTest, IgnoringTheTimeScaleKeepsItRunningWhileTheGameIsPaused) {
    engine::Time::timeScale(0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0);  // game time stands still
    tween->ignoreTimeScale = true;
    Seconds(0.5f);
    EXPECT_NEAR(sprite->alpha(), 0.5f, 1e-4);
}

TEST_F(TweenTest, DelayHoldsTheStartAfterEachEnabling) {
    tween->delay = 0.5f;
    // Switching off and on starts the delay afresh. Of the 0.8 s run below, 0.5 s is waiting,
    // which leaves an alpha of 0.3.
    tween->enabled(false);
    tween->enabled(true);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1);  // untouched: the sprite's own alpha
    Seconds(0.4f);
    EXPECT_NEAR(sprite->alpha(), 0.3f, 1e-4);
}

TEST_F(TweenTest, PositionTweenMovesTheObjectWithEasing) {
    tween->enabled(false);
    auto* move = sprite->gameObject()->AddComponent<TweenPosition>();
    move->from = {0, 0, 0};
    move->to = {100, 0, 0};
    // EaseIn squares the progress: 0.5² of 100 is 25, where a linear run would be at 50. The
    // duration is left at its default of one second.
    move->method = Easing::EaseIn;
    Seconds(0.5f);
    EXPECT_NEAR(sprite->transform().localPosition().x, 25, 1e-3);
}

}  // namespace
