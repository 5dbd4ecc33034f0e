// The sound player: the pool and its reuse, the one music source, tags, stored volumes written
// through, and the music fade over frames.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "SoundFixture.h"
#include "audio/ResumeAudio.h"

namespace {

// A pool with nothing idle makes a new root object, named "Sound_" plus the sound's name. The size
// is asserted before indexing, since the expectations below read pool[0].
TEST_F(SoundFixture, EffectGetsANewSourceNamedAfterItAtTheRoot) {
    SoundPlaya* player = MakePlayer();
    player->PlayAudio("Click", false, ST::Sfx);
    auto pool = Pool(*player);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool[0]->gameObject()->name(), "Sound_Click");
    EXPECT_EQ(pool[0]->gameObject()->parent(), nullptr);
    EXPECT_EQ(Tag(pool[0]), "Sfx");
    EXPECT_EQ(pool[0]->clip(), click);
    EXPECT_FALSE(pool[0]->loop());
    EXPECT_TRUE(pool[0]->isPlaying());
    EXPECT_NE(pool[0]->GetComponent<ResumeAudio>(), nullptr);
}

// Reuse changes the clip but not the object's name, so the name tells which sound created the
// source, not which one it plays now.
TEST_F(SoundFixture, IdleSourcesAreReusedInPoolOrderAndKeepTheirFirstName) {
    SoundPlaya* player = MakePlayer();
    player->PlayAudio("Click", false, ST::Sfx);
    player->PlayAudio("Long", false, ST::Sfx);  // the click still sounds: a second source
    ASSERT_EQ(Pool(*player).size(), 2u);
    Frames(6);  // 0.1 s: the click has ended, the long one sounds on
    // The pool is searched from the front: source 0 is idle and source 1 still plays, so "Twice"
    // lands on source 0 and the pool stays at two.
    player->PlayAudio("Twice", false, ST::Sfx);
    auto pool = Pool(*player);
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[0]->gameObject()->name(), "Sound_Click");
    // "Twice" has two variants picked at random, so either clip is right.
    EXPECT_TRUE(pool[0]->clip() == variantA || pool[0]->clip() == variantB);
    EXPECT_EQ(pool[1]->clip(), longClip);
}

// While a music source plays, a further music request is dropped whole. The third request differs
// in both name and loop flag, yet the clip stays the background music and the loop stays on.
TEST_F(SoundFixture, SecondMusicRequestChangesNothingWhateverItsName) {
    SoundPlaya* player = MakePlayer();
    player->PlayAudio("Background", true, ST::Music);
    player->PlayAudio("Background", true, ST::Music);
    player->PlayAudio("Long", false, ST::Music);
    auto pool = Pool(*player);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(Tag(pool[0]), "Music");
    EXPECT_EQ(pool[0]->clip(), music);
    EXPECT_TRUE(pool[0]->loop());
}

// An idle source carries over the tag, clip, loop flag and volume of its last use, so reuse has to
// set all four. The effects volume of 0.4 differs from the music volume of 1, which shows that the
// level is replaced too.
TEST_F(SoundFixture, IdleMusicSourceIsRetaggedForAnEffectAndMusicStartsAfresh) {
    SoundPlaya* player = MakePlayer([](SoundPlaya& p) { p._fSfxVolume = 0.4f; });
    player->PlayAudio("Background", true, ST::Music);
    player->CancelAudio("Background");
    player->PlayAudio("Click", false, ST::Sfx);
    auto pool = Pool(*player);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(Tag(pool[0]), "Sfx");
    EXPECT_EQ(pool[0]->clip(), click);
    EXPECT_FALSE(pool[0]->loop());
    EXPECT_FLOAT_EQ(pool[0]->volume(), 0.4f);

    // No frame has passed, so the click still holds the only source. No playing source is tagged
    // Music any more, so the request is accepted and gets a second source.
    player->PlayAudio("Background", true, ST::Music);
    pool = Pool(*player);
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(Tag(pool[1]), "Music");
    EXPECT_TRUE(pool[1]->isPlaying());
}

