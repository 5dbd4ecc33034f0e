// Outside a running game: the options (AR move, volumes, language), a new game, the links, the two
// slide tutorials, the scrolling credits and the AR test screen.
#include <optional>
#include <string>

#include "ar/ArCameraHelper.h"
#include "audio/SoundPlaya.h"
#include "board/Map.h"
#include "localisation/LanguageSelect.h"
#include "platform/dialog/Alert.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "rules/GameData.h"
#include "rules/KeptGame.h"
#include "screens/GUIfunc.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_PanelManager.h"

namespace {

// The value is stored as text in two spellings: InitOptions writes "true", the checkbox handler
// "True" or "False". Whatever reads this key has to accept both.
constexpr const char* kArMoveKey = "NyxorArMove";

// The field name goes into the log so that an empty address can be traced to the setting that is
// blank. A failed opening is logged too, and the caller learns of neither.
void Open(const std::string& url, const char* field, const engine::Object* context) {
    if (url.empty()) {
        engine::Log::Error(std::string("No address to open: set ") + field + " on the screen controller", context);
        return;
    }
    if (auto opened = engine::Application::OpenURL(url); !opened)
        engine::Log::Error("Could not open " + engine::Log::Printable(url) + ": " + opened.error(), context);
}

}  // namespace

// ---------------------------------------------------------------- AR engine

void GUIfunc::StartArEngine() {
    // Games, the tutorials and the test screen all come through here. A scene without the helper
    // gets only a warning, and the caller carries on without AR.
    if (ArCameraHelper* helper = ArCameraHelper::Instance.get()) {
        helper->InitializeArEngine();
        return;
    }
    engine::Log::Warning("The scene has no ArCameraHelper: the AR engine is not started");
}

// ---------------------------------------------------------------- AR-move option

void GUIfunc::InitOptions() {
    GameData* game = GameData::instance();
    if (!engine::Prefs::HasKey(kArMoveKey)) {
        engine::Prefs::SetString(kArMoveKey, "true");
        SetArMoveCheckboxes(true);
        return;
    }
    bool arMove = true;
    const std::string stored = engine::Prefs::GetString(kArMoveKey);
    // Text that cannot be read as a flag is left in the store; the checkboxes then follow the flag
    // the game already has, or true when there is no game.
    if (!engine::ParseArgument(stored, arMove)) {
        engine::Log::Warning("The stored \"NyxorArMove\" is no flag; the AR move stays as it is", this);
        arMove = game ? game->m_bNyxorArMove : true;
    }
    if (game) game->m_bNyxorArMove = arMove;
    SetArMoveCheckboxes(arMove);
}

// Flips the game's flag instead of reading the clicked box, so each of the three copies can use
// this handler. The new value is then written back to all three boxes and stored.
void GUIfunc::OnCheckBoxNyxorArMove() {
    GameData* game = GameData::instance();
    if (!game) {
        engine::Log::Error("OnCheckBoxNyxorArMove: the scene has no GameData", this);
        return;
    }
    game->m_bNyxorArMove = !game->m_bNyxorArMove;
    SetArMoveCheckboxes(game->m_bNyxorArMove);
    engine::Prefs::SetString(kArMoveKey, game->m_bNyxorArMove ? "True" : "False");
}

void GUIfunc::SetArMoveCheckboxes(bool ticked) {
    // Without notices, so that writing the copies does not count as another click.
    for (auto* box : {&m_UICheckBox_NyxorArMove_INQUESTION, &m_UICheckBox_NyxorArMove, &m_UICheckBox_NyxorArMove_OptionsInGame})
        if (*box) (*box)->Set(ticked, toolkit::Notify::No);
}

// ---------------------------------------------------------------- volumes

void GUIfunc::InitSoundSlider() {
    // The sliders are set from the player's volumes first, and m_bSliderInit comes last. Until
    // then both change handlers return at once, so a slider's initial position cannot overwrite
    // the real volume.
    SoundPlaya* player = SoundPlaya::instance();
    if (!player) return;
    const float music = player->m_fMusicVolume();
    const float sfx = player->m_fSfxVolume();
    if (m_MusicSlider) m_MusicSlider->Set(music, toolkit::Notify::No);
    if (m_SfxSlider) m_SfxSlider->Set(sfx, toolkit::Notify::No);
    if (m_MusicSlider2) m_MusicSlider2->Set(music, toolkit::Notify::No);
    if (m_SfxSlider2) m_SfxSlider2->Set(sfx, toolkit::Notify::No);
    m_bSliderInit = true;
}

