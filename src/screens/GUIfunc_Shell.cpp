// The screen controller itself and the shell around the turns: first frame and every frame, the
// hand-over, the AR view, the board found or lost, history mode, the quit and the drawer toggles.
#include <string>
#include <utility>

#include "ar/ClickBuilding.h"
#include "audio/SoundPlaya.h"
#include "board/Landmark.h"
#include "board/Landmark_mono.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "board/Waypont_Mono.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/EventSystem.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"

#include "platform/tracking/Tracker.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_PanelManager.h"
#include "ui/UIButtonMessage_tolvy.h"

// Drives the screens by state that the methods share. Update reads flags that other calls set:
// FoundMarker reports the board, SetARCamera records the view, and the history switches turn
// landmark taps on and off. GameData's current player picks which side's panels a call works on,
// and the small helpers at the end pass panel changes on to GUI_PanelManager. A landmark tap goes
// from HistoryUpdate, which stores the ID, to Show, which reads it back and fills the info panel.
// Reflect and Methods publish fields and methods by name.
ENGINE_REGISTER_COMPONENT(GUIfunc);

namespace {

// Each channel is the hex byte divided by 255: 0x2E is 46, and 46 / 255 gives 0.18.
const engine::Color kMarkerFound{0.18f, 0.8f, 0.443f, 1};  // #2ECC71
const engine::Color kMarkerLost{0.906f, 0.298f, 0.235f, 1};  // #E74C3C

// The board-tap examination of the scene, which records the landmark tapped in history mode.
ClickBuilding* BoardTaps() { return engine::Scene::Active().FindObjectOfType<ClickBuilding>(engine::Inactive::Include); }

}  // namespace

GUIfunc* GUIfunc::instance() { return engine::Singleton<GUIfunc>::instance(); }

// ---------------------------------------------------------------- callbacks

void GUIfunc::Start() {
    // Players may look at the board for a long time without touching the device, so the screen
    // must not go dark by itself.
    engine::Screen::sleepTimeout(engine::Screen::NeverSleep);
    InitOptions();
    // Taken by the controller of the reloaded scene only: the one that switched the language
    // runs no Start again.
    m_bReopenOptions = std::exchange(s_bReopenOptionsAfterReload, false);
    UpdateContinueButton();
    // Brings the menu buttons in line with m_bHistoryMode from the first frame, whatever state the
    // scene gave them.
    ShowHistoryButtons();
}

// The polled work of a frame comes first, then the lost-board timer, then the press and release of
// a board tap. The tap spans several frames, so its state is kept in m_iPressedWaypoint and
// m_v2PressedAt.
void GUIfunc::Update() {
    // After a reload for a new language, once the start panel is on show.
    ReopenOptionsAfterReload();
    TellStoreTrouble();
    UpdateCredits();
    HistoryUpdate();
    CountCodeWaitDown();

    // The tracking layer reports only changes, so the lost time is counted here, frame by frame;
    // only while the AR view is on and its camera runs, so that no hints come up over the menus.
    if (m_bMarkerLost && m_bARState && tracking::Tracker::IsRunning()) {
        // The time adds up over separate stretches: 2 seconds lost before the AR view is closed
        // still count when it opens again. FoundMarker(true) and HideArClues set it back to zero.
        m_fTimeWithoutMarker += engine::Time::deltaTime();
        // m_bHintsShown lets the panel come up once per loss; without it ShowPanel would run again
        // on every frame after the delay. In a test case the hints stay away altogether.
        if (m_fTimeWithoutMarker > kHintDelaySeconds && !m_bTestcase && !m_bHintsShown) {
            m_bHintsShown = true;
            ShowPanel("Hinweise", true, false);
        }
        // Asks for a frame by the time the delay is over, so that the hints don't wait for some
        // other event to wake the loop. With a delay of 5 seconds and 2 already lost, it asks for
        // 3.
        if (!m_bHintsShown) engine::FrameLoop::WakeWithin(kHintDelaySeconds - m_fTimeWithoutMarker);
    }

    // A board tap acts when the finger comes up where it came down on a location point, as a
    // control does (the view may glide meanwhile, so the place on the screen counts); a finger
    // that came down on a control, or while taps settle after a screen change, is no board tap.
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // With the check off a press already begun is dropped too, so a finger put down before cannot
    // choose a point after the check is turned on again.
    if (!m_bCheckClickedToWaypoints) {
        m_iPressedWaypoint = 0;
    } else if (engine::Input::GetButtonDown("Fire1")) {
        // The point is looked up when the finger goes down; the release uses the remembered ID and
        // casts no second ray.
        Waypont_Mono* point = PointerLocationPoint();
        const bool forBoard = !toolkit::EventSystem::TapsIgnoredNow() && !toolkit::EventSystem::IsPointerOverUi();
        // 0 stands for "no point pressed", so a location with ID 0 could not be chosen by a tap. A
        // hit whose m_Waypoint is not set counts as no point.
        m_iPressedWaypoint = forBoard && point && point->m_Waypoint ? point->m_Waypoint->m_iWaypointID : 0;
        m_v2PressedAt = {pointer.x, pointer.y};
    } else if (engine::Input::GetButtonUp("Fire1")) {
        // The press is cleared before it is acted on, so one press leads to one ClickedWaypoint at
        // the most.
        const int32_t pressed = std::exchange(m_iPressedWaypoint, 0);
        // Straight distance on the screen, in pixels: from (100, 200) to (103, 204) is 5.
        const engine::Vector2 moved = engine::Vector2{pointer.x, pointer.y} - m_v2PressedAt;
        // The limit itself still counts as a tap; a longer way is taken as a drag and chooses
        // nothing.
        if (pressed != 0 && moved.magnitude() <= kBoardTapSlopPixels) ClickedWaypoint(pressed);
    }
}