// The cancelled music leaves one idle source that the bad request could take. Its tag and clip
// staying as they were shows that the name is looked up before a source is claimed or changed.
TEST_F(SoundFixture, UnknownNameLogsAndChangesNothing) {
    SoundPlaya* player = MakePlayer();
    player->PlayAudio("Background", true, ST::Music);
    player->CancelAudio("Background");
    player->PlayAudio("NoSuchSound", false, ST::Sfx);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sound named \"NoSuchSound\""));
    auto pool = Pool(*player);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(Tag(pool[0]), "Music");
    EXPECT_EQ(pool[0]->clip(), music);

    // Cancelling an unknown name logs an error with its own wording, so the two failures can be
    // told apart in the log.
    player->CancelAudio("NoSuchSound");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot cancel \"NoSuchSound\""));
}

// An empty name means that no sound is wanted. Unlike an unknown name it logs neither an error nor
// a warning, and no source is made.
TEST_F(SoundFixture, EmptyNamePlaysNothingQuietly) {
    SoundPlaya* player = MakePlayer();
    player->PlayAudio("", false, ST::Sfx);
    EXPECT_TRUE(Pool(*player).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
}

// The first "Long" still plays when the second is requested, so each has a source of its own.
// Cancelling works by clip and stops both, while the click plays on. Stopped sources stay in the
// pool, ready for reuse.
TEST_F(SoundFixture, CancelStopsEverySourceOfThatClipAndKeepsThemInThePool) {
    SoundPlaya* player = MakePlayer();
    player->PlayAudio("Long", false, ST::Sfx);
    player->PlayAudio("Long", false, ST::Sfx);
    player->PlayAudio("Click", false, ST::Sfx);
    player->CancelAudio("Long");
    auto pool = Pool(*player);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_FALSE(pool[0]->isPlaying());
    EXPECT_FALSE(pool[1]->isPlaying());
    EXPECT_TRUE(pool[2]->isPlaying());
}

TEST_F(SoundFixture, VariantsArePickedAtRandom) {
    SoundPlaya* player = MakePlayer();
    std::set<const engine::AudioClip*> picked;
    // The set keeps distinct clips only. If both variants are equally likely, 40 draws miss one of
    // them with a chance of 2 * 0.5^40, about 2 in 10^12, so a random failure is not a practical
    // concern.
    for (int i = 0; i < 40; ++i) picked.insert(player->GetAudioClip("Twice").get());
    EXPECT_EQ(picked, (std::set<const engine::AudioClip*>{variantA.get(), variantB.get()}));
    EXPECT_EQ(player->GetAudioClip("twice"), nullptr);  // names are case-sensitive
}

// One starting state of the preference store, applied to both volume keys, and what creating a
// player must make of it.
struct StoredCase {
    const char* name;
    engine::Prefs::Kind kind;  // None: nothing stored
    float stored;
    float volume;   // the field after creation
    float after;    // the stored value after creation
    // True where the stored value had to be corrected: out of range or not a number. A missing
    // value is filled in without a warning.
    bool warned;
};

class StoredVolumeTest : public SoundFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredVolumeTest, VolumesAreReadAtCreation) {
    const StoredCase& c = GetParam();
    // Kind None matches neither branch and leaves both keys unset. For Kind String the text "loud"
    // is stored and c.stored goes unused.
    for (const char* key : {"MusicVol", "SfxVol"}) {
        if (c.kind == engine::Prefs::Kind::Float) engine::Prefs::SetFloat(key, c.stored);
        if (c.kind == engine::Prefs::Kind::String) engine::Prefs::SetString(key, "loud");
    }
    // The player has to be made after the keys are stored, because it reads them once, at
    // creation.
    SoundPlaya* player = MakePlayer();
    EXPECT_FLOAT_EQ(player->m_fMusicVolume(), c.volume);
    EXPECT_FLOAT_EQ(player->m_fSfxVolume(), c.volume);
    // Creation also writes the accepted value back. The kind is checked as well as the number,
    // since a stored string has to be replaced by a float.
    for (const char* key : {"MusicVol", "SfxVol"}) {
        EXPECT_EQ(engine::Prefs::KindOf(key), engine::Prefs::Kind::Float) << key;
        EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(key), c.after) << key;
    }
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "not a volume from 0 to 1"), c.warned);
}