// Here the first pair of sliders leads and the second pair follows. The followers are set from the
// value read back from the player, so they show what it holds, and without notice, so that they do
// not set off OnSliderChange2 in return.
void GUIfunc::OnSliderChange() {
    SoundPlaya* player = SoundPlaya::instance();
    if (!m_bSliderInit || !player) return;
    if (m_MusicSlider) player->m_fMusicVolume(m_MusicSlider->value());
    if (m_SfxSlider) player->m_fSfxVolume(m_SfxSlider->value());
    if (m_MusicSlider2) m_MusicSlider2->Set(player->m_fMusicVolume(), toolkit::Notify::No);
    if (m_SfxSlider2) m_SfxSlider2->Set(player->m_fSfxVolume(), toolkit::Notify::No);
}

// The mirror image of OnSliderChange: the second pair leads. Each pair needs its own handler,
// because a shared one could not tell which pair was moved and would put the other's old value
// back.
void GUIfunc::OnSliderChange2() {
    SoundPlaya* player = SoundPlaya::instance();
    if (!m_bSliderInit || !player) return;
    if (m_MusicSlider2) player->m_fMusicVolume(m_MusicSlider2->value());
    if (m_SfxSlider2) player->m_fSfxVolume(m_SfxSlider2->value());
    if (m_MusicSlider) m_MusicSlider->Set(player->m_fMusicVolume(), toolkit::Notify::No);
    if (m_SfxSlider) m_SfxSlider->Set(player->m_fSfxVolume(), toolkit::Notify::No);
}

// ---------------------------------------------------------------- new game and language

void GUIfunc::SetPlayerCount(std::string _Difficulty) {
    GameData* game = GameData::instance();
    if (!game) {
        engine::Log::Error("SetPlayerCount: the scene has no GameData", this);
        return;
    }
    GameData::Difficulty difficulty{};
    if (!engine::EnumFromName(_Difficulty, difficulty)) {
        engine::Log::Error("SetPlayerCount: \"" + _Difficulty + "\" is no difficulty; use easy, medium or hard", this);
        return;
    }
    // With no kept game there is nothing to ask, and the new game starts at once. Otherwise the
    // start waits for the dialog's answer.
    if (!KeptGame::Exists()) {
        StartNewGame(difficulty);
        return;
    }
    // A kept game is given up only when the players say so.
    Map* map = Map::instance();
    auto text = [&](const std::string& key) { return map ? map->LocaThis(key) : key; };
    const std::optional<KeptGame::Summary> kept = KeptGame::Offer();
    if (!kept) {  // it could not be read and was set aside: nothing to give up
        StartNewGame(difficulty);
        return;
    }
    // The choice has to outlast this call, since the answer arrives later through a listener;
    // NewGameOverKeptAnswered starts the game with it.
    m_PendingDifficulty = difficulty;
    // Listeners left from an earlier question are taken off first, so that one answer is not
    // handled twice when a difficulty is chosen again.
    dialog::Alert::RemoveListener(m_iNewGameClicked);
    dialog::Alert::RemoveListener(m_iNewGameCancelled);
    m_iNewGameClicked = dialog::Alert::AddClickedListener([this](const std::string& b) { NewGameOverKeptAnswered(b); }, this);
    m_iNewGameCancelled = dialog::Alert::AddCancelledListener([this] { NewGameOverKeptAnswered(""); }, this);
    // A dialog that cannot be shown is treated like a cancelled one: the listeners are removed and
    // the kept game stays.
    if (!dialog::Alert::Show("", text("$_Main_QuestionNewGame//" + std::to_string(kept->hour) + ";"), text("$_Menu_Yes"),
                             text("$_Menu_No")))
        NewGameOverKeptAnswered("");
}

