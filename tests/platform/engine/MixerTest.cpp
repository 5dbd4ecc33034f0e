/*
 * Exercises sound playback and mixing without a real audio device: tests create sources, start
 * them and then advance them in one of two ways. Headless, running frames moves playback on;
 * device-driven, frames leave it alone and it moves when Mixer::Mix is asked for samples. Master
 * volume and the device-driven flag are static mixer state, so the fixture puts them back after a
 * test. The last test mixes on a second thread while sources come and go on the first.
 */
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Mixer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

// A clip of `seconds` at `rate` whose every sample is `value` (in [-1, 1)).
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 22050, float value = 0.5f, int channels = 1) {
    // The length counts single samples, not frames: 0.1 s at 22050 Hz is 2205 samples in mono and
    // 4410 in stereo.
    size_t n = static_cast<size_t>(std::lround(seconds * rate)) * channels;
    // 0.5 becomes 16384. A value of 1 would become 32768, one past the largest int16_t, hence the
    // half-open range.
    return AudioClip::FromSamples("tone", rate, channels, std::vector<int16_t>(n, static_cast<int16_t>(value * 32768)));
}

class MixerTest : public EngineFixture {
protected:
    // Restores the static settings before the base teardown, so a test that lowered the master
    // volume or switched to device-driven mode does not change the next one.
    void TearDown() override {
        Mixer::masterVolume(1);
        Mixer::SetDeviceDriven(false);
        AudioClip::ClearCache();
        EngineFixture::TearDown();
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, float volume = 1) {
        auto* s = SceneObject::Create("Sound")->AddComponent<AudioSource>();
        s->clip(std::move(clip));
        s->volume(volume);
        return s;
    }
    // One buffer of `frames` stereo frames at 22050 Hz.
    static std::vector<float> MixStereo(int frames, int rate = 22050) {
        // The filler -9 lies far outside the output range, so a sample that Mix leaves unwritten
        // fails the comparison instead of passing as silence.
        std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
        Mixer::Mix(out.data(), frames, 2, rate);
        return out;
    }
};

// Each clip lasts a whole number of frames, and the count is one short of it: 0.1 s at 1/60 s
// takes 6 frames, so the source still plays after 5 and ends on the sixth. Rounding in the summed
// frame times must not push the end one frame later.
TEST_F(MixerTest, HeadlessSourcesEndWithTheirClip) {
    struct Case {
        float clipSeconds, frameSeconds;
        int framesStillPlaying;
    };
    const Case cases[] = {{0.1f, 1.0f / 60, 5}, {0.5f, 0.1f, 4}, {1.0f, 1.0f / 30, 29}, {0.2f, 1.0f / 60, 11}};
    for (const Case& c : cases) {
        FrameLoop::Reset();
        AudioSource* s = Source(Tone(c.clipSeconds));
        s->Play();
        Frames(c.framesStillPlaying, c.frameSeconds);
        EXPECT_TRUE(s->isPlaying()) << c.clipSeconds << " s in frames of " << c.frameSeconds;
        Frames(1, c.frameSeconds);
        EXPECT_FALSE(s->isPlaying()) << c.clipSeconds << " s in frames of " << c.frameSeconds;
        EXPECT_EQ(Mixer::playingCount(), 0);
    }
}

TEST_F(MixerTest, LoopingSourcesKeepPlayingAndPausedTimeStandsStill) {
    AudioSource* s = Source(Tone(0.1f));
    s->loop(true);
    s->Play();
    Frames(60);
    EXPECT_TRUE(s->isPlaying());
    // A loop wraps the position back into the clip instead of letting it grow with the time
    // played.
    EXPECT_LT(s->time(), 0.1f);
    s->Pause();
    float at = s->time();
    Frames(10);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), at);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(MixerTest, HeadlessAudioRunsOnRealTimeNotGameTime) {
    AudioSource* s = Source(Tone(0.1f));
    s->Play();
    Time::timeScale(0);
    Frames(7);
    EXPECT_FALSE(s->isPlaying()) << "a paused game does not hold its sounds";
}

TEST_F(MixerTest, ADeviceDrivenMixerIsLeftToTheDevice) {
    Mixer::SetDeviceDriven(true);
    AudioSource* s = Source(Tone(0.1f));
    s->Play();
    Frames(30);
    EXPECT_TRUE(s->isPlaying());
    // 2205 frames at 22050 Hz are exactly the clip's 0.1 s, so one call plays it out.
    MixStereo(2205);
    EXPECT_FALSE(s->isPlaying()) << "mixing the whole clip ends it";
}

TEST_F(MixerTest, OutputIsScaledBySourceAndMasterVolume) {
    struct Case {
        float sample, volume, master;
        bool mute;
        float expected;
    };
    // The expected output is sample x volume x master, for instance 0.5 x 0.5 x 0.8 = 0.2; mute
    // turns it into 0.
    const Case cases[] = {
        {0.5f, 1, 1, false, 0.5f},  {0.5f, 0.5f, 1, false, 0.25f}, {0.5f, 0.5f, 0.8f, false, 0.2f},
        {-0.5f, 1, 0.5f, false, -0.25f}, {0.5f, 1, 1, true, 0},   {0.5f, 0, 1, false, 0},
        {0.5f, 3, 1, false, 0.5f},  // volume is clamped to 1
    };
    for (const Case& c : cases) {
        FrameLoop::Reset();
        Mixer::masterVolume(c.master);
        AudioSource* s = Source(Tone(1, 22050, c.sample), c.volume);
        s->mute(c.mute);
        s->Play();
        std::vector<float> out = MixStereo(64);
        for (float v : out) ASSERT_NEAR(v, c.expected, 1e-4f) << c.sample << " x " << c.volume << " x " << c.master;
    }
}

