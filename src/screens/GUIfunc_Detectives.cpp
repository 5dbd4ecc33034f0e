// The detectives' turn: their screen for a new hour, the info panel and the fugitive-info drawer,
// the four specials with their confirmation and consoles, and the start placing.
#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardView.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Random.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"
#include "specials/Analyse.h"
#include "specials/OldHarrowmere.h"
#include "specials/Ortung.h"
#include "specials/Sightseeing.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_MainPanel.h"
#include "ui/GUI_PanelManager.h"
#include "ui/UILabelTyper.h"

namespace {

// Seconds the drawers take to close before the info panel may come in.
constexpr float kDrawerCloseSeconds = 0.7f;
// Shorter than kDrawerCloseSeconds: when a special is pressed while the fugitive info is open,
// SetLabel writes the new text at 0.53 s, and the info panel that ShowInfoPanel delayed comes in
// at 0.7 s with the text already in place.
constexpr float kLabelAfterDrawerSeconds = 0.53f;

// Four lines, each closed by a line break, so whatever ChooseOption appends starts on the fifth
// line and has to bring its own prompt.
const char* const kConsoleLines =
    "$:> ... Analyzing ... in Progress \n"
    "$:> ... Triangulation ... please wait \n"
    "$:> 100 % Done \n"
    "$:>\n";

// A scene without a DialogSystem counts as tutorial off, so the game then runs by its normal
// rules.
bool TutorialOff() {
    DialogSystem* dialogs = DialogSystem::instance();
    return !dialogs || dialogs->m_SkipTutorial;
}

// Besides the logs, this writes the bool arguments for Invoke, which takes them as text.
const char* FlagText(bool on) { return on ? "true" : "false"; }

}  // namespace

// ---------------------------------------------------------------- a new turn

void GUIfunc::UpdateDetectiveDisplay() {
    // Puts the whole screen back to the start of a turn: leftovers of the last turn go first, then
    // the panels, counts and buttons are set from GameData, and the notices come last. Without
    // GameData nothing is touched; a missing Map or BoardView only skips its own steps.
    GameData* game = GameData::instance();
    Map* map = Map::instance();
    if (!game) {
        engine::Log::Error("UpdateDetectiveDisplay: the scene has no GameData", this);
        return;
    }
    // Each side's turn starts from the default view: a view turned or zoomed by one side does
    // not carry over to the other, nor to the next turn.
    if (BoardView* view = BoardView::instance()) view->ResetView();
    // Hours 0 and 1 use the second position, every hour from 2 on the first.
    if (m_LastKnownLocation)
        m_LastKnownLocation->transform().localPosition(game->m_fCurrClock < 2 ? m_v3LocationButtonPos2 : m_v3LocationButtonPos1);
    if (map) map->HideNyxor();
    SetARCamera(false);
    HidePanel("ARDOT", true);
    // Both are cleared before SetUpNyxorInfo below, because its reset runs ResetSpecialButtons,
    // which would still find last turn's special used and grey all the buttons.
    m_ChoosenSpecial = ChoosenSpecial::none;
    m_bSpecialUsed = false;
    TurnOffHistroyMode();

    for (auto& overlay : m_DoppelzugOverLays)
        if (overlay) engine::Destroy(overlay.get());
    // Emptied along with the destroyed overlays, so the next turn does not go over them again.
    m_DoppelzugOverLays.clear();

    SetKeypadActive(false);
    if (map && map->m_goLocationMarkerInstance) engine::Destroy(map->m_goLocationMarkerInstance.get());
    if (m_IB_GotHim) m_IB_GotHim->disabled(false);
    SetUpNyxorInfo(false, true);
    SetSubpanel("Detective", "Specials", true);
    SetSubpanel("Detective", "MenuDetective", false);
    SetSubpanel("Detective", "Detective_top", true);
    SetSubpanel("Detective", "BackGround", true);
    SetSubpanel("Detective", "InfoPanel", true);
    SetSpezialCounts();
    SetInfoTextDetecive("$_Detectiv_Greeting_InfoBox");

    const int32_t secondReveal = game->m_iNyxorShowClocks.size() > 1 ? game->m_iNyxorShowClocks[1] : 3;
    if (m_LastKnownLocation) {
        if (game->m_fCurrClock >= secondReveal) m_LastKnownLocation->Set(game->m_iLastKnownNyxorPos, false, false, false);
        else m_LastKnownLocation->Set(std::string("??"));
    }
    for (auto& arrow : m_UISprite_TimeArrow_Analyse)
        if (arrow) arrow->enabled(false);

    SetUpNyxorMovement();
    ResetSpecialButtons();
    SetYesNoButtonDisplayStateDetective(false);
    SetTimeIndicator();
    SetStatusOfTimelineButtons(false);
    if (map) map->MarkLocationPoint(-1);
    // A reset of his code is told once, on the detectives' first screen after it; the notice stays
    // until it is dismissed, also under the helicopter's.
    if (game->m_bCodeResetUntold) {
        // Lowered before the panel is shown, so a second run of this method does not tell it
        // again.
        game->m_bCodeResetUntold = false;
        ShowPanel("NyxorCodeWasReset", true, false);
    }
    if (game->m_NyxorNextChoosenTransportation == Transportation::Heli) ShowPanel("NyxorUsedHelicopter", true, false);
}