// The nearest location point under the pointer. A landmark model may stand between the camera
// and a lit point next to it; the tap is meant for the point, so the models in front are passed.
Waypont_Mono* GUIfunc::PointerLocationPoint() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    // The first hit with a Waypont_Mono wins, so the result is the nearest point only as long as
    // RaycastAll yields its hits from near to far.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(camera->ScreenPointToRay(engine::Input::mousePosition()))) {
        engine::Transform* t = hit.transform();
        // The component is looked for on the hit object itself, not on its parents, so the
        // collider of a location point has to sit on the same object as its Waypont_Mono.
        if (auto* point = t ? t->gameObject()->GetComponent<Waypont_Mono>() : nullptr) return point;
    }
    return nullptr;
}

// ---------------------------------------------------------------- hand-over

void GUIfunc::NextPlayer() {
    // Checks that the press came from the right screen, then ends the turn by the rules of the
    // side that is playing: player 0 must have chosen a location, while any other player counts as
    // the detectives and only has the board view tidied away. The turn itself changes in
    // GameData::NextPlayer.
    GameData* game = GameData::instance();
    if (!game) {
        engine::Log::Error("NextPlayer: the scene has no GameData", this);
        return;
    }
    // The hand-over belongs to the screen of the side whose turn it is. A second press while that
    // screen fades out (a double tap) would otherwise end the next side's turn unplayed.
    const char* screen = game->m_iCurrentPlayer == 0 ? "Nyxor" : "Detective";
    // Only a panel that is known to be another one stops the hand-over. Without a panel manager or
    // a current panel there is nothing to compare, and the turn goes on.
    if (GUI_PanelManager* panels = GUI_PanelManager::instance();
        panels && panels->m_CurrentPanel && panels->m_CurrentPanel->m_Name != screen) {
        engine::Log::Info(std::string("NextPlayer: the hand-over of \"") + screen + "\" was pressed on \"" +
                              panels->m_CurrentPanel->m_Name + "\"; nothing is handed over.",
                          this);
        return;
    }
    if (game->m_iCurrentPlayer == 0) {
        // 0 means that no next location is chosen yet. The fugitive is told so in the right panel
        // and the turn stays where it is.
        if (game->m_iNyxorNextChoosenLocation == 0) {
            if (m_Label_NyxorInfoScreen) m_Label_NyxorInfoScreen->text("$_Nyxor_FirstChooseYourNextLoction");
            SetSubpanel("Nyxor", "PanelRight", true);
            return;
        }
        // The sound follows the ticket of the chosen move; a value without a sound of its own
        // gives an empty string and the hand-over is silent.
        const std::string sound = TicketSound(game->m_NyxorNextChoosenTransportation);
        if (!sound.empty()) PlayEffect(sound);
        game->NextPlayer(true);
        return;
    }
    // "End turn" ends the turn also while the board view is open: the view is closed on the way.
    // (A first press that only closed the view left players pressing a button that seemed dead.)
    if (!SubpanelIn("Detective", "BackGround")) {
        // BackGround "in" means that the side's own screen covers the board, "out" that the board
        // view is open. Both subpanels are set rather than toggled, so the result doesn't depend
        // on where Specials stood before.
        SetSubpanel("Detective", "BackGround", true);
        SetSubpanel("Detective", "Specials", true);
        SetARCamera(false);
        HidePanel("ARDOT", true);
    }
    game->NextPlayer(true);
}

// Maps a ticket to the name of its sound. Black ticket and boat share one, and a value outside the
// listed cases falls through to the empty string, which NextPlayer takes as "play nothing".
std::string GUIfunc::TicketSound(Transportation ticket) {
    switch (ticket) {
        case Transportation::Taxi: return "Taxi_Assigned";
        case Transportation::Bus: return "Bus_Assigned";
        case Transportation::Subway: return "Underground_Assigned";
        case Transportation::BlackTicket:
        case Transportation::Boat: return "Blackticket_Assigned";
        case Transportation::Heli: return "Heli_Assigned";
        case Transportation::Double: return "Doppelzug_Assigned";
    }
    return {};
}

// ---------------------------------------------------------------- AR view

void GUIfunc::SetARCamera(bool _bStatus) {
    // Shows or hides the ARDOT panel and records the choice. It leaves the BackGround subpanel
    // alone, so callers that open or close the board view have to move that one themselves.
    if (_bStatus) ShowPanel("ARDOT", true, false);
    else HidePanel("ARDOT", true);
    // Update counts the time without the board only while this is true, and Quit reads it to
    // decide whether a view has to be closed.
    m_bARState = _bStatus;
}

// Follows the BackGround subpanel instead of flipping m_bARState: subpanel in gives view off,
// subpanel out gives view on. The subpanel is not moved here, so it has to be in its new place
// before this call, or the view is set for the old one.
void GUIfunc::ToggleAR() {
    const bool backgroundIn = SubpanelIn(CurrentSide(), "BackGround");
    SetARCamera(!backgroundIn);
    if (backgroundIn) HidePanel("ARDOT", true);
    else ShowPanel("ARDOT", true, false);
}

// Takes the tracking layer's report of a change. Found resets everything that the hints depend on;
// lost only raises the flag, and Update does the counting from there.
void GUIfunc::FoundMarker(bool _bStatus) {
    if (_bStatus) {
        if (m_UISprite_FoundMarker) m_UISprite_FoundMarker->color(kMarkerFound);
        m_bMarkerLost = false;
        m_bHintsShown = false;
        m_fTimeWithoutMarker = 0;
        // In a test case Update brings up no hints, so none are taken away here either.
        if (!m_bTestcase) HideHints();
        return;
    }
    if (m_UISprite_FoundMarker) m_UISprite_FoundMarker->color(kMarkerLost);
    // The timer is left as it is, so a repeated "lost" report does not start the delay again.
    m_bMarkerLost = true;
}

// Puts the hints away and starts the delay afresh. m_bMarkerLost stays as it is, so if the board
// is still not in view the hints return after another full delay.
void GUIfunc::HideArClues() {
    m_fTimeWithoutMarker = 0;
    m_bHintsShown = false;
    HideHints();
}