TEST_F(MixerTest, SourcesAddUpAndTheSumIsClamped) {
    Source(Tone(1, 22050, 0.3f))->Play();
    Source(Tone(1, 22050, 0.4f))->Play();
    for (float v : MixStereo(16)) ASSERT_NEAR(v, 0.7f, 1e-4f);
    // 0.3 + 0.4 + 0.6 comes to 1.3, which is cut to exactly 1.
    Source(Tone(1, 22050, 0.6f))->Play();
    for (float v : MixStereo(16)) ASSERT_EQ(v, 1.0f);
    EXPECT_EQ(Mixer::playingCount(), 3);
}

// At half the output rate, each output frame moves on by half a source sample, so odd frames fall
// midway between two: frame 3 is position 1.5, giving 1.5 x 256 / 32768 = 0.0117. The ramp peaks
// at 99 x 256 = 25344, within int16_t.
TEST_F(MixerTest, SlowerClipsAreResampledLinearly) {
    std::vector<int16_t> ramp;
    for (int i = 0; i < 100; ++i) ramp.push_back(static_cast<int16_t>(i * 256));
    Source(AudioClip::FromSamples("ramp", 11025, 1, ramp))->Play();
    std::vector<float> out(40);
    Mixer::Mix(out.data(), 40, 1, 22050);
    for (int f = 0; f < 40; ++f) EXPECT_NEAR(out[f], (f / 2.0f) * 256 / 32768, 1e-5f) << "frame " << f;
}

TEST_F(MixerTest, StereoKeepsItsSidesAndFoldsIntoMono) {
    std::vector<int16_t> lr;
    for (int i = 0; i < 100; ++i) lr.insert(lr.end(), {8192, -16384});
    Source(AudioClip::FromSamples("lr", 22050, 2, lr))->Play();
    std::vector<float> stereo = MixStereo(10);
    EXPECT_NEAR(stereo[0], 0.25f, 1e-5f);
    EXPECT_NEAR(stereo[1], -0.5f, 1e-5f);
    // Mono is the mean of both sides: (0.25 - 0.5) / 2 = -0.125. This mix follows on from the
    // stereo one, which makes no difference as the clip's frames are all alike.
    std::vector<float> mono(10);
    Mixer::Mix(mono.data(), 10, 1, 22050);
    EXPECT_NEAR(mono[0], -0.125f, 1e-5f);
}

TEST_F(MixerTest, StoppedDisabledAndDestroyedSourcesFallSilent) {
    AudioSource* a = Source(Tone(1));
    AudioSource* b = Source(Tone(1));
    AudioSource* c = Source(Tone(1));
    for (auto* s : {a, b, c}) s->Play();
    a->Stop();
    b->gameObject()->SetActive(false);
    DestroyImmediate(c->gameObject());
    Frames(1);
    EXPECT_EQ(Mixer::playingCount(), 0);
    for (float v : MixStereo(8)) EXPECT_EQ(v, 0);
}

TEST_F(MixerTest, ClipsAreNamedInSceneFilesAndPlayOnAwake) {
    Result<> built = SceneLoader::Build(R"({ "objects": [
        { "name": "Click", "components": [ { "type": "AudioSource", "clipName": "sounds/Button_Click",
                                             "volume": 0.5, "playOnAwake": true } ] },
        { "name": "Typo", "components": [ { "type": "AudioSource", "clipName": "sounds/Buton_Click" } ] } ] })",
                                        "sounds.json");
    ASSERT_TRUE(built.ok()) << built.error();
    auto* click = Scene::Active().Find("Click")->GetComponent<AudioSource>();
    ASSERT_NE(click->clip(), nullptr);
    EXPECT_EQ(click->volume(), 0.5f);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Buton_Click"));
    auto* typo = Scene::Active().Find("Typo")->GetComponent<AudioSource>();
    EXPECT_EQ(typo->clipName(), "sounds/Buton_Click") << "the name asked for stays readable";
    log.Clear();
    typo->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));
    EXPECT_FALSE(typo->isPlaying());
}

// The audio device's thread mixes while the main thread starts, stops and destroys sources.
TEST_F(MixerTest, MixingOnAnotherThreadWhileSourcesComeAndGo) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build has no threads: Web Audio pulls the mixer on the page's own thread";
#endif
    Mixer::SetDeviceDriven(true);
    auto clip = Tone(0.01f);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> buf(256 * 2);
        // A device asks for a buffer every few milliseconds; this one asks far more often.
        while (!done) {
            Mixer::Mix(buf.data(), 256, 2, 48000);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    // No ASSERT belongs in this loop: returning early would destroy a thread that is still
    // joinable, which terminates the process.
    for (int i = 0; i < 300; ++i) {
        AudioSource* s = Source(clip, 0.5f);
        s->loop(i % 2 == 0);
        s->Play();
        // For multiples of 15 the source is stopped after Destroy, so this relies on the component
        // staying alive beyond that call.
        if (i % 3 == 0) Destroy(s->gameObject());
        if (i % 5 == 0) s->Stop();
        Frames(1);
    }
    // The thread uses done by reference, so it has to be joined before the locals go. Joining
    // before Reset also means the final count is read with no mixing under way.
    done = true;
    device.join();
    FrameLoop::Reset();
    EXPECT_EQ(Mixer::playingCount(), 0);
}

}  // namespace