// Refreshes the figures about the fugitive and shows or hides their object. _reset also works out
// the specials' buttons anew. Opening it clears the info text and hides yes and no, which drops a
// special that was picked but not confirmed. The position buttons go in either case.
void GUIfunc::SetUpNyxorInfo(bool _bActive, bool _reset) {
    if (_reset) ResetSpecialButtons();
    if (_bActive) {
        SetYesNoButtonDisplayStateDetective(false);
        SetInfoTextDetecive("");
    }
    ClearPositionButtons();
    if (GameData* game = GameData::instance()) {
        if (m_Label_Detctive_HeliCount) m_Label_Detctive_HeliCount->text(std::to_string(game->m_iNyxorHeliCount));
        if (m_Label_Detctive_DoubleCount) m_Label_Detctive_DoubleCount->text(std::to_string(game->m_iMrDoubleMove));
        if (m_Label_Detctive_BlackCount) m_Label_Detctive_BlackCount->text(std::to_string(game->m_iNyxorBlackTicketCount));
        // Checkpoints still to reach out of two: with one reached the label shows 1.
        if (m_Label_Detctive_CheckpointCount)
            m_Label_Detctive_CheckpointCount->text(std::to_string(2 - game->GetReachedCheckpointCount()));
    }
    if (m_goNyxorInfo) m_goNyxorInfo->SetActive(_bActive);
}

void GUIfunc::SetSpezialCounts() {
    GameData* game = GameData::instance();
    if (!game) return;
    if (m_Label_Ortung) m_Label_Ortung->text(std::to_string(game->m_iDetective_OrtungCount));
    if (m_Label_Analyse) m_Label_Analyse->text(std::to_string(game->m_iDetective_AnalyseCount));
    if (m_Label_OLDHM) m_Label_OLDHM->text(std::to_string(game->m_iDetective_OldHMCount));
    if (m_Label_Monument) m_Label_Monument->text(std::to_string(game->m_iDetective_MonumentCount));
}

// The drag panel is reset before and after the change, so neither the old scroll offset nor the
// new text's length leaves the text scrolled away from its start.
void GUIfunc::SetInfoTextDetecive(std::string _sContent) {
    if (m_Detective_DragPanel) m_Detective_DragPanel->ResetPosition();
    if (m_Label_DetectiveInfo) m_Label_DetectiveInfo->text(_sContent);
    if (m_Detective_DragPanel) m_Detective_DragPanel->ResetPosition();
}

// ---------------------------------------------------------------- availability of the specials