void GUIfunc::HideHints() {
    // Hiding saves the hints as the last panel, so only hints that are on show are hidden:
    // otherwise every found event would put them on the stack and the next "back" would open them.
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    GUI_MainPanel* hints = panels ? panels->GetPanelByName("Hinweise") : nullptr;
    if (hints && hints->m_bState) HidePanel("Hinweise", true);
}

// ---------------------------------------------------------------- history mode

void GUIfunc::ToggleHistory(std::string _mode) {
    // The mode arrives as text, and only the exact word "false" is special: outside the mode it
    // opens the question panel, inside it ends the mode. Every other text, the empty one included,
    // starts the mode.
    const std::string side = CurrentSide();
    if (_mode == "false") {
        // Nothing is started at this point; the mode begins only with a further call that carries
        // another text.
        if (!m_bHistoryMode) {
            ShowPanel("InfoScreenQuestion", true, false);
            return;
        }
        // After a used special only the mode ends: the board view, the AR view and the menu drawer
        // stay as they are.
        if (m_bSpecialUsed) {
            TurnOffHistroyMode();
            return;
        }
        // The subpanel call flips the state, so it is made only when the subpanel is out; an
        // unconditional call would open the board view again if it was already closed.
        if (!SubpanelIn(side, "BackGround")) ToggleSubPanelOf(side, "BackGround");
        TurnOffHistroyMode();
        SetARCamera(false);
        CloseMenuDrawer();
        return;
    }
    // The reverse of the way out: BackGround goes out to uncover the board, and only if it is in
    // now.
    if (SubpanelIn(side, "BackGround")) ToggleSubPanelOf(side, "BackGround");
    if (Map* map = Map::instance()) map->ShowHideLandmarks(true);
    TurnOnHistoryMode();
    SetARCamera(true);
    // The board is what the players look at now: the menu that started the guide goes away.
    CloseMenuDrawer();
}

// Works on the side whose turn it is. The two menus have different subpanel names, and the check
// before the toggle matters because a toggle on a closed drawer would open it.
void GUIfunc::CloseMenuDrawer() {
    const bool detectives = DetectivesTurn();
    const char* side = detectives ? "Detective" : "Nyxor";
    const char* menu = detectives ? "MenuDetective" : "Menu";
    if (SubpanelIn(side, menu)) ToggleSubPanelOf(side, menu);
}

// Has to run after each change of m_bHistoryMode, since the buttons do not watch the flag
// themselves. Buttons that are not set are skipped, for either side.
void GUIfunc::ShowHistoryButtons() {
    // One of the two in the menu at a time: the guide's start outside the mode, its end in it.
    for (const auto& on : {m_Nyxor_HistoryOn, m_Detective_HistoryOn})
        if (on) on->SetActive(!m_bHistoryMode);
    for (const auto& off : {m_Nyxor_HistoryOff, m_Detective_HistoryOff})
        if (off) off->SetActive(m_bHistoryMode);
}

void GUIfunc::TurnOnHistoryMode() {
    // Hangs an icon on each landmark that has an instance, then raises the flag that HistoryUpdate
    // checks. It expects the mode to be off: the icons are added to the list without a look at
    // what is already there.
    Map* map = Map::instance();
    // Leaving here keeps m_bHistoryMode false, so the menu goes on offering the start of the mode.
    if (!map) {
        engine::Log::Error("TurnOnHistoryMode: the scene has no Map", this);
        return;
    }
    for (const auto& landmark : map->m_Landmarks) {
        // The icon needs an object to hang on; a landmark without an instance gets none and does
        // not stop the others.
        if (!landmark || !landmark->m_Instance) continue;
        engine::SceneObject* icon = engine::Instantiate(m_go_History_ARButtonIcon_Prefab, landmark->m_Instance.get());
        if (!icon) continue;
        // Position, rotation and scale are relative to the landmark, so the icon sits at its
        // origin and takes on its size and direction, whatever offset the template carries.
        icon->transform().localPosition(engine::Vector3::zero());
        icon->transform().localRotation(engine::Quaternion::identity());
        icon->transform().localScale(engine::Vector3::one());
        // This list is how TurnOffHistroyMode finds the icons again; one left out of it would stay
        // on the board after the mode ends.
        m_go_History_ARButtonIcon_List.push_back(icon);
    }
    m_bHistoryMode = true;
    ShowHistoryButtons();
    // The board taps count while the mode is on, from no landmark onwards.
    if (ClickBuilding* taps = BoardTaps()) taps->Activate();
    else engine::Log::Warning("TurnOnHistoryMode: the scene has no ClickBuilding; the tapped landmark is not recorded", this);
}

// Undoes TurnOnHistoryMode: the flag, the buttons, the tap recording and the icons. With the mode
// already off the list is empty and no icon is destroyed.
void GUIfunc::TurnOffHistroyMode() {
    m_bHistoryMode = false;
    ShowHistoryButtons();
    if (ClickBuilding* taps = BoardTaps()) taps->Deactivate();
    for (auto& icon : m_go_History_ARButtonIcon_List)
        if (icon) engine::Destroy(icon.get());
    // Emptied so that the list holds no destroyed icons and the next start of the mode begins with
    // none.
    m_go_History_ARButtonIcon_List.clear();
}

void GUIfunc::HistoryUpdate() {
    // Acts as soon as the finger goes down, unlike the location points in Update, which wait for
    // the release.
    if (!m_bHistoryMode || !engine::Input::GetButtonDown("Fire1")) return;
    // A tap on a panel or control is meant for it; a landmark beside the open side panel may be
    // tapped (the description panel stays open while one landmark after another is read).
    if (toolkit::EventSystem::TapsIgnoredNow() || toolkit::EventSystem::IsPointerOverUi()) return;
    // Only the front object counts here, so a landmark behind another model is not selected
    // through it.
    engine::SceneObject* hit = PointerHit();
    if (!hit) return;
    engine::Log::Debug("hit:" + hit->name(), this);
    // The ray may strike a child of the landmark, such as an icon hung on it by TurnOnHistoryMode,
    // so the search goes up through the parents as well.
    auto* landmark = hit->GetComponentInParent<Landmark_mono>(engine::Inactive::Include);
    if (!landmark || !landmark->m_Landmark) return;
    engine::Log::Debug("Selected: " + hit->name(), this);
    // Show takes no argument and reads the landmark from this field, so it has to be set before
    // the call.
    m_i_History_SelectedLandmark = landmark->m_Landmark->m_iLandmarkID;
    Show();
}

