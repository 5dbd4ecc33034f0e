/*
 * Runs animation clips in small frames of fixed length and compares the object's pose with values
 * worked out by hand. The shared one-second clip changes evenly, so at time t its x is 10t, its
 * scale 1 + 2t and its alpha t. Tests put a clip on a new object, start it, let time pass and read
 * the transform or the state found under the clip's name. Besides sampling and wrap modes they
 * check how clips stop, replace or accompany each other, how pace is set, and how clips are read
 * from JSON and saved again.
 */
#include <string>

#include "EngineFixture.h"
#include "platform/engine/AlphaTarget.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

// A widget stand-in that remembers the alpha it was given.
class Fader : public Component, public AlphaTarget {
    ENGINE_COMPONENT(Fader)
public:
    // Lies outside the range 0 to 1, so an alpha that was never set cannot pass for an animated
    // one.
    float alpha = -1;
    void SetAnimatedAlpha(float a) override { alpha = a; }
};

// A clip of one second: x from 0 to 10, scale from 1 to 3, alpha from 0 to 1.
AnimationClip Slide(const char* name = "Slide", WrapMode mode = WrapMode::Once) {
    AnimationClip c;
    c.name = name;
    c.length = 1;
    c.wrapMode = mode;
    // Each key is a time in seconds followed by the value at that time.
    c.position = {{0, {0, 0, 0}}, {1, {10, 0, 0}}};
    c.scale = {{0, {1, 1, 1}}, {1, {3, 3, 3}}};
    c.alpha = {{0, 0}, {1, 1}};
    return c;
}

class AnimationTest : public EngineFixture {
protected:
    // Adds the clip under its own name but neither plays it nor makes it the default. The object's
    // name "Panel" is looked for in the log by the test for unknown clips.
    Animation* Player(const AnimationClip& clip) {
        auto* o = SceneObject::Create("Panel");
        auto* a = o->AddComponent<Animation>();
        a->AddClip(clip, clip.name);
        return a;
    }
    // Runs whole seconds (and fractions) in frames of 1/40 s, which add up exactly.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds * 40)), 1.0f / 40); }
    static float X(Animation* a) { return a->transform().localPosition().x; }
};