void GUIfunc::ResetSpecialButtons() {
    // Works out reason and button states from GameData each time, so it can be called whenever a
    // pick, a count or the hour changes. Blocked greys every special; early greys all but the
    // Ortung button, which depends on its count alone.
    GameData* game = GameData::instance();
    if (!game) return;
    const int32_t hour = static_cast<int32_t>(game->m_fCurrClock);
    const bool early = hour == 0 || hour == 1;

    // Why the specials are greyed, said under them: the first reason that holds.
    const char* reason = "";
    bool blocked = false;
    // Only the last entry counts: a black ticket further back in the list no longer blocks the
    // specials.
    if (!game->m_LastNyxorTransportations.empty() && game->m_LastNyxorTransportations.back() == Transportation::BlackTicket) {
        ShowPanel("AttentionBlackTicketUsed", true, false);
        blocked = true;
        reason = "$_Specials_Reason_BlackTicket";
    }
    // Both parts are needed: a special that is merely picked, with its question still open, must
    // not grey the buttons.
    if (m_ChoosenSpecial != ChoosenSpecial::none && m_bSpecialUsed) {
        engine::Log::Debug("special is choosen", this);
        blocked = true;
        reason = "$_Specials_Reason_Used";
    }
    const auto& reveals = game->m_iNyxorShowClocks;
    // Hour 0 is left out even if the list holds it. At a later reveal hour the specials are
    // blocked, but the reason is written only if neither check above has set one.
    if (hour != 0 && std::find(reveals.begin(), reveals.end(), hour) != reveals.end()) {
        if (!blocked) reason = "$_Specials_Reason_Reveal";
        blocked = true;
    }
    // Early does not set blocked, so the code below still reaches the separate checks and the
    // Ortung button can stay usable in hours 0 and 1.
    if (!blocked && early) reason = "$_Specials_Reason_Early";
    if (m_Label_SpecialsReason) {
        m_Label_SpecialsReason->text(reason);
        // the reason's object (with its strip) is on show only while there is one
        m_Label_SpecialsReason->gameObject()->SetActive(*reason != '\0');
    }

    // The pressed marks go before the early return below, so a blocked screen shows no special as
    // pressed.
    for (auto& button : m_ImgButtons_Specials)
        if (button) button->isactive(false);
    if (blocked) {
        for (auto& button : m_ImgButtons_Specials)
            if (button) button->SetDisabledState(true);
        return;
    }
    SetDisabled(m_IB_Monument, early || game->m_iDetective_MonumentCount < 1);
    SetDisabled(m_IB_Analyse, early || game->m_iDetective_AnalyseCount < 1);
    SetDisabled(m_IB_OLDHM, early || game->m_iDetective_OldHMCount < 1);
    SetDisabled(m_IB_Ortung, game->m_iDetective_OrtungCount < 1);
}

// Hiding the question also withdraws a pick that was not carried out. With m_bSpecialUsed set the
// pick stays, which ChooseOption relies on. The pick is dropped before ResetSpecialButtons, so the
// buttons are worked out without it.
void GUIfunc::SetYesNoButtonDisplayStateDetective(bool _Show) {
    SetActiveAll(m_InfoButtonYesNo, _Show);
    if (!_Show && !m_bSpecialUsed && m_ChoosenSpecial != ChoosenSpecial::none) {
        m_ChoosenSpecial = ChoosenSpecial::none;
        ResetSpecialButtons();
    }
}

// ---------------------------------------------------------------- info panel and drawers

bool GUIfunc::KeypadActive() const { return m_goNyxorCatchInputGrid && m_goNyxorCatchInputGrid->activeSelf(); }

void GUIfunc::SetKeypadActive(bool active) {
    if (m_goNyxorCatchInputGrid) m_goNyxorCatchInputGrid->SetActive(active);
}

