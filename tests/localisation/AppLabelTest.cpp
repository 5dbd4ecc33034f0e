// The app's label: text keys translate on assignment and at start; other texts stay as they are.
#include <gtest/gtest.h>

#include "LokaFixture.h"

namespace {

// One text handed to the label and the text it must then return; the two are equal where nothing
// is to be translated.
struct AssignCase {
    const char* name;
    const char* assigned;
    const char* shown;
};

class AppLabelAssignTest : public LokaFixture, public ::testing::WithParamInterface<AssignCase> {};

TEST_P(AppLabelAssignTest, StoresTheTranslationOfAKey) {
    Map* map = MakeMap();
    map->activeLanguage = Loka::Language::English;
    // The label starts out empty and no frame runs, so the result comes from the assignment alone.
    AppLabel* label = SceneLabel("Label", "");
    label->text(GetParam().assigned);
    EXPECT_EQ(label->text(), GetParam().shown);
}

// Only a known key changes: in "$_Nyxor_ShowYourSelf//14:00;" the part between "//" and ";" fills
// the translation, while "12//3;" has the same marks but no key, and "$:>" lacks the "$_" start.
INSTANTIATE_TEST_SUITE_P(
    Assign, AppLabelAssignTest,
    ::testing::Values(AssignCase{"Key", "$_Menu_Yes", "Yes"},
                      AssignCase{"KeyWithParameter", "$_Nyxor_ShowYourSelf//14:00;", "Show yourself at 14:00!"},
                      AssignCase{"PlainText", "Menu", "Menu"},
                      AssignCase{"PlainTextWithMarks", "12//3;", "12//3;"},
                      AssignCase{"KeyWithoutRow", "$_Nope", "$_Nope"},
                      AssignCase{"ConsoleLine", "$:> 100 % Done", "$:> 100 % Done"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LokaFixture, KeyTypedInTheSceneIsTranslatedWhenTheLabelStarts) {
    // No activeLanguage is set here, so "Oui" has to come from the system language.
    engine::Application::SetSystemLanguage("French");
    MakeMap();
    AppLabel* label = SceneLabel("Label", "$_Menu_Yes");
    EXPECT_EQ(label->text(), "$_Menu_Yes");
    Frames(1);
    EXPECT_EQ(label->text(), "Oui");
}

TEST_F(LokaFixture, TranslatedTextKeepsItsLanguageUntilANewTextIsAssigned) {
    Map* map = MakeMap();
    map->activeLanguage = Loka::Language::English;
    AppLabel* label = SceneLabel("Label", "");
    label->text("$_Menu_Yes");
    map->activeLanguage = Loka::Language::German;
    // The label now holds "Yes", not the key, so a recheck finds nothing to translate into German.
    label->Recheck();
    EXPECT_EQ(label->text(), "Yes");
    label->text("$_Menu_Yes");
    EXPECT_EQ(label->text(), "Ja");
}

TEST_F(LokaFixture, WithoutABoardAKeyShowsAsItIs) {
    // MakeMap is not called; the key must survive both the assignment and the start without an
    // error in the log.
    AppLabel* label = SceneLabel("Label", "");
    label->text("$_Menu_Yes");
    Frames(1);
    EXPECT_EQ(label->text(), "$_Menu_Yes");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LokaFixture, RecheckCanBeCalledByName) {
    Map* map = MakeMap();
    map->activeLanguage = Loka::Language::Dutch;
    AppLabel* label = SceneLabel("Label", "$_Menu_Yes");
    // No frame has run, so the named call itself must do the translating.
    ASSERT_TRUE(engine::Scene::Call(*label, "Recheck", ""));
    EXPECT_EQ(label->text(), "Ja");
}

}  // namespace