// Opens the info panel of the side whose turn it is and puts the description of
// m_i_History_SelectedLandmark into it. Each branch first clears away what else the panel may hold
// and leaves its label in target; the text is written last, so that none of the clearing can undo
// it.
void GUIfunc::Show() {
    toolkit::Label* target = nullptr;
    if (!DetectivesTurn()) {
        if (m_Nyxor_DragPanel) m_Nyxor_DragPanel->ResetPosition();
        ClearPositionButtons();
        SetSubpanel("Nyxor", "PanelRight", true);
        ClearInfoScreen();
        target = m_Label_NyxorInfoScreen.get();
    } else {
        SetUpNyxorInfo(false, false);
        SetKeypadActive(false);
        if (m_Detective_DragPanel) m_Detective_DragPanel->ResetPosition();
        SetSubpanel("Detective", "InfoPanel", true);
        target = m_Label_DetectiveInfo.get();
    }
    Map* map = Map::instance();
    Landmark* landmark = map ? map->GetLandMarkByID(m_i_History_SelectedLandmark) : nullptr;
    // The panel is already open at this point; with an unknown ID it stays open and no description
    // is written.
    if (!landmark) {
        engine::Log::Error("Show: no landmark with ID " + std::to_string(m_i_History_SelectedLandmark), this);
        return;
    }
    // The landmark's name becomes part of a text key: "St. Paul's" gives
    // "$_Building_Description_StPauls".
    if (target) target->text("$_Building_Description_" + BuildingKeyName(landmark->m_sLandmarkName));
}

std::string GUIfunc::BuildingKeyName(const std::string& landmarkName) {
    // Drops spaces, straight apostrophes and full stops and keeps every other character in its
    // case and order. Hyphens, accents and curly apostrophes therefore stay, and the text keys
    // have to contain them too.
    std::string out;
    for (char c : landmarkName)
        if (c != ' ' && c != '\'' && c != '.') out += c;
    return out;
}

// ---------------------------------------------------------------- quit

void GUIfunc::Quit() {
    // Ends the game from wherever it stands: dialogs first, then the game record, then the AR
    // view. After that the way parts: a game in progress reloads the "Main" scene, otherwise the
    // game data is set up anew in place and the start panel is shown.
    if (DialogSystem* dialogs = DialogSystem::instance()) {
        dialogs->ClearShownStorys();
        dialogs->SkipTutorial();
        dialogs->m_SkipTutorial = true;
    }
    GameData* game = GameData::instance();
    // Counted as a premature quit once, and no longer kept.
    if (game) game->AbandonGame();
    // Going through SetARCamera takes the ARDOT panel away together with the flag.
    if (GUIfunc* self = instance(); self && self->m_bARState) self->SetARCamera(false);
    if (m_bIngame) {
        // The loading panel has to be called up before the scene change is asked for, or there
        // would be nothing to show for the wait.
        ShowPanel("Loading", false, false);
        engine::SceneManager::LoadScene("Main");
        return;
    }
    // No scene is loaded on this path, so nothing else here would give the game data a fresh
    // start. Without GameData the start panel is still shown.
    if (game) game->InitGame(true);
    ShowPanel("Main", false, false);
}

// The bookkeeping part of Quit alone: the game is given up, but no panel, dialog or scene changes.
// Outside a running game it does nothing.
void GUIfunc::AbandonRunningGame() {
    GameData* game = GameData::instance();
    if (m_bIngame && game) game->AbandonGame();
}

// Changes only the state of the code entry; digits already held in m_tmpCode are not touched.
void GUIfunc::Clear() { m_State = CodeState::Set; }

// ---------------------------------------------------------------- drawer toggles

void GUIfunc::Toggle(const engine::Ref<UIToggleButton_SS>& button) {
    // The call without an argument reads the state and the one with an argument sets it. A button
    // that is not set is passed over.
    if (button) button->toggle(!button->toggle());
}

// These seven take no argument, and each is listed in Methods, so a drawer can be moved by method
// name alone.
void GUIfunc::PanelToggleRightNyxor() { Toggle(m_Nyxor_ToggleRight); }
void GUIfunc::PanelToggleTopNyxor() { Toggle(m_Nyxor_ToggleTop); }
void GUIfunc::PanelToggleMenuNyxor() { Toggle(m_Nyxor_ToggleMenu); }
void GUIfunc::PanelToggleMenuDetective() { Toggle(m_Detective_ToggleMenu); }
void GUIfunc::PanelToggleRightDetective() { Toggle(m_Detective_ToggleRight); }
void GUIfunc::PanelToggleLeftDetective() { Toggle(m_Detective_Toggleleft); }
void GUIfunc::PanelToggleTopDetective() { Toggle(m_Detective_ToggleTop); }

// ---------------------------------------------------------------- shared helpers

bool GUIfunc::DetectivesTurn() const {
    // Player 0 is the fugitive and every other number counts as the detectives. Without GameData
    // the answer is false, so CurrentSide then names "Nyxor".
    GameData* game = GameData::instance();
    return game && game->m_iCurrentPlayer != 0;
}

const char* GUIfunc::CurrentSide() const { return DetectivesTurn() ? "Detective" : "Nyxor"; }

// This helper and the ones below look up the panel manager on each call. Without one, the calls
// that change something do nothing and the questions answer false.
void GUIfunc::ShowPanel(const std::string& name, bool additional, bool saveCurrent) {
    if (GUI_PanelManager* panels = GUI_PanelManager::instance()) panels->ShowPanel(name, additional, saveCurrent);
}