// Receives the text of the clicked button, or an empty string for a cancelled or failed dialog.
// Both listeners are removed whatever the answer, as only one of them will have fired.
void GUIfunc::NewGameOverKeptAnswered(const std::string& button) {
    dialog::Alert::RemoveListener(m_iNewGameClicked);
    dialog::Alert::RemoveListener(m_iNewGameCancelled);
    m_iNewGameClicked = m_iNewGameCancelled = -1;
    Map* map = Map::instance();
    // The answer is compared with the button's text, not with an index, so only the Yes text gives
    // up the kept game. Without a Map, the dialog and this test both fall back to the bare key.
    if (button.empty() || button != (map ? map->GetText("$_Menu_Yes") : "$_Menu_Yes")) return;
    // The kept game is counted as broken off, once, as it is removed.
    KeptGame::Abandon();
    UpdateContinueButton();
    StartNewGame(m_PendingDifficulty);
}

void GUIfunc::StartNewGame(Difficulty difficulty) {
    GameData* game = GameData::instance();
    if (!game) return;
    StartArEngine();
    // The difficulty is stored before InitGame runs, so that the game is set up with the new
    // choice and not with that of the last game.
    game->m_Difficulty = difficulty;
    m_bIngame = true;
    game->InitGame(true);
    ShowPanel("NyxorCode", false, false);
}

void GUIfunc::ContinueGame() {
    // The kept game names the panel to resume on. Without one, the button is brought up to date
    // and neither the AR engine nor m_bIngame is touched, so the player stays in the menu.
    const std::optional<std::string> panel = KeptGame::Continue();
    if (!panel) {
        UpdateContinueButton();
        return;
    }
    StartArEngine();
    m_bIngame = true;
    ShowPanel(*panel, false, false);
}

void GUIfunc::UpdateContinueButton() {
    // The button shows only while there is a kept game to offer, so this has to be called again
    // whenever one is removed or cannot be continued.
    const std::optional<KeptGame::Summary> kept = KeptGame::Offer();
    if (m_goContinueButton) m_goContinueButton->SetActive(kept.has_value());
    if (!kept || !m_Label_Continue) return;
    Map* map = Map::instance();
    const char* players = kept->difficulty == Difficulty::easy     ? "$_Main_Players_2to3"
                          : kept->difficulty == Difficulty::medium ? "$_Main_Players_4to5"
                                                                   : "$_Main_Players_6";
    const std::string count = map ? map->GetText(players) : players;
    // The values follow the key after "//", each closed by ";". A medium game kept at hour 7 gives
    // "$_Main_Continue//7;", then the player text for 4 to 5, then ";".
    m_Label_Continue->text("$_Main_Continue//" + std::to_string(kept->hour) + ";" + count + ";");
}

void GUIfunc::SwitchLanguage(std::string language) {
    Map* map = Map::instance();
    if (!map) {
        engine::Log::Error("SwitchLanguage: the scene has no Map", this);
        return;
    }
    map->activeLanguage = LanguageSelect::ParseLanguage(language);
    // Read before the labels are translated, because that step may already request the reload
    // whose outcome is tested below.
    const bool optionsOnShow = PanelShown("MainOptions");
    map->LokalizeAllLabels();
    // Another language reloads the scene, which opens at the main menu; the player chose the
    // language in the options and finds them open again (Update of the new scene's controller).
    if (optionsOnShow && engine::SceneManager::HasPendingLoad()) s_bReopenOptionsAfterReload = true;
}

void GUIfunc::ReopenOptionsAfterReload() {
    // Does nothing until the panel manager has a current panel, so it can be called repeatedly
    // while the scene starts. The flag is cleared before the panel is shown, so the options open
    // once.
    if (!m_bReopenOptions) return;
    // Once the panel manager has shown the start panel: shown before, the options would be
    // faded out with every other panel.
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    if (!panels || !panels->m_CurrentPanel) return;
    m_bReopenOptions = false;
    ShowPanel("MainOptions", true, false);
}

void GUIfunc::TellStoreTrouble() {
    if (s_bStoreTroubleTold) return;
    // Once the main menu is on show: shown before, the panel manager would fade it out with the rest.
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    if (!panels || !panels->m_CurrentPanel || panels->m_CurrentPanel->m_Name != "Main") return;
    // A store that fails during a game is told when the game is over and the menu is back.
    const std::string why = engine::Prefs::Trouble();
    // With no trouble the method returns before the flag is set, so a store that fails later can
    // still be reported. Once told, the message does not come again.
    if (why.empty()) return;
    s_bStoreTroubleTold = true;
    if (m_Label_StoreTrouble) m_Label_StoreTrouble->text(why);
    ShowPanel("StoreTrouble", true, false);
}

