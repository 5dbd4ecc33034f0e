// The start language, the language buttons, and the switch that reloads the scene only when the
// stored language differs.
#include <gtest/gtest.h>

#include "LokaFixture.h"
#include "localisation/LanguageSelect.h"
#include "platform/engine/KeptRecords.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/TweenColor.h"
#include "platform/toolkit/Widget.h"

namespace {

using L = Loka::Language;

// Checks that the board, the language buttons and the stored "activeLanguage" setting agree on one
// language. A test first seeds the setting and the device language, then builds a board with
// MakeMap or opens a scene, and at last compares the board's language, the stored name and whether
// a scene load happened. The seeding must come first, because the board and the buttons make their
// choice as they start. Tests that open scenes also need UseSceneFolder before Open, and Frames to
// let a requested load take place.
struct ParseCase {
    const char* name;
    L language;
};

// "Italy" is accepted as a second spelling of Italian. A wrong case, a trailing blank or an
// unknown name gives English, so an English result alone does not tell a valid name from a
// fallback.
TEST(LanguageSelectParse, NamesAreComparedExactly) {
    const ParseCase cases[] = {{"German", L::German}, {"English", L::English}, {"French", L::French},
                               {"Dutch", L::Dutch},   {"Italian", L::Italian}, {"Italy", L::Italian},
                               {"german", L::English}, {"Spanish", L::English}, {"", L::English},
                               {"Unknown", L::English}, {"Italian ", L::English}};
    for (const ParseCase& c : cases) EXPECT_EQ(LanguageSelect::ParseLanguage(c.name), c.language) << c.name;
}

// One start of the board: what is stored and what the device says going in, then the language, the
// stored name, the reload and the warning expected coming out.
struct StartCase {
    const char* name;
    const char* stored;  // null: nothing stored
    const char* device;
    L language;
    const char* storedAfter;
    // Expected when a name was stored but differs from the name of the language the board settled
    // on; a first start stores its language without a reload.
    bool reload;
    bool warned;  // a stored name that names no language is reported
};

class StartLanguageTest : public LokaFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguageTest, BoardTakesStoredElseDeviceLanguage) {
    const StartCase& c = GetParam();
    // A null case must leave the key absent, since the first-start cases depend on nothing being
    // stored.
    if (c.stored) engine::Prefs::SetString("activeLanguage", c.stored);
    engine::Application::SetSystemLanguage(c.device);
    // The board wakes inside MakeMap, so the setting and the device language have to be in place
    // by now.
    Map* map = MakeMap();
    EXPECT_EQ(map->activeLanguage, c.language);
    EXPECT_EQ(Stored(), c.storedAfter);
    // No frame has run yet, so a reload shows as a pending load and the board in map can still be
    // read.
    EXPECT_EQ(engine::SceneManager::HasPendingLoad(), c.reload);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "names no language"), c.warned);
}