// One button serves both drawers: with the fugitive info open it closes that and restores the
// greeting, otherwise it moves the info panel in or out.
void GUIfunc::TogglePanelRight() {
    if (SubpanelIn("Detective", "NyxorInfo")) {
        // Called while the drawer still counts as open, since SetLabel looks at that to decide on
        // its delay; after the toggle the text could change in full view.
        SetLabel("$_Detectiv_Greeting_InfoBox", true);
        ToggleSubPanelOf("Detective", "NyxorInfo");
        SetDisabled(m_ImageButton_Done, false);
        return;
    }
    DialogSystem* dialogs = DialogSystem::instance();
    if (TutorialOff() || (dialogs && dialogs->m_CurrentStory.m_StoryID == -1)) {
        // The state is read before the toggle below. With the keypad active and the panel in, the
        // panel is about to leave, so Done is enabled; with the keypad active and the panel out,
        // it is about to come in, so Done is disabled. Without the keypad Done is enabled.
        if (SubpanelIn("Detective", "InfoPanel") && KeypadActive()) SetDisabled(m_ImageButton_Done, false);
        else SetDisabled(m_ImageButton_Done, KeypadActive());
    }
    ToggleSubPanelOf("Detective", "InfoPanel");
}

// Works as a switch: an open drawer closes, a closed one opens. If the info panel is in the way,
// that is closed first and this method calls itself again after the delay, by then taking the last
// branch.
void GUIfunc::ShowNyxorInfo() {
    engine::Log::Debug(std::string("ShowNyxorInfo NyxorInfo ") + FlagText(SubpanelIn("Detective", "NyxorInfo")) +
                           " InfoPanel " + FlagText(SubpanelIn("Detective", "InfoPanel")),
                       this);
    if (SubpanelIn("Detective", "NyxorInfo")) {
        SetSubpanel("Detective", "NyxorInfo", false);
    } else if (SubpanelIn("Detective", "InfoPanel")) {
        SetSubpanel("Detective", "InfoPanel", false);
        Invoke("ShowNyxorInfo", kDrawerCloseSeconds);
        SetDisabled(m_ImageButton_Done, false);
        // Leaves before PanelToggleRightDetective, which is due only once the drawer itself has
        // moved; the delayed call gets there.
        return;
    } else {
        SetSubpanel("Detective", "NyxorInfo", true);
        SetUpNyxorInfo(true, false);
        SetKeypadActive(false);
        SetDisabled(m_ImageButton_Done, false);
    }
    PanelToggleRightDetective();
}

// Brings the info panel in, after the fugitive info has left if that is open. The keypad is
// switched off first on every path and comes back only through m_bShowNyxorCatch.
void GUIfunc::ShowInfoPanel(bool reset) {
    SetDisabled(m_ImageButton_Done, false);
    SetKeypadActive(false);
    engine::Log::Debug(std::string("ShowInfoPanel NyxorInfo ") + FlagText(SubpanelIn("Detective", "NyxorInfo")) +
                           " InfoPanel " + FlagText(SubpanelIn("Detective", "InfoPanel")),
                       this);
    // Already in: only the keypad and Done have changed, and reset has no effect.
    if (SubpanelIn("Detective", "InfoPanel")) return;
    if (SubpanelIn("Detective", "NyxorInfo")) {
        SetSubpanel("Detective", "NyxorInfo", false);
        // The request is repeated once the other drawer has closed, with reset carried along as
        // "true" or "false".
        Invoke("ShowInfoPanel", kDrawerCloseSeconds, FlagText(reset));
        return;
    }
    // Good for one opening: the flag is used up here, so the next ShowInfoPanel comes without the
    // keypad unless it is set again.
    if (m_bShowNyxorCatch) {
        m_bShowNyxorCatch = false;
        SetKeypadActive(true);
    }
    SetSubpanel("Detective", "InfoPanel", true);
    SetUpNyxorInfo(false, reset);
}

