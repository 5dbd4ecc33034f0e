// The screen controller of the game scene: both sides' turns, the capture and the game over, the
// hand-over and the in-game shell, the menus, options, tutorials and credits, and the detectives'
// timeline. Its fields hold the scene's labels, buttons, grids and templates; buttons, panels and
// delayed calls reach its methods by name through Methods().
//
// Index (the implementation is split by area):
//   GUIfunc_Shell.cpp      the class itself: instance, first frame and every frame, hand-over,
//                          AR view, board found or lost, history mode, quit, panel toggles,
//                          fields by name and the method table
//   GUIfunc_Fugitive.cpp   the code pad, the fugitive's main screen, ticket buttons, move options,
//                          double move and surrender, new checkpoints, reveal and checkpoint screens
//   GUIfunc_Detectives.cpp the detectives' screen, the info panel and drawers, the four specials,
//                          the start placing
//   GUIfunc_GameOver.cpp   the capture by keypad and by list, the newspaper, the statistics
//   GUIfunc_Menus.cpp      options, new game, language, links, slide tutorials, credits, test screen
//   GUIfunc_Timeline.cpp   the timeline's icons, hour labels, overlays, indicator and column buttons
//
// The fugitive's code is a secret on a shared screen: the pad shows one mark per typed digit, the
// typed digits stay in this object only, and the code is never logged, stored or shown.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/Difficulty.h"
#include "board/Transportation.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Checkbox.h"
#include "platform/toolkit/ClipPanel.h"
#include "platform/toolkit/DragPanel.h"
#include "platform/toolkit/Grid.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Slider.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TextureWidget.h"
#include "ui/NyxorLocationButton.h"
#include "ui/UIImageButton_SS.h"
#include "ui/UIToggleButton_SS.h"

class Waypont_Mono;

class GUIfunc : public engine::Component {
    ENGINE_COMPONENT(GUIfunc)
public:
    // The special that the detectives picked and have not yet confirmed or used.
    enum class ChoosenSpecial { none = 0, ortung = 1, oldwendle = 2, analyse = 3, monument = 4 };
    // The result of a game.
    enum class GameOverState { Busted = 0, Forfit = 1, Escaped = 2 };
    // Which question the fugitive's yes and no buttons answer.
    enum class Nyxor_YN_Question { Double = 0, Surrender = 1 };
    // Where the fugitive's code pad stands.
    enum class CodeState { Set = 0, Repeat = 1, Login = 2 };

    // What an empty digit field of either keypad shows.
    static constexpr const char* kEmptyDigit = "*";
    // What the code pad shows for a typed digit (a dot, never the digit): U+2022, a letter the
    // shipped fonts keep.
    static constexpr const char* kHiddenDigit = "\xE2\x80\xA2";
    // Seconds without the board before the hints about aiming the camera come up.
    static constexpr float kHintDelaySeconds = 10;
    // How far (screen pixels) a finger may move between down and up and still tap the board.
    static constexpr float kBoardTapSlopPixels = 12;
    // Slide time of the timeline's indicator, seconds.
    static constexpr float kIndicatorSlideSeconds = 0.5f;

    // The one screen controller of the loaded scene, found on first use; null when it has none.
    static GUIfunc* instance();

    // =============================== fugitive's turn (GUIfunc_Fugitive.cpp) ===============================

    // Shows the pad's headline for its state and empties the digit count.
    void InitCode();
    // One digit button; a login is tried as soon as the last digit is in.
    void EnterNumber(std::string _sNumber);
    // Confirms the typed code: set, repeat or login, by the pad's state.
    void Okay();
    // Clears the pad and shows its headline again.
    void Reset();
    // The pad's cancel button: the same as Reset.
    void Cancel();
    // Forgets the code so that the fugitive sets a new one (the answer "Yes" to the reset question,
    // which the forgot-code button asks). Only after a failed login; the reset is kept with its hour
    // for the detectives, who are told on their next screen.
    void ForgotCode();
    // Prepares the fugitive's main screen for his turn.
    void UpdateNyxorDisplay();
    // Enables the ticket buttons that his location and his tickets allow.
    void SetMovementButtonStates();
    // Lists and lights the locations reachable by a ticket (a Transportation member name).
    void DisplayWayoptions(std::string _Transportation);
    // A tap on a lit location point of the board: chooses it, or withdraws the choice.
    void ClickedWaypoint(int _iClickedWaypoint);
    // A move option: chooses the location (decimal text); choosing it again withdraws it.
    void NyxorChooseNextLocation(std::string _NextPos);
    // Destroys every position button made by the screens and empties the list.
    void ClearPositionButtons();
    // Puts the greeting into the side panel and removes the option buttons.
    void ClearInfoScreen();
    // Sets the side panel's info text, scrolled to its start.
    void SetInfoTextNyxor(std::string _sContent);
    // Shows a text in the side panel and brings the panel in.
    void ShowInfoText(std::string _sText);
    // Shows or hides the side panel's yes and no buttons.
    void SetYesNoButtonDisplayStateNyxor(bool _Show);
    // The yes ("true") or no ("false") answer to the double-move or surrender question.
    void ChooseOptionNyxor(std::string _sYes);
    // The surrender button: asks whether he really gives up.
    void NyxorSurrender();
    // Refreshes the checkpoint slots and flies the checkpoints of this hour into theirs.
    void ShowNewTpInPanelRightOnStartScreen();
    // Plays the bonus icons of the reached-checkpoint screen.
    void NyxorReachedTP();
    // The reached-checkpoint screen's button: on to the reveal screen when he reveals himself at
    // this hour, else to the hand-over.
    void NyxorReachedTPAccept();
    // Fills the reveal screen with his last revealed location and its hour.
    void InitNyxorShow();
    // The reveal screen's button: the turn passes without advancing the clock.
    void NyxorShowAccept();