// Stored "Italy" is read as Italian, whose own name "Italian" differs from the stored text, so the
// name is rewritten and the scene reloaded, without a warning. "Klingon" falls back to English by
// the same path, but with one. Once rewritten, the stored name matches its language, and as the
// "Dutch" case shows, a matching name asks for no reload.
INSTANTIATE_TEST_SUITE_P(
    Start, StartLanguageTest,
    ::testing::Values(StartCase{"FirstStartTakesDevice", nullptr, "French", L::French, "French", false, false},
                      StartCase{"FirstStartOnSpanishDeviceIsEnglish", nullptr, "Spanish", L::English, "English", false, false},
                      StartCase{"StoredBeatsDevice", "Dutch", "French", L::Dutch, "Dutch", false, false},
                      StartCase{"StoredItalyReadsItalianAndIsRewritten", "Italy", "German", L::Italian, "Italian", true, false},
                      StartCase{"UnknownStoredIsEnglishReloadedOnce", "Klingon", "German", L::English, "English", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LokaFixture, WithoutStartLanguageTheBoardKeepsItsLanguageAndStoresNothing) {
    // The device says French while the board is set to Dutch, so a board that took the device
    // language after all would be noticed.
    engine::Application::SetSystemLanguage("French");
    Map* map = MakeMap(kThreeRows, [](Map& m) {
        m.setStartLanguage = false;
        m.activeLanguage = Loka::Language::Dutch;
    });
    EXPECT_EQ(map->activeLanguage, Loka::Language::Dutch);
    EXPECT_FALSE(engine::Prefs::HasKey("activeLanguage"));
}

// The kept game goes too, and any set aside: a player who deletes all data is offered no old
// game to continue, and its route and code's hash do not stay behind.
TEST_F(LokaFixture, DeleteErasesEverySettingAndTheKeptGameAndStoresTheStartLanguageAgain) {
    // Dutch differs from the English device language that the fixture sets, so finding Dutch again
    // afterwards shows that the start language came from the stored name although the settings
    // were erased.
    engine::Prefs::SetString("activeLanguage", "Dutch");
    engine::Prefs::SetFloat("MusicVol", 0.3f);
    engine::Prefs::SetString("ShownStories", "1;2;");
    engine::Prefs::SetInt("NYXOR_BUSTED", 4);
    engine::KeptRecord game;
    game.state = "{}";
    // The writes are asserted because the empty list expected below would prove nothing if no
    // record had been kept in the first place.
    ASSERT_TRUE(engine::KeptRecords::Write("game", game));
    ASSERT_TRUE(engine::KeptRecords::Write("game.aside-20261224-120000", game));
    Map* map = MakeMap(kThreeRows, [](Map& m) { m.delete_ = true; });
    EXPECT_EQ(map->activeLanguage, Loka::Language::Dutch);
    EXPECT_EQ(Stored(), "Dutch");
    for (const char* key : {"MusicVol", "ShownStories", "NYXOR_BUSTED"}) EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    EXPECT_EQ(engine::KeptRecords::Names(), std::vector<std::string>{});
    EXPECT_FALSE(engine::Prefs::HasKey("PREMATUREQUIT")) << "a game deleted is not a game broken off";
    // The language stored again is the one that was stored before, so there is nothing to reload
    // for.
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
}

// The counterpart of the deletion test: with delete_ left at its default the record survives the
// board's start. The test removes the record itself so that it does not outlast it.
TEST_F(LokaFixture, WithoutDeleteTheKeptGameStays) {
    engine::KeptRecord game;
    game.state = "{}";
    ASSERT_TRUE(engine::KeptRecords::Write("game", game));
    MakeMap(kThreeRows);
    EXPECT_EQ(engine::KeptRecords::Names(), std::vector<std::string>{"game"});
    (void)engine::KeptRecords::Remove("game");
}

TEST_F(LokaFixture, SwitchToAnotherLanguageReloadsTheSceneInIt) {
    UseSceneFolder();
    engine::Prefs::SetString("activeLanguage", "German");
    Open("lang");
    Frames(1);
    // The scene keeps its name across a reload, so the generation number is what tells the
    // reloaded scene from the first one.
    const uint64_t before = engine::Scene::Active().generation();
    EXPECT_EQ(engine::Scene::Active().Find("Title")->GetComponent<AppLabel>()->text(), "Ja");

    // Setting the field does not switch the scene by itself; LokalizeAllLabels compares it with
    // the stored name, stores the new one and asks for the reload.
    Map::instance()->activeLanguage = Loka::Language::English;
    Map::instance()->LokalizeAllLabels();
    // The name has to be stored before the reload, because the board in the reloaded "lang" scene
    // takes its start language from there.
    EXPECT_EQ(Stored(), "English");
    Frames(2);

    EXPECT_NE(engine::Scene::Active().generation(), before);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "lang");
    EXPECT_EQ(engine::Scene::Active().Find("Title")->GetComponent<AppLabel>()->text(), "Yes");
    // The board is fetched again through instance(), since the reload replaced the one that was
    // changed above.
    EXPECT_EQ(Map::instance()->activeLanguage, Loka::Language::English);
}

TEST_F(LokaFixture, SwitchToTheStoredLanguageOnlyRelabelsActiveLabels) {
    UseSceneFolder();
    engine::Prefs::SetString("activeLanguage", "German");
    Open("lang");
    Frames(1);
    const uint64_t before = engine::Scene::Active().generation();
    // Both labels are made after the frame and hold the raw key. No frame runs before the texts
    // are compared, so a translated text can only come from LokalizeAllLabels.
    AppLabel* fresh = SceneLabel("Fresh", "$_Menu_Yes");
    AppLabel* hidden = SceneLabel("Hidden", "$_Menu_Yes");
    hidden->gameObject()->SetActive(false);

    Map::instance()->activeLanguage = Loka::Language::German;
    Map::instance()->LokalizeAllLabels();
    EXPECT_EQ(fresh->text(), "Ja");
    EXPECT_EQ(hidden->text(), "$_Menu_Yes");
    // Several frames give a reload that was wrongly asked for time to happen before the generation
    // is compared.
    Frames(3);
    EXPECT_EQ(engine::Scene::Active().generation(), before);
    EXPECT_EQ(Stored(), "German");
}

// A start with nothing stored: the device language, the language that must be chosen and the name
// that must be stored for it.
struct FirstStartCase {
    const char* device;
    L language;
    const char* stored;
};

class FirstStartButtonsTest : public LokaFixture, public ::testing::WithParamInterface<FirstStartCase> {};

// Only the chosen language's button is shown active; the others are half transparent.
TEST_P(FirstStartButtonsTest, DeviceLanguageIsChosenShownAndStored) {
    UseSceneFolder();
    engine::Application::SetSystemLanguage(GetParam().device);
    Open("langselect");
    // Read before the first frame, so that a reload or a move to another scene caused by the
    // buttons' start would change it.
    const uint64_t before = engine::Scene::Active().generation();
    Frames(2);
    EXPECT_EQ(engine::Scene::Active().generation(), before);
    EXPECT_EQ(Stored(), GetParam().stored);
    EXPECT_EQ(Map::instance()->activeLanguage, GetParam().language);
    const std::pair<const char*, L> buttons[] = {{"german", L::German}, {"dutch", L::Dutch}, {"french", L::French},
                                                 {"italian", L::Italian}, {"english", L::English}};
    for (auto& [name, language] : buttons) {
        engine::SceneObject* button = engine::Scene::Active().Find(std::string("Languages/") + name);
        // Stops the test at a missing button, before the lines below dereference it.
        ASSERT_NE(button, nullptr) << name;
        const bool on = language == GetParam().language;
        auto* flag = button->FindChild("Flag");
        EXPECT_EQ(button->GetComponent<toolkit::Button>()->normalColor().a, on ? 1.0f : 0.5f) << name;
        EXPECT_EQ(flag->GetComponent<toolkit::Label>()->alpha(), on ? 1.0f : 0.5f) << name;
        // An inactive button's tween keeps its colour; the active one's turns white.
        const engine::Color to = flag->GetComponent<toolkit::TweenColor>()->to;
        // The scene file gives each tween the target red (1, 0, 0, 1). Green therefore tells the
        // two apart: 0 means the target was left alone, 1 that it became white.
        EXPECT_EQ(to.g, on ? 1.0f : 0.0f) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, FirstStartButtonsTest,
                         ::testing::Values(FirstStartCase{"Spanish", L::English, "English"},
                                           FirstStartCase{"Italian", L::Italian, "Italian"},
                                           FirstStartCase{"Dutch", L::Dutch, "Dutch"}));

// A stored language means the choice was made on an earlier start, so the selection scene gives
// way to "main" within one frame. MainMarker exists in that scene alone and proves that its
// objects were loaded, not just its name set.
TEST_F(LokaFixture, StoredLanguageHidesTheButtonsAndOpensTheMainScene) {
    UseSceneFolder();
    engine::Prefs::SetString("activeLanguage", "French");
    Open("langselect");
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "main");
    EXPECT_NE(engine::Scene::Active().Find("MainMarker"), nullptr);
    EXPECT_EQ(Stored(), "French");
}

TEST_F(LokaFixture, ButtonSwitchMarksTheNewLanguageAndLoadOpensMain) {
    UseSceneFolder();
    engine::Application::SetSystemLanguage("German");
    Open("langselect");
    Frames(1);
    // The first start must have stored German, otherwise the change to Dutch below would not be a
    // switch.
    ASSERT_EQ(Stored(), "German");
    const uint64_t before = engine::Scene::Active().generation();
    auto* select = engine::Scene::Active().FindObjectOfType<LanguageSelect>();
    ASSERT_NE(select, nullptr);
    // The method is called by its name with a text argument, so this also checks that it can be
    // reached that way.
    ASSERT_TRUE(engine::Scene::Call(*select, "SwitchLanguage", "Dutch"));
    EXPECT_EQ(Stored(), "Dutch");
    EXPECT_EQ(select->dutchButton->normalColor().a, 1.0f);
    EXPECT_EQ(select->germanButton->normalColor().a, 0.5f);
    Frames(1);
    // Unlike the switch in the "lang" scene, a button press stores the new language without
    // reloading, so the player stays on the selection.
    EXPECT_EQ(engine::Scene::Active().generation(), before);

    ASSERT_TRUE(engine::Scene::Call(*select, "Load", ""));
    // Checked before the next frame, because the scene that owns select is gone once "main" has
    // opened.
    EXPECT_FALSE(select->gameObject()->activeSelf());
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "main");
}