using K = engine::Prefs::Kind;
// Stored 3 gives volume 1 and stored -2 gives 0, both written back with a warning; a string
// becomes 1. A stored 0 is a valid choice of silence and must not be mistaken for a missing value,
// which would become 1.
INSTANTIATE_TEST_SUITE_P(Store, StoredVolumeTest,
                         ::testing::Values(StoredCase{"FirstStartWritesOne", K::None, 0, 1, 1, false},
                                           StoredCase{"StoredValueIsTaken", K::Float, 0.3f, 0.3f, 0.3f, false},
                                           StoredCase{"StoredZeroIsTaken", K::Float, 0, 0, 0, false},
                                           StoredCase{"TooLoudIsClamped", K::Float, 3, 1, 1, true},
                                           StoredCase{"NegativeIsClamped", K::Float, -2, 0, 0, true},
                                           StoredCase{"NotANumberIsReplaced", K::String, 0, 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pool order follows the requests: music is 0, the click 1, the long sound 2. Each setter reaches
// only the sources with its own tag and stores its value at once.
TEST_F(SoundFixture, EffectVolumeLevelsEveryEffectSourceAndLeavesMusicAlone) {
    SoundPlaya* player = MakePlayer();
    player->PlayAudio("Background", true, ST::Music);
    player->PlayAudio("Click", false, ST::Sfx);
    player->PlayAudio("Long", false, ST::Sfx);
    player->CancelAudio("Long");  // idle effect sources are levelled too
    player->m_fSfxVolume(0.25f);
    auto pool = Pool(*player);
    EXPECT_FLOAT_EQ(pool[0]->volume(), 1.0f);
    EXPECT_FLOAT_EQ(pool[1]->volume(), 0.25f);
    EXPECT_FLOAT_EQ(pool[2]->volume(), 0.25f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("SfxVol"), 0.25f);

    player->m_fMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(pool[0]->volume(), 0.5f);
    EXPECT_FLOAT_EQ(pool[1]->volume(), 0.25f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("MusicVol"), 0.5f);
}

TEST_F(SoundFixture, SettingTheSameVolumeAgainWritesNothing) {
    SoundPlaya* player = MakePlayer();
    player->m_fSfxVolume(0.6f);
    // Deleting the key makes a second write visible: if the setter stored an unchanged volume, the
    // key would come back.
    engine::Prefs::DeleteKey("SfxVol");
    player->m_fSfxVolume(0.6f);
    EXPECT_FALSE(engine::Prefs::HasKey("SfxVol"));
}

TEST_F(SoundFixture, VolumesCanBeSetByName) {
    SoundPlaya* player = MakePlayer();
    // The argument arrives as text and is converted for the setter, which shares its name with the
    // getter. The stored 0.2 shows that the setter was the one called.
    ASSERT_TRUE(engine::Scene::Call(*player, "m_fMusicVolume", "0.2"));
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("MusicVol"), 0.2f);
}

// Music volume 1 at 60 frames a second: the fade takes 0.5 per second off the music's level.
TEST_F(SoundFixture, FadeLowersTheMusicOverTwoSecondsThenRemovesIt) {
    SoundPlaya* player = MakePlayer();
    player->PlayAudio("Background", true, ST::Music);
    engine::SceneObject* musicObject = Pool(*player)[0]->gameObject();
    Frames(1);
    player->FadeOutMusik(1, 0);
    Frames(59);  // 60 steps, counting the one at the call
    ASSERT_EQ(Pool(*player).size(), 1u);
    EXPECT_NEAR(Pool(*player)[0]->volume(), 0.5f, 0.01f);
    // That makes 118 steps of 1/120 each, so the level is 1 - 118/120, about 0.017: almost silent,
    // but the source must still exist.
    Frames(58);
    ASSERT_EQ(Pool(*player).size(), 1u);
    EXPECT_NEAR(Pool(*player)[0]->volume(), 0.01f, 0.01f);
    // The reference has to be made while the object still lives. It tests false once the object is
    // destroyed, whereas the raw pointer would not change.
    engine::Ref<engine::SceneObject> ref(musicObject);
    // Step 120 reaches zero, and these frames go on to step 121, which leaves one step for
    // rounding.
    Frames(3);
    EXPECT_TRUE(Pool(*player).empty());
    EXPECT_FALSE(ref);
    player->PlayAudio("Background", true, ST::Music);  // after the fade the music starts again
    EXPECT_EQ(Tag(Pool(*player).at(0)), "Music");
}

// Each step sets the source to the music volume times the fade's percent, so a volume set midway
// takes effect without restarting the fade. After 31 steps the percent is 1 - 31/120, about 0.742,
// and the level 0.4 * 0.742, about 0.297.
TEST_F(SoundFixture, FadeFollowsTheMusicVolumeSetMeanwhile) {
    SoundPlaya* player = MakePlayer();
    player->PlayAudio("Background", true, ST::Music);
    Frames(1);
    player->FadeOutMusik(1, 0);
    Frames(29);  // percent 0.75
    player->m_fMusicVolume(0.4f);
    Frames(1);   // percent about 0.742
    EXPECT_NEAR(Pool(*player)[0]->volume(), 0.4f * 0.742f, 0.005f);
}

// The call itself takes the first step, so a music source already at zero is gone before another
// frame runs. The audible effect source stays.
TEST_F(SoundFixture, FadeWithMusicVolumeZeroRemovesTheMusicAtOnce) {
    SoundPlaya* player = MakePlayer([](SoundPlaya& p) { p._fMusicVolume = 0; });
    player->PlayAudio("Background", true, ST::Music);
    player->PlayAudio("Click", false, ST::Sfx);
    Frames(1);
    player->FadeOutMusik(1, 0);
    auto pool = Pool(*player);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(Tag(pool[0]), "Sfx");
}

// The fade removes silent sources whatever their tag, one a step: the first at the call, then one
// a frame. The pointers in before are only compared, as their sources are destroyed along the way.
TEST_F(SoundFixture, FadeRemovesSilentEffectSourcesOnePerFrameInPoolOrder) {
    SoundPlaya* player = MakePlayer([](SoundPlaya& p) { p._fSfxVolume = 0; });
    player->PlayAudio("Long", false, ST::Sfx);
    player->PlayAudio("Long", false, ST::Sfx);
    player->PlayAudio("Click", false, ST::Sfx);
    auto before = Pool(*player);
    Frames(1);
    player->FadeOutMusik(1, 0);
    EXPECT_EQ(Pool(*player), (std::vector<engine::AudioSource*>{before[1], before[2]}));
    Frames(1);
    EXPECT_EQ(Pool(*player), (std::vector<engine::AudioSource*>{before[2]}));
    Frames(1);
    EXPECT_TRUE(Pool(*player).empty());
}

// The fade counts down even with no music to lower. New music starts at full volume and is pulled
// to the fade's level on the next step: 1 - 62/120, about 0.48. The 70 frames after that pass step
// 120, so it is removed.
TEST_F(SoundFixture, FadeLowersMusicStartedAfterItBegan) {
    SoundPlaya* player = MakePlayer();
    Frames(1);
    player->FadeOutMusik(1, 0);
    Frames(60);  // percent about 0.49
    player->PlayAudio("Background", true, ST::Music);
    EXPECT_FLOAT_EQ(Pool(*player)[0]->volume(), 1.0f);
    Frames(1);
    EXPECT_NEAR(Pool(*player)[0]->volume(), 0.49f, 0.01f);
    Frames(70);
    EXPECT_TRUE(Pool(*player).empty());
}

TEST_F(SoundFixture, InstanceFindsThePlayerBeforeItWakes) {
    engine::SceneObject* o = engine::SceneObject::Create("SoundPlaya");
    // The object is made inactive before the component is added, so the player does not wake.
    // instance() must therefore find it without relying on anything done on waking.
    o->SetActive(false);
    SoundPlaya* player = o->AddComponent<SoundPlaya>();
    EXPECT_EQ(SoundPlaya::instance(), player);
}

}  // namespace
