// The app's button sound and slider play their sounds by name through the sound player; the
// player tells the screen controller about the volumes it read.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "audio/AppButtonSound.h"
#include "audio/AppSlider.h"

namespace {

// Stands for the screen controller: remembers the volumes it saw when asked to show them.
class GUIfunc : public engine::Component {
    ENGINE_COMPONENT(GUIfunc)
public:
    void InitSoundSlider() {
        // The player is fetched at the moment of the call and used without a null check, so
        // `SoundPlaya::instance()` must already be set when this runs.
        SoundPlaya* player = SoundPlaya::instance();
        shown = {player->m_fMusicVolume(), player->m_fSfxVolume()};
    }
    const engine::MethodTable* Methods() const override {
        // The table is built on the first call and shared by all instances. It makes
        // `InitSoundSlider` reachable by name, without the caller knowing this class.
        static const engine::MethodTable table =
            engine::MethodTable::For<GUIfunc>().Add("InitSoundSlider", &GUIfunc::InitSoundSlider);
        return &table;
    }
    // -1 is no valid volume, so a controller that was never asked can be told apart from one that
    // was shown a volume of 0.
    std::pair<float, float> shown{-1, -1};
};

enum class Event { Click, HoverIn, HoverOut, Down, Up };

// Hover and press each arrive through one method with a flag, so the five events map onto three
// handler calls.
void Send(toolkit::PointerHandler& h, Event e) {
    switch (e) {
        case Event::Click: h.OnClick(); break;
        case Event::HoverIn: h.OnHover(true); break;
        case Event::HoverOut: h.OnHover(false); break;
        case Event::Down: h.OnPress(true); break;
        case Event::Up: h.OnPress(false); break;
    }
}

// Pairs a trigger with the single event that should set off the sound.
struct TriggerCase {
    toolkit::PointerTrigger trigger;
    Event plays;
};

class ButtonSoundTest : public SoundFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ButtonSoundTest, PlaysOnlyOnTheEventItsTriggerSelects) {
    // The volume is set while the player's object is still inactive, so it is in place before the
    // player wakes.
    SoundPlaya* player = MakePlayer([](SoundPlaya& p) { p._fSfxVolume = 0.7f; });
    auto* button = engine::SceneObject::Create("Button")->AddComponent<AppButtonSound>();
    button->m_sSound = "Click";
    button->trigger = GetParam().trigger;
    // Events go out in this fixed order until the expected one plays. With `OnPress`, for example,
    // `Click`, `HoverIn` and `HoverOut` must each leave the pool empty, and `Down` must then bring
    // it to 1.
    for (Event e : {Event::Click, Event::HoverIn, Event::HoverOut, Event::Down, Event::Up}) {
        Send(*button, e);
        EXPECT_EQ(Pool(*player).size(), e == GetParam().plays ? 1u : 0u) << static_cast<int>(e);
        if (e != GetParam().plays) continue;
        EXPECT_EQ(Pool(*player)[0]->clip(), click);
        EXPECT_EQ(Tag(Pool(*player)[0]), "Sfx");
        EXPECT_FLOAT_EQ(Pool(*player)[0]->volume(), 0.7f);
        // Stops here because the pool now holds a source, and the remaining events would be
        // compared with an expected size of 0.
        break;
    }
}

using T = toolkit::PointerTrigger;
// Gives each of the five events as the expected one exactly once, so two swapped triggers would
// fail in both of their cases.
INSTANTIATE_TEST_SUITE_P(Triggers, ButtonSoundTest,
                         ::testing::Values(TriggerCase{T::OnClick, Event::Click},
                                           TriggerCase{T::OnMouseOver, Event::HoverIn},
                                           TriggerCase{T::OnMouseOut, Event::HoverOut},
                                           TriggerCase{T::OnPress, Event::Down},
                                           TriggerCase{T::OnRelease, Event::Up}));