// The text waits in m_sLabel instead of travelling with the delayed call, so if two labels are set
// within the delay, both calls write the later one.
void GUIfunc::SetLabel(std::string _sLabel, bool _reset) {
    m_sLabel = std::move(_sLabel);
    if (SubpanelIn("Detective", "NyxorInfo")) Invoke("SetLabelWithPredefined", kLabelAfterDrawerSeconds, FlagText(_reset));
    else SetLabelWithPredefined(_reset);
}

// The set-up comes before the text, so the position buttons of an earlier display are gone when
// the new text appears.
void GUIfunc::SetLabelWithPredefined(bool _reset) {
    SetUpNyxorInfo(false, _reset);
    if (m_Label_DetectiveInfo) m_Label_DetectiveInfo->text(m_sLabel);
}

void GUIfunc::ShowStartText() {
    SetInfoTextDetecive("$_Detectiv_Greeting_InfoBox");
    SetUpNyxorInfo(false, false);
}

// ---------------------------------------------------------------- the four specials

void GUIfunc::Special_Ortung() {
    ClearPositionButtons();
    SetLabel("$_Special_Ortung_Description", true);
    ShowInfoPanel(true);
    SetYesNoButtonDisplayStateDetective(SubpanelIn("Detective", "InfoPanel"));
    // Stored last: the call above may hide the question, and hiding it drops whatever pick is held
    // at that moment.
    m_ChoosenSpecial = ChoosenSpecial::ortung;
}

void GUIfunc::Special_Analyse() {
    ClearPositionButtons();
    // Only a question so far: the count goes down and the effect starts in ChooseOption, after a
    // yes. The same holds for the other specials.
    SetYesNoButtonDisplayStateDetective(true);
    SetLabel("$_Special_Analyse_Description", true);
    ShowInfoPanel(true);
    m_ChoosenSpecial = ChoosenSpecial::analyse;
}

void GUIfunc::Special_OldHM() {
    engine::Log::Debug("Special_OldHM", this);
    ClearPositionButtons();
    SetYesNoButtonDisplayStateDetective(true);
    SetLabel("$_Special_OldHM_Description", true);
    ShowInfoPanel(true);
    m_ChoosenSpecial = ChoosenSpecial::oldwendle;
}

void GUIfunc::Special_Sightseeing() {
    ClearPositionButtons();
    SetYesNoButtonDisplayStateDetective(true);
    SetLabel("$_Special_Monument_Description", true);
    ShowInfoPanel(true);
    m_ChoosenSpecial = ChoosenSpecial::monument;
}

void GUIfunc::CloseDetectiveSub(const std::string& sub) { SetSubpanel("Detective", sub, false); }

// Opens the console panel and types the text there. With analyseFollows the typer gets a callback
// that goes on to StartAnalyseFunctionality; otherwise the callback is empty and the accept
// button, if asked for, ends the display.
void GUIfunc::TypeOnConsole(const std::string& text, bool showAccept, bool analyseFollows) {
    engine::SceneObject* console = nullptr;
    if (GUI_PanelManager* panels = GUI_PanelManager::instance()) console = panels->ShowPanel("Calculation", true, false);
    UILabelTyper* typer = console ? console->GetComponent<UILabelTyper>() : nullptr;
    if (!typer) {
        engine::Log::Error("The panel \"Calculation\" has no UILabelTyper on its first sub-panel", this);
        return;
    }
    // The callback runs later, when this screen may be gone, so it holds a Ref and tests it before
    // the call.
    engine::Ref<GUIfunc> self(this);
    std::function<void()> done;
    if (analyseFollows)
        done = [self] {
            if (self) self->StartAnalyseFunctionality();
        };
    typer->TypeAndDo(text, showAccept, done);
}