TEST_F(AnimationTest, KeysAreSampledBetweenThem) {
    Animation* a = Player(Slide());
    auto* fader = a->gameObject()->AddComponent<Fader>();
    auto* renderer = a->gameObject()->AddComponent<Renderer>();
    ASSERT_TRUE(a->Play("Slide"));
    // 20 frames of 0.025 s lead to the middle of the clip: x is 5, scale 1 + 0.5 * 2 = 2 and alpha
    // 0.5.
    Run(0.5f);
    EXPECT_NEAR(X(a), 5, 1e-4f);
    EXPECT_NEAR(a->transform().localScale().y, 2, 1e-4f);
    EXPECT_NEAR(fader->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->material().color.a, 0.5f, 1e-4f) << "renderers fade too";
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR((*a)["Slide"]->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimationTest, WrapModesDecideWhatHappensAfterTheEnd) {
    struct Case {
        WrapMode mode;
        float seconds;
        float x;
        bool playing;
    };
    // Loop drops the whole rounds: 3.5 s is 0.5 s into a round, so x is 5. PingPong runs every
    // second round backwards: 1.25 s is 0.25 s on the way back, at 7.5, while 2.25 s is going
    // forward again, at 2.5. ClampForever rests on the last key but still counts as playing,
    // unlike Once.
    const Case cases[] = {
        {WrapMode::Once, 0.75f, 7.5f, true},
        {WrapMode::Once, 1.5f, 10, false},
        {WrapMode::Loop, 1.25f, 2.5f, true},
        {WrapMode::Loop, 3.5f, 5, true},
        {WrapMode::PingPong, 1.25f, 7.5f, true},
        {WrapMode::PingPong, 2.25f, 2.5f, true},
        {WrapMode::ClampForever, 2, 10, true},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty scene, so players of earlier cases do not run along.
        FrameLoop::Reset();
        Animation* a = Player(Slide("Slide", c.mode));
        a->Play("Slide");
        Run(c.seconds);
        std::string what = std::string(EnumName(c.mode)) + " after " + std::to_string(c.seconds) + " s";
        EXPECT_NEAR(X(a), c.x, 1e-3f) << what;
        EXPECT_EQ(a->isPlaying(), c.playing) << what;
    }
}

TEST_F(AnimationTest, AClipPlayedOnceEndsInItsEndPoseAndRewinds) {
    Animation* a = Player(Slide());
    // Play without a name uses the clip field, which AddClip leaves unset.
    a->Play();  // no default clip yet
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no default clip"));
    a->clip = "Slide";
    ASSERT_TRUE(a->Play());
    Run(1.1f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(a->IsPlaying("Slide"));
    // Compared exactly: the last frame must apply the end key itself, not a sample taken just
    // before it. The state's time goes back to 0 while the pose stays.
    EXPECT_EQ(X(a), 10);
    EXPECT_EQ((*a)["Slide"]->time, 0);
}

TEST_F(AnimationTest, AStateSetToItsEndShowsTheEndPoseAtOnce) {
    Animation* a = Player(Slide());
    // Stop rewinds, so it has to come before the loop, or it would undo the times set there.
    a->Stop();
    for (AnimationState* s : a->states()) s->time = s->length;
    // Play must start from the time already set and not rewind. One frame is then enough to apply
    // the end pose and finish.
    a->Play("Slide");
    Frames(1);
    EXPECT_EQ(X(a), 10);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, StopRewindsAndKeepsThePose) {
    Animation* a = Player(Slide());
    a->Play("Slide");
    Run(0.25f);
    a->Stop();
    Run(0.25f);
    EXPECT_NEAR(X(a), 2.5f, 1e-4f);
    EXPECT_EQ((*a)["Slide"]->time, 0);
    a->Play("Slide");
    // Half a second from the start gives 5; going on from where it was stopped would give 7.5.
    Run(0.5f);
    EXPECT_NEAR(X(a), 5, 1e-4f) << "played again from the start";
}

TEST_F(AnimationTest, PlayingOneClipStopsTheOthers) {
    Animation* a = Player(Slide("A"));
    AnimationClip b = Slide("B");
    // Both keys have y at 5, so y shows that B is applied, at whatever time it is sampled. A and B
    // both move the position, which is why one has to give way.
    b.position = {{0, {0, 5, 0}}, {1, {0, 5, 0}}};
    a->AddClip(b, "B");
    a->Play("A");
    Run(0.25f);
    a->Play("B");
    EXPECT_FALSE(a->IsPlaying("A"));
    EXPECT_TRUE(a->IsPlaying("B"));
    Run(0.25f);
    EXPECT_EQ(a->transform().localPosition().y, 5);
}

TEST_F(AnimationTest, AClipOfOtherPropertiesPlaysAlongside) {
    // A panel's fade-in goes on while its slide starts: they set different properties.
    AnimationClip fade;
    fade.name = "Fade";
    fade.length = 1;
    fade.alpha = {{0, 0}, {1, 1}};
    AnimationClip slide;
    slide.name = "Toggle";
    slide.length = 1;
    slide.position = {{0, {0, 0, 0}}, {1, {10, 0, 0}}};
    Animation* a = Player(fade);
    a->AddClip(slide, "Toggle");
    auto* target = a->gameObject()->AddComponent<Fader>();
    a->Play("Fade");
    Run(0.25f);
    a->Play("Toggle");
    EXPECT_TRUE(a->IsPlaying("Fade"));
    // Takes Fade to 1.25 s and Toggle to 1 s, so both have reached their end values.
    Run(1);
    EXPECT_FLOAT_EQ(target->alpha, 1);
    EXPECT_FLOAT_EQ(X(a), 10);
}

TEST_F(AnimationTest, UnknownClipIsRefusedAndReported) {
    Animation* a = Player(Slide());
    EXPECT_FALSE(a->Play("Sldie"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no clip named \"Sldie\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Panel"));
    // Looking up an unknown name gives null and not a new empty state.
    EXPECT_EQ((*a)["Sldie"], nullptr);
}

TEST_F(AnimationTest, SpeedAndTimeScaleChangeThePace) {
    Animation* a = Player(Slide());
    a->Play("Slide");
    (*a)["Slide"]->speed = 2;
    // At double speed 0.25 s of game time moves the clip by 0.5 s, so x is 5.
    Run(0.25f);
    EXPECT_NEAR(X(a), 5, 1e-4f);
    // Frames still run at a time scale of 0, but the clip's time stands still.
    Time::timeScale(0);
    Run(0.25f);
    EXPECT_NEAR(X(a), 5, 1e-4f) << "a paused game holds its animations";
}

TEST_F(AnimationTest, AddingUnderATakenNameReplacesTheClip) {
    Animation* a = Player(Slide());
    AnimationClip longer = Slide();
    longer.length = 4;
    a->AddClip(longer, "Slide");
    // The count stays at 1 and the state takes the new length, so the old clip is replaced and not
    // kept beside the new one.
    EXPECT_EQ(a->GetClipCount(), 1);
    EXPECT_EQ((*a)["Slide"]->length, 4);
    // SetClip does two things: it adds the clip under its own name and makes it the default.
    a->SetClip(Slide("Other"));
    EXPECT_EQ(a->clip, "Other");
    EXPECT_EQ(a->GetClipCount(), 2);
}

TEST_F(AnimationTest, WrapModeForTheWholePlayer) {
    Animation* a = Player(Slide("Slide", WrapMode::Loop));
    // The player's mode overrides the clip's own: with Loop it would still be playing after 1.5 s.
    a->SetWrapMode(WrapMode::Once);
    a->Play("Slide");
    Run(1.5f);
    EXPECT_FALSE(a->isPlaying());
}

// The keys stand in the file with the later one first. Once sorted they run from 0 to 20 in 2 s,
// so x is 10 after 1 s. No test code calls Play here; the clip named in the component starts by
// itself.
TEST_F(AnimationTest, ClipsFromAFileSortTheirKeysAndPlayOnEnable) {
    Result<> built = SceneLoader::Build(R"({ "objects": [ { "name": "Banner", "components": [
        { "type": "Animation", "clip": "In",
          "clips": [ { "name": "In", "wrapMode": "ClampForever",
                       "position": [ { "time": 2, "value": [20, 0, 0] }, { "time": 0, "value": [0, 0, 0] } ] } ] } ] } ] })",
                                        "banner.json");
    ASSERT_TRUE(built.ok()) << built.error();
    auto* a = Scene::Active().Find("Banner")->GetComponent<Animation>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ((*a)["In"]->length, 2) << "an unset length runs to the last key";
    Run(1);
    EXPECT_NEAR(X(a), 10, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimationTest, ReflectsItsClipsForTheScriptRunner) {
    Animation* a = Player(Slide());
    Json j;
    // In Save mode the reflector writes the component's fields into j, and enums appear there by
    // name.
    Reflector r(Reflector::Mode::Save, j);
    a->Reflect(r);
    EXPECT_EQ(j["clips"][0]["name"], "Slide");
    EXPECT_EQ(j["clips"][0]["wrapMode"], "Once");
    EXPECT_EQ(j["clips"][0]["alpha"][1]["value"], 1.0);
}

}  // namespace