TEST_F(SoundFixture, ButtonSoundPlaysTheClickByDefaultOnEveryClickWhileEnabled) {
    // The fixture's clip list has no "Button_Click", so the entry is added before the player
    // wakes. Its clip lasts 1 s.
    SoundPlaya* player = MakePlayer([](SoundPlaya& p) { p.m_Sounds.push_back(Entry("Button_Click", {Clip("B", 1)})); });
    auto* button = engine::SceneObject::Create("Button")->AddComponent<AppButtonSound>();
    EXPECT_EQ(button->m_sSound, "Button_Click");
    EXPECT_EQ(button->trigger, T::OnClick);
    button->OnClick();
    button->OnClick();
    // No frame runs between the two clicks, and the second takes a source of its own and does not
    // restart the first.
    EXPECT_EQ(Pool(*player).size(), 2u);
    button->enabled(false);
    button->OnClick();
    // A disabled button leaves the pool at 2, even though its handler is called directly.
    EXPECT_EQ(Pool(*player).size(), 2u);
}

TEST_F(SoundFixture, ButtonSoundReadsItsNameFromTheSceneFile) {
    auto* button = engine::SceneObject::Create("Button")->AddComponent<AppButtonSound>();
    // Neither value is the default, "Button_Click" or `OnClick`, so both checks fail if loading
    // leaves a field untouched. The trigger is read from its name.
    engine::Json fields = {{"m_sSound", "Keypad_Tap"}, {"trigger", "OnPress"}};
    engine::Reflector load(engine::Reflector::Mode::Load, fields);
    button->Reflect(load);
    EXPECT_EQ(button->m_sSound, "Keypad_Tap");
    EXPECT_EQ(button->trigger, T::OnPress);
}

TEST_F(SoundFixture, SliderPlaysItsReleaseSoundOnceEachTimeItIsLetGo) {
    SoundPlaya* player = MakePlayer();
    auto* slider = engine::SceneObject::Create("Slider")->AddComponent<AppSlider>();
    EXPECT_EQ(slider->ReleaseSoundType, ST::Sfx);
    slider->PlayOnRelease = "Long";
    slider->OnPress(true);
    // Pressing alone must stay silent. The sound belongs to letting go, so a full press and
    // release adds one source.
    EXPECT_TRUE(Pool(*player).empty());
    slider->OnPress(false);
    ASSERT_EQ(Pool(*player).size(), 1u);
    slider->OnPress(true);
    slider->OnPress(false);
    EXPECT_EQ(Pool(*player).size(), 2u);
}

TEST_F(SoundFixture, SliderWithoutReleaseSoundStaysQuiet) {
    SoundPlaya* player = MakePlayer();
    auto* slider = engine::SceneObject::Create("Slider")->AddComponent<AppSlider>();
    slider->OnPress(true);
    slider->OnPress(false);
    EXPECT_TRUE(Pool(*player).empty());
    // An unset `PlayOnRelease` means no sound at all: it must not be passed on as a name that the
    // player then reports as unknown.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SoundFixture, SliderCanPlayItsSoundAsMusic) {
    SoundPlaya* player = MakePlayer();
    auto* slider = engine::SceneObject::Create("Slider")->AddComponent<AppSlider>();
    slider->PlayOnRelease = "Background";
    // Replaces the default `Sfx`, and the tag of the source shows which kind the player was asked
    // for.
    slider->ReleaseSoundType = ST::Music;
    slider->OnPress(true);
    slider->OnPress(false);
    ASSERT_EQ(Pool(*player).size(), 1u);
    EXPECT_EQ(Tag(Pool(*player)[0]), "Music");
}

TEST_F(SoundFixture, CreationShowsTheStoredVolumesOnTheScreenControllersSliders) {
    // The order matters: the controller and both stored volumes must exist before `MakePlayer`,
    // because the player reads the settings and notifies the controller as it wakes. The volumes
    // differ, so mixing up music and effects would show.
    auto* screens = engine::SceneObject::Create("GUI")->AddComponent<GUIfunc>();
    engine::Prefs::SetFloat("MusicVol", 0.2f);
    engine::Prefs::SetFloat("SfxVol", 0.6f);
    MakePlayer();
    EXPECT_FLOAT_EQ(screens->shown.first, 0.2f);
    EXPECT_FLOAT_EQ(screens->shown.second, 0.6f);
}

}  // namespace