bool GUIfunc::PanelShown(const std::string& name) {
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    GUI_MainPanel* panel = panels ? panels->GetPanelByName(name) : nullptr;
    return panel && panel->m_bState;
}

// With saveAsLast the hidden panel goes on the stack that "back" opens from, so it should be true
// only for a panel that was really on show; HideHints checks this first.
void GUIfunc::HidePanel(const std::string& name, bool saveAsLast) {
    if (GUI_PanelManager* panels = GUI_PanelManager::instance()) panels->HidePanel(name, saveAsLast);
}

void GUIfunc::SetSubpanel(const std::string& panel, const std::string& sub, bool in) {
    if (GUI_PanelManager* panels = GUI_PanelManager::instance()) panels->SetSubpanelState(panel, sub, in);
}

void GUIfunc::ToggleSubPanelOf(const std::string& panel, const std::string& sub) {
    if (GUI_PanelManager* panels = GUI_PanelManager::instance()) panels->ToggleSubPanel(panel, sub);
}

bool GUIfunc::SubpanelIn(const std::string& panel, const std::string& sub) {
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    // False can also mean that there is no panel manager. NextPlayer and ToggleAR read false for
    // BackGround as "the board view is open".
    return panels && panels->GetSubpanelToggleState(panel, sub);
}

void GUIfunc::PlayEffect(const std::string& sound) {
    if (SoundPlaya* player = SoundPlaya::instance()) player->PlayAudio(sound, false, SoundPlaya::SoundType::Sfx);
}

// Gives the object hit by a single ray, so whatever stands in front hides what is behind it.
// PointerLocationPoint passes through the models instead. Null means no camera, no hit or a hit
// without a transform.
engine::SceneObject* GUIfunc::PointerHit() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return nullptr;
    engine::Transform* t = hit.transform();
    return t ? t->gameObject() : nullptr;
}

// Builds one location button in the grid, wires it to a method of this object and records it.
// Without a grid the button gets no parent and no radio group; with an empty method name it is
// made but has no action.
engine::SceneObject* GUIfunc::MakePositionButton(toolkit::Grid* grid, const std::string& method, int32_t location) {
    engine::SceneObject* button = engine::Instantiate(m_goPositionButtonPrefab, grid ? grid->gameObject() : nullptr);
    if (!button) {
        engine::Log::Error("No position button template: set m_goPositionButtonPrefab", this);
        return nullptr;
    }
    // The button takes its size and direction from the grid, so nothing of the template's own
    // placement is left to shift it.
    button->transform().localScale(engine::Vector3::one());
    button->transform().localPosition(engine::Vector3::zero());
    button->transform().localRotation(engine::Quaternion::identity());
    auto* message = button->GetComponent<UIButtonMessage_tolvy>();
    if (message && !method.empty()) {
        // The button calls back by name: method should be spelled as in Methods, and the location
        // travels as text, so location 42 is sent as "42".
        message->target = gameObject();
        message->functionName = method;
        message->Message = std::to_string(location);
    }
    // Buttons of the same grid share it as their radio root, which makes them one group in which a
    // new choice replaces the old.
    if (auto* box = button->GetComponent<toolkit::Checkbox>(); box && grid) box->radioRoot = grid->gameObject();
    // The list is the screen's record of its location buttons, so one made elsewhere has to be
    // added by hand to be treated like these.
    m_PositionButtonInst.push_back(button);
    return button;
}

// Empty entries are skipped, so a list may have gaps. The objects themselves stay in the list
// either way.
void GUIfunc::SetActiveAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (o) o->SetActive(active);
}

// ---------------------------------------------------------------- fields and methods by name

