// The controller as the scene and scripts reach it: methods by name with their text arguments,
// and fields by name.
#include <string>

#include "ScreensFixture.h"
#include "platform/engine/Scene.h"

namespace {

// Every method that a button, a panel's call on show or a delayed call names.
const char* const kSceneMethods[] = {
    "InitCode", "EnterNumber", "Okay", "Reset", "Cancel", "ForgotCode", "UpdateNyxorDisplay",
    "SetMovementButtonStates", "DisplayWayoptions", "ClickedWaypoint", "NyxorChooseNextLocation",
    "ClearPositionButtons", "ClearInfoScreen", "SetInfoTextNyxor", "ShowInfoText",
    "SetYesNoButtonDisplayStateNyxor", "ChooseOptionNyxor", "NyxorSurrender", "ShowNewTpInPanelRightOnStartScreen",
    "NyxorReachedTP", "NyxorReachedTPAccept", "InitNyxorShow", "NyxorShowAccept", "UpdateDetectiveDisplay", "SetSpezialCounts",
    "SetInfoTextDetecive", "ResetSpecialButtons", "SetYesNoButtonDisplayStateDetective", "TogglePanelRight",
    "ShowNyxorInfo", "ShowInfoPanel", "SetLabelWithPredefined", "ShowStartText", "Special_Ortung",
    "Special_Analyse", "Special_OldHM", "Special_Sightseeing", "ChooseOption", "SetSpecialsToUsed",
    "StartAnalyseFunctionality", "DetectivePlacing", "BustedNyxor", "DetectiveNumberButton", "CancelDetective",
    "BustedNyxorConfirm", "BustedNyxorPosChoose", "BustedNyxorOLD", "GameOverInit", "SetupStats", "NextPlayer",
    "SetARCamera", "ToggleAR", "FoundMarker", "HideArClues", "ToggleHistory", "TurnOnHistoryMode",
    "TurnOffHistroyMode", "HistoryUpdate", "Show", "Quit", "Clear", "PanelToggleRightNyxor", "PanelToggleTopNyxor",
    "PanelToggleMenuNyxor", "PanelToggleMenuDetective", "PanelToggleRightDetective", "PanelToggleLeftDetective",
    "PanelToggleTopDetective", "InitOptions", "OnCheckBoxNyxorArMove", "InitSoundSlider", "OnSliderChange",
    "OnSliderChange2", "SetPlayerCount", "SwitchLanguage", "MoreGames", "Impressum", "OpenDownloadUrl",
    "QuitApplication", "StartBasicTutorial", "ShowNextBasicSlide", "ShowLastBasicSlide", "ShowBasicTutorialSlide",
    "JumpToBasicSlide", "StartAppTutorial", "ShowNextAppSlide", "ShowLastAppSlide", "ShowAppTutorialSlide",
    "SetUpCredits", "TurnOffCredits", "UpdateCredits", "InitTest", "ExitTest", "SetUpNyxorMovement",
    "SetTimeIndicator", "SetStatusOfTimelineButtons", "DisplayAnalyseTime",
};

using ByNameTest = ScreensFixture;

TEST_F(ByNameTest, EveryMethodTheSceneNamesIsReachable) {
    const engine::MethodTable* table = gui->Methods();
    // Fatal, because the loop below calls Find through this pointer.
    ASSERT_NE(table, nullptr);
    // The names are plain text, so the compiler cannot notice when a method is renamed or left out
    // of the table. Each missing one is reported by name, without stopping at the first.
    for (const char* name : kSceneMethods) EXPECT_NE(table->Find(name), nullptr) << name;
}

TEST_F(ByNameTest, FlagArgumentsAreReadInAnyCaseAndOthersRefused) {
    // Upper case is read as true, and the call itself reports success.
    EXPECT_TRUE(engine::Scene::Call(*gui, "SetARCamera", "TRUE"));
    EXPECT_TRUE(gui->m_bARState);
    // The state is true from the call before, so it would change here if "yes" were read as false.
    // The logged error shows that the text was refused and not taken as true.
    engine::Scene::Call(*gui, "SetARCamera", "yes");
    EXPECT_TRUE(gui->m_bARState);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetARCamera"));
}

TEST_F(ByNameTest, ADelayedCallCarriesItsArgument) {
    gui->m_sLabel = "$_Some_Text";
    gui->m_Label_DetectiveInfo = NewLabel("Info");
    // The half second has to fall between the two checks below: the label is still empty after 20
    // frames and filled after 40. The text argument is kept until the delayed call runs.
    gui->Invoke("SetLabelWithPredefined", 0.5f, "false");
    Frames(20);
    EXPECT_EQ(gui->m_Label_DetectiveInfo->text(), "");
    Frames(20);
    EXPECT_EQ(gui->m_Label_DetectiveInfo->text(), "$_Some_Text");
}

TEST_F(ByNameTest, SceneValuesReplaceTheDefaults) {
    // The defaults are checked first, so that the values read after loading, such as 4 in place of
    // 3 digits, are known to come from the data.
    EXPECT_EQ(gui->m_iCodeDigits, 3);
    EXPECT_EQ(gui->m_f_Credits_Speed, 10);
    // The enum is given by the name of its value. 25.5 has an exact binary form, so the float can
    // be compared for equality below.
    engine::Json data = {{"m_iCodeDigits", 4}, {"m_f_Credits_Speed", 25.5}, {"m_sRulesPdfUrl", "https://example.org/r.pdf"},
                         {"m_ChoosenSpecial", "monument"}, {"m_tmpCode", "123"}};
    engine::Reflector loader(engine::Reflector::Mode::Load, data);
    gui->Reflect(loader);
    EXPECT_TRUE(loader.errors().empty());
    // The key m_tmpCode counts as claimed although its value is not taken over. Reflect must
    // therefore still name the field, or the key would be listed here as unknown.
    EXPECT_TRUE(loader.UnclaimedKeys().empty());
    EXPECT_EQ(gui->m_iCodeDigits, 4);
    EXPECT_EQ(gui->m_f_Credits_Speed, 25.5f);
    EXPECT_EQ(gui->m_sRulesPdfUrl, "https://example.org/r.pdf");
    EXPECT_EQ(gui->m_ChoosenSpecial, GUIfunc::ChoosenSpecial::monument);
    EXPECT_EQ(gui->m_tmpCode, "");  // a pending code is never set from outside
}

}  // namespace
