// Stories written as scene text: the fields read under their names, and stories that name
// controls, panels or landmarks that do not exist play without harm.
#include "TutorialFixture.h"
#include "platform/engine/SceneLoader.h"

using SceneText = TutorialFixture;

// The second take leaves out m_Charakter and the first leaves out m_NextTakeOnButton, so the test
// covers defaults as well as values that are read.
TEST_F(SceneText, StoriesReadFromASceneFile) {
    const char* text = R"({"objects": [{"name": "Tutorial", "components": [{"type": "DialogSystem",
        "m_Storys": [{"m_StoryID": 4, "m_StartOnShowPanel": "Nyxor", "m_bShowAgain": true,
          "m_Takes": [{"m_TakeNr": 1, "m_DialogText": "$_Story_Welcome_Take1", "m_bShowDialogNoButton": true,
                       "m_HighLightButton": [{"m_GUIElementName": "Taxi", "m_HighlightType": 1,
                                              "m_Position": "right", "m_Parent": true}],
                       "m_ActivateButton": ["Taxi", "Bus"], "m_NextTakeOnARFocus": "Beacon",
                       "m_Charakter": "Inspector"},
                      {"m_bDeaktivateAllButtons": true, "m_bShowDialogEndButton": false,
                       "m_NextTakeOnButton": "", "m_NextTakeOnLandMark": "Tower", "m_ActivateLandMark": "Quay"}]}],
        "m_Characters": [{"m_CharcterName": "Inspector", "m_Textures": ["pictures/guide_talking"]}]}]}]})";
    // An ASSERT, because the next lines follow the result of Find without a check.
    ASSERT_TRUE(engine::SceneLoader::Build(text, "stories.json"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    auto* loaded = engine::Scene::Active().Find("Tutorial")->GetComponent<DialogSystem>();
    ASSERT_EQ(loaded->m_Storys.size(), 1u);
    const Story& s = loaded->m_Storys[0];
    EXPECT_TRUE(s.m_bShowAgain);
    // Both takes are reached by plain index below, so the test must stop here if one is missing.
    ASSERT_EQ(s.m_Takes.size(), 2u);
    const Take& a = s.m_Takes[0];
    EXPECT_EQ(a.m_HighLightButton.at(0).m_Position, HighLight::Position::right);
    EXPECT_TRUE(a.m_HighLightButton.at(0).m_Parent);
    EXPECT_EQ(a.m_ActivateButton, (std::vector<std::string>{"Taxi", "Bus"}));
    // The key is absent from the first take's text. The second take writes an empty string
    // instead, which is how a take says that it waits for no button.
    EXPECT_EQ(a.m_NextTakeOnButton, "Dialog");  // the default
    EXPECT_TRUE(a.m_bShowDialogNoButton);
    const Take& b = s.m_Takes[1];
    EXPECT_FALSE(b.m_bShowDialogEndButton);
    // A take without a character reads as "none", not as an empty name.
    EXPECT_EQ(b.m_Charakter, "none");
    EXPECT_EQ(b.m_NextTakeOnLandMark, "Tower");
    EXPECT_EQ(b.m_ActivateLandMark, "Quay");
    EXPECT_EQ(loaded->m_Characters.at(0).m_Textures.size(), 1u);
}

// Each thing the first take highlights, activates or waits for is missing, so only a direct call
// to NextTake can move the story on.
TEST_F(SceneText, NamesThatNothingHasPlayWithoutHarm) {
    Take take;
    take.m_HighLightButton = {HighLight{"NoSuchControl"}};
    take.m_ActivateButton = {"NoSuchControl"};
    take.m_NextTakeOnButton = "NoSuchControl";
    take.m_NextTakeOnLandMark = "NoSuchLandmark";
    take.m_NextTakeOnARFocus = "NoSuchObject";
    take.m_Charakter = "NoSuchCharacter";
    // Two takes give NextTake somewhere to go: it must move from take 0 to take 1, not end the
    // story.
    dialogs->m_Storys = {MakeStory(1, "Nyxor", {take, WaitFor("Ok")}), MakeStory(2, "NoSuchPanel", {WaitFor("Ok")})};
    Show("Nyxor");
    ASSERT_EQ(dialogs->m_CurrentStory.m_StoryID, 1);
    // No control has the awaited name, so there is nothing to hang a button script on.
    EXPECT_TRUE(dialogs->m_NextTakeOnButtonScripts.empty());
    Frames(5);
    dialogs->NextTake();  // the take is left by what remains, here the command
    EXPECT_EQ(dialogs->m_CurrentTake, 1);
    // The take is set back to 0 and entered by hand, so that both entering and leaving a take run
    // with a panel that can't be found. The lookup must end in a logged error, not in a crash.
    dialogs->m_ActivePanel = "NoSuchPanel";  // as if a panel had gone from the table
    dialogs->m_CurrentTake = 0;
    dialogs->TakeEnterOperation();
    dialogs->NextTake();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find Panel: NoSuchPanel"));
}