    // =============================== detectives' turn (GUIfunc_Detectives.cpp) ===============================

    // Prepares the detectives' screen for a new turn.
    void UpdateDetectiveDisplay();
    // Fills the block of the fugitive's remaining tickets and shows (or hides) it.
    void SetUpNyxorInfo(bool _bActive, bool _reset);
    // Writes the four special counts into their labels.
    void SetSpezialCounts();
    // Sets the info panel's text, scrolled to its start.
    void SetInfoTextDetecive(std::string _sContent);
    // Enables or disables the special buttons by the availability rules.
    void ResetSpecialButtons();
    // Shows or hides the info panel's yes and no buttons; hiding drops an unconfirmed pick.
    void SetYesNoButtonDisplayStateDetective(bool _Show);
    // The info panel's drawer button.
    void TogglePanelRight();
    // The fugitive-info drawer button.
    void ShowNyxorInfo();
    // Brings the info panel in (after closing the fugitive-info drawer when it is in).
    void ShowInfoPanel(bool reset);
    // Shows an info text, after the fugitive-info drawer has closed when it is in.
    void SetLabel(std::string _sLabel, bool _reset);
    // Shows the text kept by SetLabel.
    void SetLabelWithPredefined(bool _reset);
    // Shows the detectives' greeting.
    void ShowStartText();
    // The location-fix button: describes it and asks for confirmation.
    void Special_Ortung();
    // The movement-analysis button.
    void Special_Analyse();
    // The checkpoint-distance button.
    void Special_OldHM();
    // The landmark-inspection button.
    void Special_Sightseeing();
    // The yes ("true") or no ("false") answer about the picked special.
    void ChooseOption(std::string _sYes);
    // Disables all specials for the rest of the turn.
    void SetSpecialsToUsed();
    // Opens the analysis view once its console text has been typed.
    void StartAnalyseFunctionality();
    // Sets the detectives' start location buttons: drawn the first time in a game, the same
    // locations each later time (the players have put their figures there).
    void DetectivePlacing();
    // Draws one start location from the pool (refilled when `_bNew`); -1 (blank) when it is empty.
    int32_t GetDetectivePlaces(bool _bNew);
    // A new game is set up (called by GameData::InitGame): the next DetectivePlacing draws anew.
    void ForgetDetectiveStartLocations();
    // The detectives' start locations drawn for this game, one per button; empty until drawn.
    const std::vector<int32_t>& DrawnStartLocations() const { return m_DrawnStartLocations; }
    // Sets them back when a kept game is continued (the figures stand there on the table).
    void DrawnStartLocations(std::vector<int32_t> locations) { m_DrawnStartLocations = std::move(locations); }

    // =============================== capture and game over (GUIfunc_GameOver.cpp) ===============================

    // The capture button: opens or closes the keypad.
    void BustedNyxor();
    // A keypad digit; digits past the third change nothing.
    void DetectiveNumberButton(std::string _sNumber);
    // The keypad's cancel: clears the fields, closing the keypad when nothing was typed.
    void CancelDetective();
    // The keypad's confirm: declares the typed location.
    void BustedNyxorConfirm();
    // Compares a location (decimal text) with the fugitive's and ends the game on a match.
    void BustedNyxorPosChoose(std::string _sPos);
    // Opens the list capture with ten candidate locations.
    void BustedNyxorOLD();
    // Lays out the newspaper for the result and counts the result in the stored settings.
    void GameOverInit();
    // Fills the statistics screen from the stored counters.
    void SetupStats();