// ---------------------------------------------------------------- links and quitting

void GUIfunc::MoreGames() { Open(m_sStoreUrl, "m_sStoreUrl", this); }

void GUIfunc::Impressum() {
    // Goes by the language of the system, not the one chosen in the options. Languages other than
    // the five named here get the English page; "German" gives the prefix followed by
    // "german.html".
    const std::string language = engine::Application::systemLanguage();
    const char* word = "english";
    if (language == "French") word = "french";
    else if (language == "German") word = "german";
    else if (language == "Italian") word = "italian";
    else if (language == "Spanish") word = "spanish";
    // The prefix is tested before joining: with the word and ".html" added, the address would no
    // longer be empty and would slip past the check in Open.
    if (m_sPrivacyUrlPrefix.empty()) {
        Open("", "m_sPrivacyUrlPrefix", this);
        return;
    }
    Open(m_sPrivacyUrlPrefix + word + ".html", "m_sPrivacyUrlPrefix", this);
}

void GUIfunc::OpenDownloadUrl() { Open(m_sRulesPdfUrl, "m_sRulesPdfUrl", this); }

void GUIfunc::QuitApplication() { engine::Application::Quit(); }

// ---------------------------------------------------------------- rules tutorial

void GUIfunc::StartBasicTutorial() {
    StartArEngine();
    m_iCurrentSlide = 0;
    ShowBasicTutorialSlide();
}

// Switches every slide off and then the current one on, so it does not matter which was showing
// before. An index outside the list, which a jump can bring, is logged and leaves no slide
// visible.
void GUIfunc::ShowBasicTutorialSlide() {
    SetActiveAll(m_BasicTutorialSlides, false);
    const int count = static_cast<int>(m_BasicTutorialSlides.size());
    if (m_iCurrentSlide >= 0 && m_iCurrentSlide < count) {
        if (auto& slide = m_BasicTutorialSlides[m_iCurrentSlide]) slide->SetActive(true);
    } else {
        engine::Log::Error("The rules tutorial has no slide " + std::to_string(m_iCurrentSlide), this);
    }
    // The buttons keep stepping within the list. With five slides, index 0 disables the way back
    // and index 4 the way forward; with no slides, both are disabled.
    SetDisabled(m_LastButton, m_iCurrentSlide <= 0);
    SetDisabled(m_NextButton, m_iCurrentSlide >= count - 1);
}

void GUIfunc::ShowNextBasicSlide() {
    ++m_iCurrentSlide;
    ShowBasicTutorialSlide();
}

// "Last" means the previous slide here: the index goes down by one. The app tutorial uses the word
// in the same way.
void GUIfunc::ShowLastBasicSlide() {
    --m_iCurrentSlide;
    ShowBasicTutorialSlide();
}

// Takes the slide number as text and hands it to the overload below. Text that is no number is
// logged, and the current slide stays.
void GUIfunc::JumpToBasicSlide(const std::string& _BasicSlideIndex) {
    int index = 0;
    if (!engine::ParseArgument(_BasicSlideIndex, index)) {
        engine::Log::Error("JumpToBasicSlide: \"" + _BasicSlideIndex + "\" is no slide number", this);
        return;
    }
    JumpToBasicSlide(index);
}

void GUIfunc::JumpToBasicSlide(int _BasicSlideIndex) {
    m_iCurrentSlide = _BasicSlideIndex;
    ShowBasicTutorialSlide();
}

// ---------------------------------------------------------------- app tutorial

void GUIfunc::StartAppTutorial() {
    m_iCurrentSlide = 0;
    ShowAppTutorialSlide();
}