TEST_F(LokaFixture, ButtonWiredWithAnUnknownNameSwitchesToEnglishWithAWarning) {
    UseSceneFolder();
    engine::Application::SetSystemLanguage("Spanish");
    Open("langselect");
    Frames(1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "names no language"));  // any device language is fine
    auto* select = engine::Scene::Active().FindObjectOfType<LanguageSelect>();
    ASSERT_NE(select, nullptr);
    // The Spanish device has already led to English, so Dutch is chosen first; English at the end
    // can then only come from the fallback for "Deutsch".
    select->SwitchLanguage("Dutch");
    select->SwitchLanguage("Deutsch");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Deutsch\" names no language"));
    EXPECT_EQ(Stored(), "English");
    EXPECT_EQ(select->englishButton->normalColor().a, 1.0f);
}

// No board is made here, so the switch has nothing to apply the language to: it must log an error
// and leave the setting unwritten.
TEST_F(LokaFixture, SwitchWithoutABoardSaysWhatIsMissing) {
    engine::SceneObject* o = engine::SceneObject::Create("Languages");
    auto* select = o->AddComponent<LanguageSelect>();
    select->SwitchLanguage("Dutch");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Map in this scene"));
    EXPECT_FALSE(engine::Prefs::HasKey("activeLanguage"));
}

}  // namespace