    // =============================== hand-over and shell (GUIfunc_Shell.cpp) ===============================

    // The hand-over button of either side.
    void NextPlayer();
    // Switches the AR view on or off (the "ARDOT" indicator and m_bARState).
    void SetARCamera(bool _bStatus);
    // Switches the AR view to match the current side's background sub-panel.
    void ToggleAR();
    // The tracking layer's report: the board is found (true) or lost (false).
    void FoundMarker(bool _bStatus);
    // Closes the hints about aiming the camera.
    void HideArClues();
    // The history buttons: "false" leaves history mode, any other text enters it.
    void ToggleHistory(std::string _mode);
    // Puts an icon on every landmark of the board and turns history mode on.
    void TurnOnHistoryMode();
    // Removes the landmark icons and turns history mode off.
    void TurnOffHistroyMode();
    // Each frame in history mode: a tap on a landmark shows its description.
    void HistoryUpdate();
    // Shows the description of the selected landmark in the current side's info panel.
    void Show();
    // Leaves the game for the main menu, counting a game broken off.
    void Quit();
    // The back key's "Yes" to the main menu: a game started in this scene and not over is counted
    // as broken off and no longer kept (the scene is reloaded by the caller).
    void AbandonRunningGame();
    // Sets the code pad back to setting a new code.
    void Clear();
    // Flip the sprites of the seven drawer toggle buttons.
    void PanelToggleRightNyxor();
    void PanelToggleTopNyxor();
    void PanelToggleMenuNyxor();
    void PanelToggleMenuDetective();
    void PanelToggleRightDetective();
    void PanelToggleLeftDetective();
    void PanelToggleTopDetective();

    // =============================== menus (GUIfunc_Menus.cpp) ===============================

    // Reads the stored AR-move option into the game and the three checkboxes.
    void InitOptions();
    // One of the three AR-move checkboxes was clicked.
    void OnCheckBoxNyxorArMove();
    // Puts the sound player's volumes on all four sliders.
    void InitSoundSlider();
    // A slider of the first pair moved.
    void OnSliderChange();
    // A slider of the second pair moved.
    void OnSliderChange2();
    // Starts a new game at a difficulty ("easy", "medium" or "hard") and opens the code pad. Over
    // a kept game it first asks whether to give that one up.
    void SetPlayerCount(std::string _Difficulty);
    // The main menu's continue button: opens the kept game at the screen of the side to move.
    void ContinueGame();
    // Shows the continue button with the kept game's hour and player count, or hides it.
    void UpdateContinueButton();
    // Switches the app's language by its name.
    void SwitchLanguage(std::string language);
    // Opens the maker's store page.
    void MoreGames();
    // Opens the privacy page in the device's language.
    void Impressum();
    // Opens the board game's rules as a PDF.
    void OpenDownloadUrl();
    // Ends the app.
    void QuitApplication();
    // The rules tutorial: start, forward, back, show, jump.
    void StartBasicTutorial();
    void ShowNextBasicSlide();
    void ShowLastBasicSlide();
    void ShowBasicTutorialSlide();
    void JumpToBasicSlide(const std::string& _BasicSlideIndex);
    void JumpToBasicSlide(int _BasicSlideIndex);
    // The app tutorial: start, forward, back, show (forward from the last slide starts its game).
    void StartAppTutorial();
    void ShowNextAppSlide();
    void ShowLastAppSlide();
    void ShowAppTutorialSlide();
    // Starts the credits scrolling from the bottom.
    void SetUpCredits();
    // Stops the credits where they are.
    void TurnOffCredits();
    // Moves the credits by one frame; paused while the pointer is held.
    void UpdateCredits();
    // Opens the AR test screen.
    void InitTest();
    // Closes the AR test screen.
    void ExitTest();

    // =============================== timeline (GUIfunc_Timeline.cpp) ===============================

    // Draws the timeline of the fugitive's tickets since his last reveal.
    void SetUpNyxorMovement();
    // Puts the time indicator on the current hour's column.
    void SetTimeIndicator();
    // Enables the column buttons of past and current hours (true) or disables them all (false).
    void SetStatusOfTimelineButtons(bool _bStatus);
    // A column button: shows the analysis of that column and slides the indicator there.
    void DisplayAnalyseTime(std::string _TimeIndex);
    // The analysis step that belongs to timeline column `column` (the same hour).
    static int32_t AnalysisStepOfColumn(int32_t column);
    // The indicator's eased slide from m_TimeIndicatorMove[0] to [1] over half a second.
    engine::Routine MoveTimeIndicator();