// Unlike the rules tutorial, an index past the end is a valid step here. With four slides, going
// forward from index 3 gives 4, which matches no slide and starts the tutorial game at medium
// difficulty.
void GUIfunc::ShowAppTutorialSlide() {
    SetActiveAll(m_AppTutorialSlides, false);
    if (m_iCurrentSlide >= 0 && m_iCurrentSlide < static_cast<int>(m_AppTutorialSlides.size())) {
        if (auto& slide = m_AppTutorialSlides[m_iCurrentSlide]) slide->SetActive(true);
    } else if (m_iCurrentSlide >= static_cast<int>(m_AppTutorialSlides.size())) {
        // Forward from the last slide: the guided tutorial game.
        GameData* game = GameData::instance();
        DialogSystem* dialogs = DialogSystem::instance();
        if (game) game->m_Difficulty = GameData::Difficulty::medium;
        m_bIngame = true;
        if (dialogs) {
            dialogs->ClearShownStorys();
            dialogs->m_SkipTutorial = false;
        }
        if (game) game->InitGame(true);
        // Set again after InitGame, so that the guide is on whatever InitGame did to the flag.
        if (dialogs) dialogs->m_SkipTutorial = false;
        ShowPanel("NyxorCode", false, false);
        // The guide's stories ask the players to aim at the board and to tap landmarks, and the
        // board's overlays show only while it is tracked: this game needs the AR view as well.
        StartArEngine();
    }
    SetDisabled(m_LastButtonAppTutorial, m_iCurrentSlide <= 0);
    // The forward button stays enabled even on the last slide, since pressing it there is what
    // starts the tutorial game.
    SetDisabled(m_NextButtonAppTutorial, false);
}

void GUIfunc::ShowNextAppSlide() {
    ++m_iCurrentSlide;
    ShowAppTutorialSlide();
}

void GUIfunc::ShowLastAppSlide() {
    --m_iCurrentSlide;
    ShowAppTutorialSlide();
}

// ---------------------------------------------------------------- credits

void GUIfunc::MoveCreditsTo(float y) {
    if (!m_t_Credits_Content) return;
    engine::Vector3 p = m_t_Credits_Content->transform().localPosition();
    p.y = y;
    m_t_Credits_Content->transform().localPosition(p);
    // The clip centre takes the opposite sign of the content's height: content at 120 puts the
    // centre at -120. Both must change together, so the credits should be moved only through this
    // method.
    if (m_uiPanel_Credits) {
        engine::Vector2 centre = m_uiPanel_Credits->clipCentre();
        centre.y = -y;
        m_uiPanel_Credits->clipCentre(centre);
    }
}

void GUIfunc::SetUpCredits() {
    m_bDisplayCredits = true;
    MoveCreditsTo(m_v3_Credits_PosDown.y);
}

void GUIfunc::UpdateCredits() {
    // Holding "Fire1" pauses the scrolling; the position is kept, and it goes on from there after
    // release.
    if (!m_bDisplayCredits || !m_t_Credits_Content || engine::Input::GetButton("Fire1")) return;
    // The speed is in units per second, scaled by the frame time: at speed 40, a frame of 0.05
    // seconds moves the text by 2 units.
    const float y = m_t_Credits_Content->transform().localPosition().y + m_f_Credits_Speed * engine::Time::deltaTime();
    MoveCreditsTo(y);
    // Running past one end continues from the other, in both directions, so a negative speed works
    // too. The comparisons are strict: text placed exactly on an end does not jump at once.
    if (y > m_v3_Credits_PosUP.y) MoveCreditsTo(m_v3_Credits_PosDown.y);
    else if (y < m_v3_Credits_PosDown.y) MoveCreditsTo(m_v3_Credits_PosUP.y);
}

// Stops only the movement and leaves the text where it is; SetUpCredits puts it back to the lower
// position on the next showing.
void GUIfunc::TurnOffCredits() { m_bDisplayCredits = false; }

// ---------------------------------------------------------------- AR test screen

void GUIfunc::InitTest() {
    StartArEngine();
    ShowPanel("TestScreen", false, false);
    SetARCamera(true);
    m_bTestcase = true;
}

void GUIfunc::ExitTest() {
    // The main menu comes first and the options are laid over it, so the player returns to the
    // options. In reverse order, the main panel would fade the options out.
    ShowPanel("Main", false, false);
    ShowPanel("MainOptions", true, false);
    SetARCamera(false);
    m_bTestcase = false;
}