// Answers the question of a picked special. Text that is no bool is ignored and leaves the
// question open. A no puts the greeting and buttons back without a cost; a yes takes one from the
// special's count and starts it. The counts are not tested here: ResetSpecialButtons greys a
// special whose count is below 1.
void GUIfunc::ChooseOption(std::string _sYes) {
    engine::Log::Debug("In CHOOSEOPTION", this);
    bool yes = false;
    if (!engine::ParseArgument(_sYes, yes)) return;
    GameData* game = GameData::instance();
    Map* map = Map::instance();
    if (!yes) {
        m_bSpecialUsed = false;
        // Dropped before the buttons are reset, so they are offered again as if nothing had been
        // pressed.
        m_ChoosenSpecial = ChoosenSpecial::none;
        SetInfoTextDetecive("$_Detectiv_Greeting_InfoBox");
        SetYesNoButtonDisplayStateDetective(false);
        ResetSpecialButtons();
        return;
    }
    if (!game) return;
    switch (m_ChoosenSpecial) {
        case ChoosenSpecial::analyse:
            PlayEffect("Analyse");
            --game->m_iDetective_AnalyseCount;
            if (map) map->ShowHideLandmarks(false);
            CloseDetectiveSub("InfoPanel");
            CloseDetectiveSub("Specials");
            // Calculated before the typing starts, because the end of the typing leads to
            // DistplayLastRound. It works from the last known location and the tickets since then,
            // not from where the fugitive stands now.
            if (Analyse* analyse = Analyse::instance())
                analyse->Calculate(game->m_iLastKnownNyxorPos, game->m_NyxorTransportationsSinceLastShow());
            TypeOnConsole(std::string(kConsoleLines) + "$:>... ... ...", false, true);
            // The arrows stay on until UpdateDetectiveDisplay switches them off at the next turn.
            for (auto& arrow : m_UISprite_TimeArrow_Analyse)
                if (arrow) arrow->enabled(true);
            break;
        case ChoosenSpecial::monument:
            PlayEffect("Monument");
            engine::Log::Debug("In in Monument", this);
            --game->m_iDetective_MonumentCount;
            CloseDetectiveSub("InfoPanel");
            CloseDetectiveSub("BackGround");
            CloseDetectiveSub("Specials");
            if (Sightseeing* sightseeing = Sightseeing::instance()) {
                // The answer stands on a card over the landmark and stays in the info text, to be
                // read again once the card has gone.
                sightseeing->m_OnAnswer = [this](const std::string& answer) { SetInfoTextDetecive(answer); };
                sightseeing->StartSighseeing();
            }
            ToggleAR();
            break;
        case ChoosenSpecial::oldwendle: {
            PlayEffect("OldWendle");
            engine::Log::Debug("In oldwendle", this);
            --game->m_iDetective_OldHMCount;
            OldHarrowmere* oldHM = OldHarrowmere::instance();
            // Measured from the fugitive's current location, not the last known one. Without an
            // OldHarrowmere in the scene the result is kNoCheckpoint.
            const int32_t distance = oldHM ? oldHM->Calculate(game->m_iCurrentNyxorPos()) : OldHarrowmere::kNoCheckpoint;
            CloseDetectiveSub("Specials");
            CloseDetectiveSub("InfoPanel");
            const std::string key = "$_Sepcial_OLDHM_OUT//" + std::to_string(distance) + ";";
            // Translated here, because the key is about to be joined to the console lines and
            // would no longer stand alone as a key. Without a Map the key itself is typed.
            const std::string result = map ? map->LocaThis(key) : key;
            // The result follows the prompt on the fifth line.
            TypeOnConsole(std::string(kConsoleLines) + "$:>" + result, true, false);
            break;
        }
        case ChoosenSpecial::ortung:
            CloseDetectiveSub("Specials");
            PlayEffect("Ortung");
            --game->m_iDetective_OrtungCount;
            if (map) map->ShowHideLandmarks(false);
            CloseDetectiveSub("InfoPanel");
            CloseDetectiveSub("BackGround");
            if (Ortung* ortung = Ortung::instance()) ortung->Calculate(game->m_iCurrentNyxorPos());
            ToggleAR();
            break;
        case ChoosenSpecial::none: break;
    }
    if (m_ChoosenSpecial != ChoosenSpecial::none) {
        // Marked used before the buttons hide, so that hiding them keeps the pick: with the pick
        // dropped, the next ResetSpecialButtons would offer a second special in the same turn.
        m_bSpecialUsed = true;
        SetYesNoButtonDisplayStateDetective(false);
        SetSpecialsToUsed();
    }
    // After the switch, so the labels show the count already lowered.
    SetSpezialCounts();
}