    // =============================== text helpers ===============================

    // The clock format "{0:00}:{1:00}": whole hours with at least two digits, then ":00".
    static std::string ClockText(double hours);
    // The timeline sprite of a ticket; empty for a kind that has none.
    static std::string TimelineSprite(Transportation ticket);
    // The sound played when a ticket is handed over; empty for none.
    static std::string TicketSound(Transportation ticket);
    // A landmark's name as its description key wants it: without blanks, apostrophes, full stops.
    static std::string BuildingKeyName(const std::string& landmarkName);

    // =============================== callbacks ===============================

    // Keeps the screen awake during a game and reads the options.
    void Start() override;
    // Credits, history taps, board taps, and the lost board's time.
    void Update() override;
    // Lists the fields under their names (the pad's pending code only as marks).
    void Reflect(engine::Reflector& r) override;
    // Every method that buttons, panels and delayed calls may name.
    const engine::MethodTable* Methods() const override;

    // =============================== fields: shell ===============================
    engine::Ref<UIToggleButton_SS> m_Nyxor_ToggleRight;      // the fugitive's side-panel drawer button
    engine::Ref<UIToggleButton_SS> m_Nyxor_ToggleMenu;       // the fugitive's menu drawer button
    engine::Ref<UIToggleButton_SS> m_Nyxor_ToggleTop;        // the fugitive's top-bar drawer button
    engine::Ref<UIToggleButton_SS> m_Detective_ToggleRight;  // the detectives' info-panel drawer button
    engine::Ref<UIToggleButton_SS> m_Detective_ToggleMenu;   // the detectives' menu drawer button
    engine::Ref<UIToggleButton_SS> m_Detective_Toggleleft;   // the detectives' left drawer button
    engine::Ref<UIToggleButton_SS> m_Detective_ToggleTop;    // the detectives' top-bar drawer button
    // The menus' city guide buttons: the start shown outside history mode, the end in it.
    engine::Ref<engine::SceneObject> m_Nyxor_HistoryOn;
    engine::Ref<engine::SceneObject> m_Nyxor_HistoryOff;
    engine::Ref<engine::SceneObject> m_Detective_HistoryOn;
    engine::Ref<engine::SceneObject> m_Detective_HistoryOff;
    engine::Ref<toolkit::Sprite> m_UISprite_FoundMarker;     // green while the board is seen, red when lost
    bool m_bCheckClickedToWaypoints = false;                 // board taps are move choices
    bool m_bARState = false;                                 // the AR view is on
    float m_fTimeWithoutMarker = 0;                          // seconds the board has been lost
    engine::Template m_go_History_ARButtonIcon_Prefab;       // icon put on each landmark in history mode
    std::vector<engine::Ref<engine::SceneObject>>
        m_go_History_ARButtonIcon_List;        // the icons on show; owned by the scene
    bool m_bHistoryMode = false;               // landmark taps show descriptions
    int32_t m_i_History_SelectedLandmark = 0;  // landmark ID last tapped in history mode
    bool m_bIngame = false;                    // a game was started from the menu in this scene
    engine::Ref<engine::SceneObject> m_goContinueButton;  // the main menu's "Main_Continue"
    engine::Ref<toolkit::Label> m_Label_Continue;         // its caption
    engine::Ref<toolkit::Label> m_Label_StoreTrouble;     // "StoreTrouble"'s line for the store's reason
    static inline bool m_bTestcase = false;    // the AR test screen is open

    // =============================== fields: credits ===============================
    engine::Ref<engine::SceneObject> m_t_Credits_Content;  // the block moved upwards
    engine::Ref<toolkit::ClipPanel> m_uiPanel_Credits;     // the window it is seen through
    engine::Vector3 m_v3_Credits_PosUP;                    // only y: the highest local y
    engine::Vector3 m_v3_Credits_PosDown;                  // only y: the lowest local y
    float m_f_Credits_Speed = 10;                          // local units per second
    bool m_bDisplayCredits = false;                        // the credits are scrolling