void GUIfunc::Reflect(engine::Reflector& r) {
    // shell
    r("m_Nyxor_ToggleRight", m_Nyxor_ToggleRight);
    // The text is the name by which the field is found, and it repeats the member letter for
    // letter, odd spellings such as m_Detective_Toggleleft included. Whatever refers to a field by
    // name needs the same spelling, so a renamed member needs thought about both.
    r("m_Nyxor_HistoryOn", m_Nyxor_HistoryOn);
    r("m_Nyxor_HistoryOff", m_Nyxor_HistoryOff);
    r("m_Detective_HistoryOn", m_Detective_HistoryOn);
    r("m_Detective_HistoryOff", m_Detective_HistoryOff);
    r("m_Nyxor_ToggleMenu", m_Nyxor_ToggleMenu);
    r("m_Nyxor_ToggleTop", m_Nyxor_ToggleTop);
    r("m_Detective_ToggleRight", m_Detective_ToggleRight);
    r("m_Detective_ToggleMenu", m_Detective_ToggleMenu);
    r("m_Detective_Toggleleft", m_Detective_Toggleleft);
    r("m_Detective_ToggleTop", m_Detective_ToggleTop);
    r("m_UISprite_FoundMarker", m_UISprite_FoundMarker);
    r("m_bCheckClickedToWaypoints", m_bCheckClickedToWaypoints);
    r("m_bARState", m_bARState);
    r("m_fTimeWithoutMarker", m_fTimeWithoutMarker);
    r("m_go_History_ARButtonIcon_Prefab", m_go_History_ARButtonIcon_Prefab);
    r("m_go_History_ARButtonIcon_List", m_go_History_ARButtonIcon_List);
    r("m_bHistoryMode", m_bHistoryMode);
    r("m_i_History_SelectedLandmark", m_i_History_SelectedLandmark);
    r("m_bIngame", m_bIngame);
    r("m_goContinueButton", m_goContinueButton);
    r("m_Label_Continue", m_Label_Continue);
    r("m_Label_StoreTrouble", m_Label_StoreTrouble);
    // This one is static, shared by every instance, so it is offered through a getter and a setter
    // that need no object. Setting it through one instance changes it for all.
    r.Property("m_bTestcase", [] { return m_bTestcase; }, [](bool v) { m_bTestcase = v; });
    // credits
    r("m_t_Credits_Content", m_t_Credits_Content);
    r("m_uiPanel_Credits", m_uiPanel_Credits);
    r("m_v3_Credits_PosUP", m_v3_Credits_PosUP);
    r("m_v3_Credits_PosDown", m_v3_Credits_PosDown);
    r("m_f_Credits_Speed", m_f_Credits_Speed);
    r("m_bDisplayCredits", m_bDisplayCredits);
    // detectives' screen
    r("m_SS_NyxorMovement", m_SS_NyxorMovement);
    r("m_Label_NyxorMovement", m_Label_NyxorMovement);
    r("m_Label_DetectiveInfo", m_Label_DetectiveInfo);
    r("m_ImgButtons_Specials", m_ImgButtons_Specials);
    r("m_InfoButtonYesNo", m_InfoButtonYesNo);
    r("m_ChoosenSpecial", m_ChoosenSpecial);
    r("m_LastKnownLocation", m_LastKnownLocation);
    r("m_v3LocationButtonPos1", m_v3LocationButtonPos1);
    r("m_v3LocationButtonPos2", m_v3LocationButtonPos2);
    r("m_goNyxorInfo", m_goNyxorInfo);
    r("m_Label_Detctive_HeliCount", m_Label_Detctive_HeliCount);
    r("m_Label_Detctive_DoubleCount", m_Label_Detctive_DoubleCount);
    r("m_Label_Detctive_BlackCount", m_Label_Detctive_BlackCount);
    r("m_Label_Detctive_CheckpointCount", m_Label_Detctive_CheckpointCount);
    r("m_ImageButton_Done", m_ImageButton_Done);
    r("m_Detective_DragPanel", m_Detective_DragPanel);
    r("m_bShowNyxorCatch", m_bShowNyxorCatch);
    r("m_uiLabel_NumberField_Detective", m_uiLabel_NumberField_Detective);
    r("m_Grid_DetectiveInfoScreen", m_Grid_DetectiveInfoScreen);
    r("m_IB_GotHim", m_IB_GotHim);
    r("m_IB_Ortung", m_IB_Ortung);
    r("m_IB_Analyse", m_IB_Analyse);
    r("m_IB_OLDHM", m_IB_OLDHM);
    r("m_IB_Monument", m_IB_Monument);
    r("m_Label_Ortung", m_Label_Ortung);
    r("m_Label_Analyse", m_Label_Analyse);
    r("m_Label_OLDHM", m_Label_OLDHM);
    r("m_Label_Monument", m_Label_Monument);
    r("m_Label_SpecialsReason", m_Label_SpecialsReason);
    r("m_UISprite_TimeArrow_Analyse", m_UISprite_TimeArrow_Analyse);
    r("m_goCodeResetMarks", m_goCodeResetMarks);
    r("m_TimeIndicator", m_TimeIndicator);
    r("m_TimeIndicatorMove", m_TimeIndicatorMove);
    r("m_goNyxorCatchInputGrid", m_goNyxorCatchInputGrid);
    r("m_goDoppelzugOverLayPrefab", m_goDoppelzugOverLayPrefab);
    r("m_goDoppelzugOverLayPrefabONE", m_goDoppelzugOverLayPrefabONE);
    r("m_DoppelzugOverLays", m_DoppelzugOverLays);
    r("m_bSpecialUsed", m_bSpecialUsed);
    r("m_sLabel", m_sLabel);
    r("m_Detecive_StartLocations", m_Detecive_StartLocations);
    r("m_iFreeStartPoint", m_iFreeStartPoint);
    // game over
    r("m_Ani_GameOver_Paper", m_Ani_GameOver_Paper);
    r("m_Label_GameOver_HeadLine", m_Label_GameOver_HeadLine);
    r("m_Label_GameOver_Underline", m_Label_GameOver_Underline);
    r("m_Label_GameOver_LeftHead", m_Label_GameOver_LeftHead);
    r("m_Label_GameOver_LeftText", m_Label_GameOver_LeftText);
    r("m_Label_GameOver_MiddleHead", m_Label_GameOver_MiddleHead);
    r("m_Label_GameOver_MiddleText", m_Label_GameOver_MiddleText);
    r("m_Label_GameOver_RightHead", m_Label_GameOver_RightHead);
    r("m_Label_GameOver_RightText", m_Label_GameOver_RightText);
    r("m_Texture_GameOver_Picture", m_Texture_GameOver_Picture);
    r("m_Pic_Busted", m_Pic_Busted);
    r("m_Pic_Escaped", m_Pic_Escaped);
    r("m_Pic_Forfit", m_Pic_Forfit);
    r("m_GameOverState", m_GameOverState);
    // fugitive's screens
    r("m_CurrLocation", m_CurrLocation);
    r("m_Label_Clock", m_Label_Clock);
    r("m_Label_BlackTicket", m_Label_BlackTicket);
    r("m_Label_HeliCount", m_Label_HeliCount);
    r("m_Label_ClockNextShow", m_Label_ClockNextShow);
    r("m_Label_DoubleMove", m_Label_DoubleMove);
    r("m_Label_CheckPoints", m_Label_CheckPoints);
    r("m_InfoButtonYesNoNyxor", m_InfoButtonYesNoNyxor);
    r("m_Nyxor_DragPanel", m_Nyxor_DragPanel);
    r("m_IB_Taxi_Button", m_IB_Taxi_Button);
    r("m_IB_Bus_Button", m_IB_Bus_Button);
    r("m_IB_Subway_Button", m_IB_Subway_Button);
    r("m_IB_BlackTicket_Button", m_IB_BlackTicket_Button);
    r("m_IB_Heli_Button", m_IB_Heli_Button);
    r("m_IB_Double_Button", m_IB_Double_Button);
    r("m_IB_Surrender_Button", m_IB_Surrender_Button);
    r("m_Label_NyxorInfoScreen", m_Label_NyxorInfoScreen);
    r("m_Grid_NyxorInfoScreen", m_Grid_NyxorInfoScreen);
    r("m_Grid_NyxorInfoNewCheckPoints", m_Grid_NyxorInfoNewCheckPoints);
    r("m_NewTPFLYPrefab", m_NewTPFLYPrefab);
    r("m_ImageButtonEndTurn", m_ImageButtonEndTurn);
    r("m_goPositionButtonPrefab", m_goPositionButtonPrefab);
    r("m_PositionButtonInst", m_PositionButtonInst);
    r("m_YN_Question", m_YN_Question);
    r("m_uiLabel_CodeHeadLine", m_uiLabel_CodeHeadLine);
    r("m_uiLabel_NumberField", m_uiLabel_NumberField);
    r("m_ForgetCodeButton", m_ForgetCodeButton);
    r("m_State", m_State);
    r("m_iCodeDigits", m_iCodeDigits);
    r("m_iCurNumber", m_iCurNumber);
    // The pending code is a secret: dumps and copies see one mark per digit, and nothing sets it.
    r.Property("m_tmpCode", [this] {
        // Only the length gets out: three characters in m_tmpCode read as three kEmptyDigit marks.
        // The empty setter below means that a copy made by field name does not carry the code
        // over.
        std::string marks;
        for (size_t i = 0; i < m_tmpCode.size(); ++i) marks += kEmptyDigit;
        return marks;
    }, [](const std::string&) {});
    r("m_bForgotCode", m_bForgotCode);
    r("m_NyxorReachTP_BoniIconAnimation", m_NyxorReachTP_BoniIconAnimation);
    r("m_NyxorShowLabel", m_NyxorShowLabel);
    r("m_NyxorShow_LocationButton", m_NyxorShow_LocationButton);
    // options
    r("m_MusicSlider", m_MusicSlider);
    r("m_SfxSlider", m_SfxSlider);
    r("m_MusicSlider2", m_MusicSlider2);
    r("m_SfxSlider2", m_SfxSlider2);
    r("m_UICheckBox_NyxorArMove", m_UICheckBox_NyxorArMove);
    r("m_UICheckBox_NyxorArMove_INQUESTION", m_UICheckBox_NyxorArMove_INQUESTION);
    r("m_UICheckBox_NyxorArMove_OptionsInGame", m_UICheckBox_NyxorArMove_OptionsInGame);
    r("m_bSliderInit", m_bSliderInit);
    // statistics
    r("m_UILABEL_STATS_GamePlayes", m_UILABEL_STATS_GamePlayes);
    r("m_UILABEL_STATS_PreMatExit", m_UILABEL_STATS_PreMatExit);
    r("m_UILABEL_STATS_GamesCompleted", m_UILABEL_STATS_GamesCompleted);
    r("m_UILABEL_STATS_DetectiveWon", m_UILABEL_STATS_DetectiveWon);
    r("m_UILABEL_STATS_NYXORBusted", m_UILABEL_STATS_NYXORBusted);
    r("m_UILABEL_STATS_NYXORForFit", m_UILABEL_STATS_NYXORForFit);
    r("m_UILABEL_STATS_NYXORWon", m_UILABEL_STATS_NYXORWon);
    r("m_UILABEL_STATS_NYXORWon24", m_UILABEL_STATS_NYXORWon24);
    r("m_UILABEL_STATS_NYXORWonCheckPoint", m_UILABEL_STATS_NYXORWonCheckPoint);
    // tutorial slides
    r("m_iCurrentSlide", m_iCurrentSlide);
    r("m_BasicTutorialSlides", m_BasicTutorialSlides);
    r("m_LastButton", m_LastButton);
    r("m_NextButton", m_NextButton);
    r("m_AppTutorialSlides", m_AppTutorialSlides);
    r("m_LastButtonAppTutorial", m_LastButtonAppTutorial);
    r("m_NextButtonAppTutorial", m_NextButtonAppTutorial);
    // links
    r("m_sStoreUrl", m_sStoreUrl);
    r("m_sPrivacyUrlPrefix", m_sPrivacyUrlPrefix);
    r("m_sRulesPdfUrl", m_sRulesPdfUrl);
}