// Records the use in GameData as well as greying the buttons, so the round's record does not
// depend on this screen.
void GUIfunc::SetSpecialsToUsed() {
    if (GameData* game = GameData::instance()) game->m_bDetectiveUsedSpecialThisRound = true;
    for (auto& button : m_ImgButtons_Specials)
        if (button) button->SetDisabledState(true);
}

// Second half of the analysis, run when the console has finished typing: the console makes way for
// the board, and only then is the result that ChooseOption had calculated put on display.
void GUIfunc::StartAnalyseFunctionality() {
    CloseDetectiveSub("BackGround");
    HidePanel("Calculation", false);
    ToggleAR();
    SetStatusOfTimelineButtons(true);
    if (Analyse* analyse = Analyse::instance()) analyse->DistplayLastRound();
}

// ---------------------------------------------------------------- start placing

void GUIfunc::DetectivePlacing() {
    if (!TutorialOff()) {
        // The practice game uses the same places every time. A slot past the fifth would get -1,
        // like the fifth itself.
        const int32_t fixed[] = {91, 103, 50, 138, -1};
        for (size_t i = 0; i < m_Detecive_StartLocations.size(); ++i)
            if (m_Detecive_StartLocations[i]) m_Detecive_StartLocations[i]->Set(i < 5 ? fixed[i] : -1, false, false, false);
        return;
    }
    // Drawn once per game: opening the screen again must not move the figures already placed.
    if (m_DrawnStartLocations.size() != m_Detecive_StartLocations.size()) {
        m_DrawnStartLocations.clear();
        // The first slot refills the pool and the others draw from what is left, so two figures do
        // not get the same start. With five slots and a pool of 18, the second draws from 17 and
        // the fifth from 14.
        for (size_t i = 0; i < m_Detecive_StartLocations.size(); ++i) m_DrawnStartLocations.push_back(GetDetectivePlaces(i == 0));
    }
    for (size_t i = 0; i < m_Detecive_StartLocations.size(); ++i)
        if (m_Detecive_StartLocations[i]) m_Detecive_StartLocations[i]->Set(m_DrawnStartLocations[i], false, false, false);
}

// To be called for a new game: the emptied list no longer matches the number of slots, so the next
// DetectivePlacing draws again.
void GUIfunc::ForgetDetectiveStartLocations() { m_DrawnStartLocations.clear(); }

// Draws one start location and takes it out of the pool. _bNew rebuilds the pool from the board's
// marked waypoints first; without it the draws go on from the same pool. Returns -1 when nothing
// is left.
int32_t GUIfunc::GetDetectivePlaces(bool _bNew) {
    if (_bNew) {
        m_iFreeStartPoint.clear();
        if (Map* map = Map::instance())
            for (const auto& waypoint : map->m_Waypoints)
                if (waypoint && waypoint->m_bDetectiveStart) m_iFreeStartPoint.push_back(waypoint->m_iWaypointID);
    }
    if (m_iFreeStartPoint.empty()) {
        engine::Log::Error("GetDetectivePlaces: no detective start location left; mark more on the board", this);
        return -1;
    }
    // Over the whole pool: every free start location can be drawn, the last one included.
    const int index = engine::Random::Range(0, static_cast<int>(m_iFreeStartPoint.size()));
    const int32_t location = m_iFreeStartPoint[index];
    // Taken out by position once its value has been copied; left in, it could be drawn for a
    // second detective.
    m_iFreeStartPoint.erase(m_iFreeStartPoint.begin() + index);
    return location;
}