    // =============================== fields: detectives' screen ===============================
    // Timeline icons, two per column (14 in the scene).
    std::vector<engine::Ref<toolkit::SlicedSprite>> m_SS_NyxorMovement =
        std::vector<engine::Ref<toolkit::SlicedSprite>>(7);
    // Timeline hour labels; label j's parent is column j's button.
    std::vector<engine::Ref<toolkit::Label>> m_Label_NyxorMovement = std::vector<engine::Ref<toolkit::Label>>(7);
    engine::Ref<toolkit::Label> m_Label_DetectiveInfo;                 // the detectives' info text
    std::vector<engine::Ref<UIImageButton_SS>> m_ImgButtons_Specials;  // all four special buttons, switched together
    std::vector<engine::Ref<engine::SceneObject>> m_InfoButtonYesNo;   // the info panel's yes and no buttons
    ChoosenSpecial m_ChoosenSpecial = ChoosenSpecial::none;            // picked, not yet confirmed or used
    engine::Ref<NyxorLocationButton> m_LastKnownLocation;              // the fugitive's last revealed location
    engine::Vector3 m_v3LocationButtonPos1{-256, -102.5f, -1};         // from hour 2 on
    engine::Vector3 m_v3LocationButtonPos2{-322.6f, -102.5f, -1};      // in hours 0 and 1
    engine::Ref<engine::SceneObject> m_goNyxorInfo;                    // the block of the fugitive's remaining tickets
    engine::Ref<toolkit::Label> m_Label_Detctive_HeliCount;            // his helicopter moves left
    engine::Ref<toolkit::Label> m_Label_Detctive_DoubleCount;          // his double moves left
    engine::Ref<toolkit::Label> m_Label_Detctive_BlackCount;           // his black tickets left
    engine::Ref<toolkit::Label> m_Label_Detctive_CheckpointCount;      // his checkpoints still open
    engine::Ref<UIImageButton_SS> m_ImageButton_Done;                  // the detectives' hand-over button
    engine::Ref<toolkit::DragPanel> m_Detective_DragPanel;             // scrolls the detectives' info text
    bool m_bShowNyxorCatch = false;                                    // activate the keypad once the info panel is in
    // The capture keypad's three digit fields, "*" when empty.
    std::vector<engine::Ref<toolkit::Label>> m_uiLabel_NumberField_Detective =
        std::vector<engine::Ref<toolkit::Label>>(3);
    engine::Ref<toolkit::Grid> m_Grid_DetectiveInfoScreen;  // lays out the list capture's candidates
    engine::Ref<UIImageButton_SS> m_IB_GotHim;              // the capture button
    engine::Ref<UIImageButton_SS> m_IB_Ortung;              // the location-fix button
    engine::Ref<UIImageButton_SS> m_IB_Analyse;             // the movement-analysis button
    engine::Ref<UIImageButton_SS> m_IB_OLDHM;               // the checkpoint-distance button
    engine::Ref<UIImageButton_SS> m_IB_Monument;            // the landmark-inspection button
    engine::Ref<toolkit::Label> m_Label_Ortung;             // location fixes left
    engine::Ref<toolkit::Label> m_Label_Analyse;            // movement analyses left
    engine::Ref<toolkit::Label> m_Label_OLDHM;              // checkpoint distances left
    engine::Ref<toolkit::Label> m_Label_Monument;           // landmark inspections left
    engine::Ref<toolkit::Label> m_Label_SpecialsReason;     // why specials are greyed; empty when none is
    // Arrows shown while the movement analysis is on screen.
    std::vector<engine::Ref<toolkit::Sprite>> m_UISprite_TimeArrow_Analyse =
        std::vector<engine::Ref<toolkit::Sprite>>(2);
    // One mark per timeline column, shown on the hour at which the fugitive's code was reset.
    std::vector<engine::Ref<engine::SceneObject>> m_goCodeResetMarks =
        std::vector<engine::Ref<engine::SceneObject>>(7);
    engine::Ref<engine::SceneObject> m_TimeIndicator;  // marks the current timeline column
    std::vector<engine::Vector3> m_TimeIndicatorMove = std::vector<engine::Vector3>(2);  // slide start, target
    engine::Ref<engine::SceneObject> m_goNyxorCatchInputGrid;                            // the capture keypad
    engine::Template m_goDoppelzugOverLayPrefab;                        // joins the two columns of a double move
    engine::Template m_goDoppelzugOverLayPrefabONE;                     // marks column 0 as a double move's second half
    std::vector<engine::Ref<engine::SceneObject>> m_DoppelzugOverLays;  // the overlays of the timeline on show
    bool m_bSpecialUsed = false;                                        // a special was confirmed this turn
    std::string m_sLabel;                                               // info text waiting for SetLabelWithPredefined
    std::vector<engine::Ref<NyxorLocationButton>>
        m_Detecive_StartLocations;           // one button per detective for the start placing
    std::vector<int32_t> m_iFreeStartPoint;  // start locations not yet handed out