const engine::MethodTable* GUIfunc::Methods() const {
    using G = GUIfunc;
    // The table is built on the first call and then shared by all instances. A method missing from
    // it, such as CloseMenuDrawer or HideHints, cannot be called by name. The names keep the
    // spelling of the methods, as in "TurnOffHistroyMode", and callers have to match it.
    // JumpToBasicSlide is overloaded, so the cast is needed to pick the version that takes a
    // string; the plain name would be ambiguous.
    static const engine::MethodTable table = engine::MethodTable::For<G>()
        // fugitive's turn
        .Add("InitCode", &G::InitCode)
        .Add("EnterNumber", &G::EnterNumber)
        .Add("Okay", &G::Okay)
        .Add("Reset", &G::Reset)
        .Add("Cancel", &G::Cancel)
        .Add("ForgotCode", &G::ForgotCode)
        .Add("UpdateNyxorDisplay", &G::UpdateNyxorDisplay)
        .Add("SetMovementButtonStates", &G::SetMovementButtonStates)
        .Add("DisplayWayoptions", &G::DisplayWayoptions)
        .Add("ClickedWaypoint", &G::ClickedWaypoint)
        .Add("NyxorChooseNextLocation", &G::NyxorChooseNextLocation)
        .Add("ClearPositionButtons", &G::ClearPositionButtons)
        .Add("ClearInfoScreen", &G::ClearInfoScreen)
        .Add("SetInfoTextNyxor", &G::SetInfoTextNyxor)
        .Add("ShowInfoText", &G::ShowInfoText)
        .Add("SetYesNoButtonDisplayStateNyxor", &G::SetYesNoButtonDisplayStateNyxor)
        .Add("ChooseOptionNyxor", &G::ChooseOptionNyxor)
        .Add("NyxorSurrender", &G::NyxorSurrender)
        .Add("ShowNewTpInPanelRightOnStartScreen", &G::ShowNewTpInPanelRightOnStartScreen)
        .Add("NyxorReachedTP", &G::NyxorReachedTP)
        .Add("NyxorReachedTPAccept", &G::NyxorReachedTPAccept)
        .Add("InitNyxorShow", &G::InitNyxorShow)
        .Add("NyxorShowAccept", &G::NyxorShowAccept)
        // detectives' turn
        .Add("UpdateDetectiveDisplay", &G::UpdateDetectiveDisplay)
        .Add("SetSpezialCounts", &G::SetSpezialCounts)
        .Add("SetInfoTextDetecive", &G::SetInfoTextDetecive)
        .Add("ResetSpecialButtons", &G::ResetSpecialButtons)
        .Add("SetYesNoButtonDisplayStateDetective", &G::SetYesNoButtonDisplayStateDetective)
        .Add("TogglePanelRight", &G::TogglePanelRight)
        .Add("ShowNyxorInfo", &G::ShowNyxorInfo)
        .Add("ShowInfoPanel", &G::ShowInfoPanel)
        .Add("SetLabelWithPredefined", &G::SetLabelWithPredefined)
        .Add("ShowStartText", &G::ShowStartText)
        .Add("Special_Ortung", &G::Special_Ortung)
        .Add("Special_Analyse", &G::Special_Analyse)
        .Add("Special_OldHM", &G::Special_OldHM)
        .Add("Special_Sightseeing", &G::Special_Sightseeing)
        .Add("ChooseOption", &G::ChooseOption)
        .Add("SetSpecialsToUsed", &G::SetSpecialsToUsed)
        .Add("StartAnalyseFunctionality", &G::StartAnalyseFunctionality)
        .Add("DetectivePlacing", &G::DetectivePlacing)
        // capture and game over
        .Add("BustedNyxor", &G::BustedNyxor)
        .Add("DetectiveNumberButton", &G::DetectiveNumberButton)
        .Add("CancelDetective", &G::CancelDetective)
        .Add("BustedNyxorConfirm", &G::BustedNyxorConfirm)
        .Add("BustedNyxorPosChoose", &G::BustedNyxorPosChoose)
        .Add("BustedNyxorOLD", &G::BustedNyxorOLD)
        .Add("GameOverInit", &G::GameOverInit)
        .Add("SetupStats", &G::SetupStats)
        // hand-over and shell
        .Add("NextPlayer", &G::NextPlayer)
        .Add("SetARCamera", &G::SetARCamera)
        .Add("ToggleAR", &G::ToggleAR)
        .Add("FoundMarker", &G::FoundMarker)
        .Add("HideArClues", &G::HideArClues)
        .Add("ToggleHistory", &G::ToggleHistory)
        .Add("TurnOnHistoryMode", &G::TurnOnHistoryMode)
        .Add("TurnOffHistroyMode", &G::TurnOffHistroyMode)
        .Add("HistoryUpdate", &G::HistoryUpdate)
        .Add("Show", &G::Show)
        .Add("Quit", &G::Quit)
        .Add("AbandonRunningGame", &G::AbandonRunningGame)
        .Add("ContinueGame", &G::ContinueGame)
        .Add("Clear", &G::Clear)
        .Add("PanelToggleRightNyxor", &G::PanelToggleRightNyxor)
        .Add("PanelToggleTopNyxor", &G::PanelToggleTopNyxor)
        .Add("PanelToggleMenuNyxor", &G::PanelToggleMenuNyxor)
        .Add("PanelToggleMenuDetective", &G::PanelToggleMenuDetective)
        .Add("PanelToggleRightDetective", &G::PanelToggleRightDetective)
        .Add("PanelToggleLeftDetective", &G::PanelToggleLeftDetective)
        .Add("PanelToggleTopDetective", &G::PanelToggleTopDetective)
        // menus
        .Add("InitOptions", &G::InitOptions)
        .Add("OnCheckBoxNyxorArMove", &G::OnCheckBoxNyxorArMove)
        .Add("InitSoundSlider", &G::InitSoundSlider)
        .Add("OnSliderChange", &G::OnSliderChange)
        .Add("OnSliderChange2", &G::OnSliderChange2)
        .Add("SetPlayerCount", &G::SetPlayerCount)
        .Add("SwitchLanguage", &G::SwitchLanguage)
        .Add("MoreGames", &G::MoreGames)
        .Add("Impressum", &G::Impressum)
        .Add("OpenDownloadUrl", &G::OpenDownloadUrl)
        .Add("QuitApplication", &G::QuitApplication)
        .Add("StartBasicTutorial", &G::StartBasicTutorial)
        .Add("ShowNextBasicSlide", &G::ShowNextBasicSlide)
        .Add("ShowLastBasicSlide", &G::ShowLastBasicSlide)
        .Add("ShowBasicTutorialSlide", &G::ShowBasicTutorialSlide)
        .Add("JumpToBasicSlide", static_cast<void (G::*)(const std::string&)>(&G::JumpToBasicSlide))
        .Add("StartAppTutorial", &G::StartAppTutorial)
        .Add("ShowNextAppSlide", &G::ShowNextAppSlide)
        .Add("ShowLastAppSlide", &G::ShowLastAppSlide)
        .Add("ShowAppTutorialSlide", &G::ShowAppTutorialSlide)
        .Add("SetUpCredits", &G::SetUpCredits)
        .Add("TurnOffCredits", &G::TurnOffCredits)
        .Add("UpdateCredits", &G::UpdateCredits)
        .Add("InitTest", &G::InitTest)
        .Add("ExitTest", &G::ExitTest)
        // timeline
        .Add("SetUpNyxorMovement", &G::SetUpNyxorMovement)
        .Add("SetTimeIndicator", &G::SetTimeIndicator)
        .Add("SetStatusOfTimelineButtons", &G::SetStatusOfTimelineButtons)
        .Add("DisplayAnalyseTime", &G::DisplayAnalyseTime);
    // The pointer stays valid after the return because the table is static.
    return &table;
}