    // =============================== fields: game over ===============================
    engine::Ref<engine::Animation> m_Ani_GameOver_Paper;             // the newspaper's entrance
    engine::Ref<toolkit::Label> m_Label_GameOver_HeadLine;           // the paper's name
    engine::Ref<toolkit::Label> m_Label_GameOver_Underline;          // the caption line
    engine::Ref<toolkit::Label> m_Label_GameOver_LeftHead;           // left column head
    engine::Ref<toolkit::Label> m_Label_GameOver_LeftText;           // left column text
    engine::Ref<toolkit::Label> m_Label_GameOver_MiddleHead;         // the line under the picture
    engine::Ref<toolkit::Label> m_Label_GameOver_MiddleText;         // middle column text
    engine::Ref<toolkit::Label> m_Label_GameOver_RightHead;          // right column head
    engine::Ref<toolkit::Label> m_Label_GameOver_RightText;          // right column text
    engine::Ref<toolkit::TextureWidget> m_Texture_GameOver_Picture;  // the newspaper's picture
    std::string m_Pic_Busted;                                        // picture resource paths
    std::string m_Pic_Escaped;
    std::string m_Pic_Forfit;
    GameOverState m_GameOverState = GameOverState::Busted;  // the result to show

    // =============================== fields: fugitive's screens ===============================
    engine::Ref<NyxorLocationButton> m_CurrLocation;                       // the fugitive's current location
    engine::Ref<toolkit::Label> m_Label_Clock;                             // the clock
    engine::Ref<toolkit::Label> m_Label_BlackTicket;                       // black tickets left
    engine::Ref<toolkit::Label> m_Label_HeliCount;                         // helicopter moves left
    engine::Ref<toolkit::Label> m_Label_ClockNextShow;                     // the hour of the next reveal
    engine::Ref<toolkit::Label> m_Label_DoubleMove;                        // double moves left
    std::vector<engine::Ref<NyxorLocationButton>> m_Label_CheckPoints;     // one slot per checkpoint
    std::vector<engine::Ref<engine::SceneObject>> m_InfoButtonYesNoNyxor;  // the side panel's yes and no buttons
    engine::Ref<toolkit::DragPanel> m_Nyxor_DragPanel;                     // scrolls the side panel's text and options
    engine::Ref<UIImageButton_SS> m_IB_Taxi_Button;                        // ticket buttons and the surrender button
    engine::Ref<UIImageButton_SS> m_IB_Bus_Button;
    engine::Ref<UIImageButton_SS> m_IB_Subway_Button;
    engine::Ref<UIImageButton_SS> m_IB_BlackTicket_Button;
    engine::Ref<UIImageButton_SS> m_IB_Heli_Button;
    engine::Ref<UIImageButton_SS> m_IB_Double_Button;
    engine::Ref<UIImageButton_SS> m_IB_Surrender_Button;
    engine::Ref<toolkit::Label> m_Label_NyxorInfoScreen;        // the side panel's info text
    engine::Ref<toolkit::Grid> m_Grid_NyxorInfoScreen;          // holds the move-option buttons
    engine::Ref<toolkit::Grid> m_Grid_NyxorInfoNewCheckPoints;  // holds the new checkpoints' buttons
    engine::Template m_NewTPFLYPrefab;                          // a location button with a NewTP, flown into a slot
    engine::Ref<UIImageButton_SS> m_ImageButtonEndTurn;         // enabled only while a location is chosen
    engine::Template m_goPositionButtonPrefab;                  // location button with message button and checkbox
    std::vector<engine::Ref<engine::SceneObject>>
        m_PositionButtonInst;                                     // option and candidate buttons on show, for clearing
    Nyxor_YN_Question m_YN_Question = Nyxor_YN_Question::Double;  // what the yes and no buttons answer
    engine::Ref<toolkit::Label> m_uiLabel_CodeHeadLine;           // the pad's headline
    // One field per code digit: a dot when typed, "*" when empty.
    std::vector<engine::Ref<toolkit::Label>> m_uiLabel_NumberField = std::vector<engine::Ref<toolkit::Label>>(3);
    engine::Ref<engine::SceneObject> m_ForgetCodeButton;  // offered after a failed login
    CodeState m_State = CodeState::Set;                   // where the pad stands
    int32_t m_iCodeDigits = 3;                            // digits of the code
    int32_t m_iCurNumber = 0;                             // digits typed so far (shared with the capture keypad)
    std::string m_tmpCode;                                // the code of the set step, awaiting repetition; never shown
    bool m_bForgotCode = false;                           // a login failed; the forgot-code button is offered
    std::vector<engine::Ref<engine::Animation>>
        m_NyxorReachTP_BoniIconAnimation;                         // bonus icons of the reached-checkpoint screen
    engine::Ref<toolkit::Label> m_NyxorShowLabel;                 // text of the reveal screen
    engine::Ref<NyxorLocationButton> m_NyxorShow_LocationButton;  // location of the reveal screen

    // =============================== fields: options ===============================
    engine::Ref<toolkit::Slider> m_MusicSlider;                             // music volume, first pair (0 to 1)
    engine::Ref<toolkit::Slider> m_SfxSlider;                               // effect volume, first pair
    engine::Ref<toolkit::Slider> m_MusicSlider2;                            // music volume, second pair
    engine::Ref<toolkit::Slider> m_SfxSlider2;                              // effect volume, second pair
    engine::Ref<toolkit::Checkbox> m_UICheckBox_NyxorArMove;                // the AR move in the options
    engine::Ref<toolkit::Checkbox> m_UICheckBox_NyxorArMove_INQUESTION;     // the same in the first-turn question
    engine::Ref<toolkit::Checkbox> m_UICheckBox_NyxorArMove_OptionsInGame;  // the same in the in-game options
    bool m_bSliderInit = false;  // slider events before the volumes are on them are ignored

    // =============================== fields: statistics ===============================
    engine::Ref<toolkit::Label> m_UILABEL_STATS_GamePlayes;          // games played
    engine::Ref<toolkit::Label> m_UILABEL_STATS_PreMatExit;          // games broken off
    engine::Ref<toolkit::Label> m_UILABEL_STATS_GamesCompleted;      // games finished
    engine::Ref<toolkit::Label> m_UILABEL_STATS_DetectiveWon;        // won by the detectives
    engine::Ref<toolkit::Label> m_UILABEL_STATS_NYXORBusted;         // captures
    engine::Ref<toolkit::Label> m_UILABEL_STATS_NYXORForFit;         // surrenders and games without a checkpoint
    engine::Ref<toolkit::Label> m_UILABEL_STATS_NYXORWon;            // won by the fugitive
    engine::Ref<toolkit::Label> m_UILABEL_STATS_NYXORWon24;          // won by outlasting the clock
    engine::Ref<toolkit::Label> m_UILABEL_STATS_NYXORWonCheckPoint;  // won by the checkpoints

    // =============================== fields: tutorial slides ===============================
    int32_t m_iCurrentSlide = 0;                                          // shared by both tutorials
    std::vector<engine::Ref<engine::SceneObject>> m_BasicTutorialSlides;  // the rules tutorial's slides, in order
    engine::Ref<UIImageButton_SS> m_LastButton;                           // back, rules tutorial
    engine::Ref<UIImageButton_SS> m_NextButton;                           // forward, rules tutorial
    std::vector<engine::Ref<engine::SceneObject>> m_AppTutorialSlides;    // the app tutorial's slides, in order
    engine::Ref<UIImageButton_SS> m_LastButtonAppTutorial;                // back, app tutorial
    engine::Ref<UIImageButton_SS> m_NextButtonAppTutorial;                // forward, app tutorial

    // =============================== fields: links ===============================
    std::string m_sStoreUrl;          // the maker's page in the app store
    std::string m_sPrivacyUrlPrefix;  // followed by a language word and ".html"
    std::string m_sRulesPdfUrl;       // the printed rules

private:
    // ---- shell ----
    bool DetectivesTurn() const;
    // "Detective" on the detectives' turn, else "Nyxor".
    const char* CurrentSide() const;
    // Shows and hides panels and sub-panels; each does nothing without a panel manager.
    static void ShowPanel(const std::string& name, bool additional, bool saveCurrent);
    static void HidePanel(const std::string& name, bool saveAsLast);
    // Whether the panel of that name is on show; false when there is none.
    static bool PanelShown(const std::string& name);
    // Hides the hints overlay when it is on show (saving it as the last panel).
    static void HideHints();
    static void SetSubpanel(const std::string& panel, const std::string& sub, bool in);
    static void ToggleSubPanelOf(const std::string& panel, const std::string& sub);
    static bool SubpanelIn(const std::string& panel, const std::string& sub);
    static void PlayEffect(const std::string& sound);
    // Slides the current side's menu drawer out when it is in.
    void CloseMenuDrawer();
    // Shows the city guide's start or end button in both menus, as history mode stands.
    void ShowHistoryButtons();
    // The scene object hit by a ray from the main camera through the pointer, or null.
    static engine::SceneObject* PointerHit();
    // The nearest location point under the pointer, passing other objects in front; or null.
    static Waypont_Mono* PointerLocationPoint();
    // Makes a position button from m_goPositionButtonPrefab under `grid` that sends `method` with
    // `location` to this object, and keeps it in m_PositionButtonInst.
    engine::SceneObject* MakePositionButton(toolkit::Grid* grid, const std::string& method, int32_t location);
    static void Toggle(const engine::Ref<UIToggleButton_SS>& button);
    static void SetActiveAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active);

    // ---- fugitive ----
    std::string TypedCode() const;
    void ShowDigitMarks();
    void SetDisabled(const engine::Ref<UIImageButton_SS>& button, bool disabled) const;
    void ShowNyxorScreenAfterLogin(bool justSet);
    // True while the pad waits out wrong codes before the next try.
    bool CodeWaiting() const;
    // The pad's headline for its state: the wait's countdown while it waits.
    void ShowCodeHeadline();
    // Counts the pad's wait down by the frame's time and keeps its headline current.
    void CountCodeWaitDown();
    bool IsMoveOption(int32_t location) const;

    // ---- detectives ----
    void CloseDetectiveSub(const std::string& sub);
    void TypeOnConsole(const std::string& text, bool showAccept, bool analyseFollows);
    bool KeypadActive() const;
    void SetKeypadActive(bool active);

    // ---- capture ----
    void SetDetectiveDigitsEmpty();
    bool DetectiveDigitsEmpty() const;

    // ---- menus ----
    // Starts the AR engine the first time something needs it (the helper starts it once).
    static void StartArEngine();
    // Sets up and opens a new game at that difficulty.
    void StartNewGame(Difficulty difficulty);
    // The answer to "start a new game over the kept one?".
    void NewGameOverKeptAnswered(const std::string& button);
    void SetArMoveCheckboxes(bool ticked);
    void MoveCreditsTo(float y);
    // Shows the main menu's options again when the language was changed in them.
    void ReopenOptionsAfterReload();
    // Set by SwitchLanguage when the options were on show and the scene reloads for the new
    // language; it outlives the scene, and the next scene's controller takes it in Start.
    static inline bool s_bReopenOptionsAfterReload = false;
    // This controller shows the options once the start panel is on show.
    bool m_bReopenOptions = false;
    // Says once a run, over the main menu, that settings and statistics are not being kept, and why.
    void TellStoreTrouble();
    // The player has been told this run; it outlives the scene (a new language reloads it).
    static inline bool s_bStoreTroubleTold = false;

    // Digits typed on the code pad; the pad shows only one mark per digit.
    std::vector<std::string> m_TypedDigits;
    // The part of a second of the pad's wait that has passed (the whole seconds are GameData's).
    float m_fCodeWaitElapsed = 0;
    // The locations that the ticket pressed last reaches, as listed by DisplayWayoptions; the
    // fugitive can choose only these. Emptied when his screen is prepared for a new move.
    std::vector<int32_t> m_MoveOptions;
    // The detectives' start locations drawn for this game, one per button; empty until drawn.
    std::vector<int32_t> m_DrawnStartLocations;
    // The board was reported lost and has not been found since; Update counts the time.
    bool m_bMarkerLost = false;
    // The hints came up for the current loss; they are not shown again until the board is found.
    bool m_bHintsShown = false;
    // The location point that the finger came down on, while it is held (0 for none), and where
    // on the screen it came down (pixels).
    int32_t m_iPressedWaypoint = 0;
    engine::Vector2 m_v2PressedAt;
    // The difficulty of the new game asked about over a kept one, while the question is up.
    Difficulty m_PendingDifficulty = Difficulty::easy;
    int m_iNewGameClicked = -1;    // the question's listeners, -1 when none
    int m_iNewGameCancelled = -1;
};

ENGINE_ENUM_NAMES(GUIfunc::ChoosenSpecial, {GUIfunc::ChoosenSpecial::none, "none"},
                  {GUIfunc::ChoosenSpecial::ortung, "ortung"}, {GUIfunc::ChoosenSpecial::oldwendle, "oldwendle"},
                  {GUIfunc::ChoosenSpecial::analyse, "analyse"}, {GUIfunc::ChoosenSpecial::monument, "monument"});
ENGINE_ENUM_NAMES(GUIfunc::GameOverState, {GUIfunc::GameOverState::Busted, "Busted"},
                  {GUIfunc::GameOverState::Forfit, "Forfit"}, {GUIfunc::GameOverState::Escaped, "Escaped"});
ENGINE_ENUM_NAMES(GUIfunc::Nyxor_YN_Question, {GUIfunc::Nyxor_YN_Question::Double, "Double"},
                  {GUIfunc::Nyxor_YN_Question::Surrender, "Surrender"});
ENGINE_ENUM_NAMES(GUIfunc::CodeState, {GUIfunc::CodeState::Set, "Set"}, {GUIfunc::CodeState::Repeat, "Repeat"},
                  {GUIfunc::CodeState::Login, "Login"});
