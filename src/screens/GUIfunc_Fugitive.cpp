// The fugitive's turn: the code pad, his main screen, the ticket buttons, the move options by list
// and by tap, the double-move and surrender questions, the new checkpoints' fly-in, and the reveal
// and checkpoint screens.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "audio/SoundPlaya.h"
#include "board/BoardView.h"
#include "board/Landmark.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "rules/GameData.h"
#include "rules/NyxorCheckPoints.h"
#include "rules/WayCalc.h"
#include "screens/GUIfunc.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_MainPanel.h"
#include "ui/GUI_PanelManager.h"
#include "ui/NewTP.h"

namespace {

// The game is played in hours 0 to 23; GameData ends it past the last.
constexpr int32_t kLastHourOfGame = 23;
// An em dash, written as an escape so that it does not depend on how the source file is encoded.
constexpr const char* kNoAppearance = "\u2014";

// Without a DialogSystem there is no tutorial, so callers can use the answer without a null check
// of their own.
bool TutorialOn() {
    DialogSystem* dialogs = DialogSystem::instance();
    return dialogs && !dialogs->m_SkipTutorial;
}

// A whole decimal number with nothing else around it.
bool ParseLocation(const std::string& text, int32_t& out) {
    // Parsed into a local first, so out keeps its old value when the text is no number.
    int value = 0;
    if (!engine::ParseArgument(text, value)) return false;
    out = value;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- code pad

void GUIfunc::InitCode() {
    // Makes the pad ready for the present m_State: no digits, the headline that belongs to the
    // state, and the button for a forgotten code only where it applies. Callers therefore set
    // m_State and m_bForgotCode before they come here.
    GameData* game = GameData::instance();
    DialogSystem* dialogs = DialogSystem::instance();
    // Shown once, in hour 0 of a practice game; the flag is set before the panel opens.
    if (dialogs && !dialogs->m_SkipTutorial && game && game->m_fCurrClock == 0 && !dialogs->m_bTUTFIRSTPASSW_shown) {
        dialogs->m_bTUTFIRSTPASSW_shown = true;
        ShowPanel("TUTFIRSTPASSW", true, false);
    }
    m_iCurNumber = 0;
    m_TypedDigits.clear();
    ShowDigitMarks();
    ShowCodeHeadline();
    if (m_ForgetCodeButton) m_ForgetCodeButton->SetActive(m_State == CodeState::Login && m_bForgotCode);
}

// The wait holds up logins only. Setting or repeating a code is not delayed, even while seconds
// are still left in GameData.
bool GUIfunc::CodeWaiting() const {
    GameData* game = GameData::instance();
    return m_State == CodeState::Login && game && game->m_iCodeWaitSeconds > 0;
}

// The wait comes before the state's own text, so as long as it runs each call here shows the time
// left.
void GUIfunc::ShowCodeHeadline() {
    if (!m_uiLabel_CodeHeadLine) return;
    if (CodeWaiting()) {
        // Minutes and seconds: the same figures in every language.
        const int32_t left = GameData::instance()->m_iCodeWaitSeconds;
        // 125 seconds give 2 and 5, shown as 2:05: the seconds get a leading zero, the minutes do
        // not.
        const std::string seconds = std::to_string(left % 60);
        const std::string shown = std::to_string(left / 60) + ":" + (seconds.size() < 2 ? "0" : "") + seconds;
        m_uiLabel_CodeHeadLine->text("$_Nyxor_CodeWait//" + shown + ";");
        return;
    }
    switch (m_State) {
        case CodeState::Set: m_uiLabel_CodeHeadLine->text("$_Nyxor_SetCode"); break;
        case CodeState::Repeat: m_uiLabel_CodeHeadLine->text("$_Nyxor_RepeatCode"); break;
        case CodeState::Login: m_uiLabel_CodeHeadLine->text("$_Nyxor_Login"); break;
    }
}

// Turns frame times into whole seconds and keeps the rest for the next call. With 5 seconds to
// wait and 2.5 elapsed, the loop takes off two, leaves 3 to wait and carries 0.5 over.
void GUIfunc::CountCodeWaitDown() {
    GameData* game = GameData::instance();
    if (!game || game->m_iCodeWaitSeconds <= 0) {
        m_fCodeWaitElapsed = 0;
        return;
    }
    m_fCodeWaitElapsed += engine::Time::deltaTime();
    bool ticked = false;
    while (m_fCodeWaitElapsed >= 1 && game->m_iCodeWaitSeconds > 0) {
        m_fCodeWaitElapsed -= 1;
        --game->m_iCodeWaitSeconds;
        ticked = true;
    }
    // At the end the rest is dropped, so a later wait starts with a full second. Until then the
    // frame loop is asked to wake in time for the next figure: with 0.5 carried over, within 0.5
    // s.
    if (game->m_iCodeWaitSeconds <= 0) m_fCodeWaitElapsed = 0;
    else engine::FrameLoop::WakeWithin(1 - m_fCodeWaitElapsed);  // the countdown's next figure
    // Written only when the figure changed. On the tick that reaches 0 CodeWaiting is false, so
    // the login text comes back by itself.
    if (ticked) ShowCodeHeadline();
}

// Takes one digit, unless a wait is running or the code is already full; further digits are
// ignored and do not replace earlier ones.
void GUIfunc::EnterNumber(std::string _sNumber) {
    // No try before the wait after wrong codes is over; the headline counts it down.
    if (CodeWaiting()) return;
    // Counted from the pad's own digits: the capture keypad shares m_iCurNumber.
    if (static_cast<int32_t>(m_TypedDigits.size()) >= m_iCodeDigits) return;
    m_TypedDigits.push_back(std::move(_sNumber));
    m_iCurNumber = static_cast<int32_t>(m_TypedDigits.size());
    ShowDigitMarks();
    // At login the last digit submits the code by itself. While a code is being set or repeated,
    // Okay has to be called separately, so a slip can still be cancelled.
    if (m_State == CodeState::Login) Okay();
}

// Submits the typed code and moves the pad on: Set keeps it and asks for it again, Repeat stores
// it if both agree and otherwise goes back to Set, Login compares it with the stored one.
void GUIfunc::Okay() {
    if (CodeWaiting()) return;
    if (static_cast<int32_t>(m_TypedDigits.size()) < m_iCodeDigits) {
        // Said on the pad's headline: OK before the code is whole does nothing else.
        if (m_uiLabel_CodeHeadLine) m_uiLabel_CodeHeadLine->text("$_Nyxor_CodeIncomplete");
        return;
    }
    GameData* game = GameData::instance();
    const std::string code = TypedCode();
    // Remembered for the end of the method, because Reset writes the headline of the state and
    // would wipe a message set earlier.
    bool codesDiffer = false;
    switch (m_State) {
        case CodeState::Set:
            m_tmpCode = code;
            m_State = CodeState::Repeat;
            break;
        case CodeState::Repeat:
            if (code == m_tmpCode) {
                if (game) (void)game->SetNyxorCode(code);
                // The first entry is needed only for the comparison, so it is cleared whether the
                // codes agree or not.
                m_tmpCode.clear();
                PlayEffect("Nyxor_LoginSuc");
                // From now on the pad asks for the code instead of setting one.
                m_State = CodeState::Login;
                ShowNyxorScreenAfterLogin(true);
                if (SoundPlaya* player = SoundPlaya::instance()) player->FadeOutMusik(1, 0);
            } else {
                m_tmpCode.clear();
                m_State = CodeState::Set;
                codesDiffer = true;
            }
            break;
        case CodeState::Login:
            // Without GameData there is nothing to compare with, and the login counts as wrong.
            if (game && game->NyxorCodeMatches(code)) {
                game->RecordRightCode();
                PlayEffect("Nyxor_LoginSuc");
                ShowNyxorScreenAfterLogin(false);
                m_bForgotCode = false;
            } else {
                engine::Log::Debug("Code Wrong", this);
                if (game) game->RecordWrongCode();
                // A wait that begins with this wrong code starts at a full second, not with a
                // fraction left from before.
                m_fCodeWaitElapsed = 0;
                // Set before the Reset below, whose InitCode reads it to offer the button for a
                // forgotten code.
                m_bForgotCode = true;
            }
            break;
    }
    // Runs after every result, so the digits do not stay on the pad for whoever opens it next.
    Reset();
    // The pad starts over at setting the code; its headline says why.
    if (codesDiffer && m_uiLabel_CodeHeadLine) m_uiLabel_CodeHeadLine->text("$_Nyxor_CodesDiffer");
}

void GUIfunc::Reset() {
    InitCode();
    m_iCurNumber = 0;
    m_TypedDigits.clear();
    ShowDigitMarks();
}

void GUIfunc::Cancel() { Reset(); }

void GUIfunc::ForgotCode() {
    // Offered after a failed login only: anything else would let the pad be reset unasked.
    if (m_State != CodeState::Login || !m_bForgotCode) {
        engine::Log::Warning("ForgotCode: the code can be reset only after a failed login", this);
        return;
    }
    // Recorded in GameData, which outlasts the pad's own state.
    if (GameData* game = GameData::instance()) game->RecordCodeReset();
    m_fCodeWaitElapsed = 0;
    // Changed before InitCode, which then shows the headline for setting a code. Outside Login the
    // wait no longer holds up the pad either.
    m_State = CodeState::Set;
    m_iCurNumber = 0;
    m_TypedDigits.clear();
    // A first entry left over from an earlier attempt must not be compared with the new code.
    m_tmpCode.clear();
    ShowDigitMarks();
    m_bForgotCode = false;
    InitCode();
}

// Joins the digits in the order typed. They stay text throughout, so a leading zero is kept: 0, 4,
// 2 gives "042".
std::string GUIfunc::TypedCode() const {
    std::string code;
    for (const auto& digit : m_TypedDigits) code += digit;
    return code;
}

// Shows only how many digits are in, not which: with two typed, the first two fields get the
// hidden mark and the rest the empty one.
void GUIfunc::ShowDigitMarks() {
    for (size_t i = 0; i < m_uiLabel_NumberField.size(); ++i)
        if (m_uiLabel_NumberField[i]) m_uiLabel_NumberField[i]->text(i < m_TypedDigits.size() ? kHiddenDigit : kEmptyDigit);
}

// Up to hour 2 the fugitive gets the secret panel first, or its reminder if he has just set his
// code in the practice game; after that he goes straight to his main screen.
void GUIfunc::ShowNyxorScreenAfterLogin(bool justSet) {
    GameData* game = GameData::instance();
    if (game && game->m_fCurrClock > 2) ShowPanel("Nyxor", false, false);
    else if (justSet && TutorialOn()) ShowPanel("NyxorSecretReminder", false, false);
    else ShowPanel("NyxorSecret", false, false);
}

// ---------------------------------------------------------------- main screen

std::string GUIfunc::ClockText(double hours) {
    // Rounds to the nearest hour: 7 gives "07:00" and 7.6 gives "08:00".
    const long long whole = std::llround(hours);
    // The digits are made without the sign, so a minus does not count as one of the two places: -3
    // gives "-03:00".
    std::string digits = std::to_string(std::llabs(whole));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return (whole < 0 ? "-" : "") + digits + ":00";
}

// Sets up the fugitive's screen for a new move: leftovers are cleared first, then the figures and
// counts are filled in from GameData, then the ticket buttons and the text. The order of the text
// steps matters, since each later one may replace what an earlier one wrote.
void GUIfunc::UpdateNyxorDisplay() {
    GameData* game = GameData::instance();
    Map* map = Map::instance();
    if (!game) {
        engine::Log::Error("UpdateNyxorDisplay: the scene has no GameData", this);
        return;
    }
    // Each side's turn starts from the default view: a view turned or zoomed by one side does
    // not carry over to the other, nor to the next turn.
    if (BoardView* view = BoardView::instance()) view->ResetView();
    // Ending the turn becomes possible only when NyxorChooseNextLocation accepts a location.
    SetDisabled(m_ImageButtonEndTurn, true);
    SetARCamera(false);
    HidePanel("ARDOT", true);
    if (TutorialOn()) {
        // The practice game moves by list, so this setting is forced and the question about it is
        // not asked.
        game->m_bNyxorArMove = false;
    } else if (!game->m_bShownQuestionIfArOrNot) {
        // Set with the first showing, so the question does not come back on later turns.
        game->m_bShownQuestionIfArOrNot = true;
        ShowPanel("NyxorAskARNOT", true, false);
    }
    TurnOffHistroyMode();
    if (map && map->m_goLocationMarkerInstance) engine::Destroy(map->m_goLocationMarkerInstance.get());
    ClearPositionButtons();
    m_MoveOptions.clear();  // a new move: nothing can be chosen before a ticket is pressed
    if (m_CurrLocation) m_CurrLocation->Set(game->m_iCurrentNyxorPos(), false, false, false);
    // His figure shows on his own screen only, never while the detectives hold the device.
    if (map) map->PlaceNyxorOnScene(game->m_iCurrentNyxorPos());

    // m_DisplayModClock shifts only the hour shown; the rules and the comparisons in this method
    // use the clock without it.
    if (m_Label_Clock) m_Label_Clock->text(ClockText(game->m_fCurrClock + game->m_DisplayModClock));
    if (m_Label_BlackTicket) m_Label_BlackTicket->text(std::to_string(game->m_iNyxorBlackTicketCount));
    if (m_Label_HeliCount) m_Label_HeliCount->text(std::to_string(game->m_iNyxorHeliCount));
    if (m_Label_DoubleMove) m_Label_DoubleMove->text(std::to_string(game->m_iMrDoubleMove));
    if (m_Label_ClockNextShow) {
        // The reveal list ends with a mark past the game's last hour: after the last reveal no
        // appearance is to come, which a dash says better than an hour that is never played.
        const int32_t next = game->m_iNyxorNextShowClock();
        m_Label_ClockNextShow->text(next > kLastHourOfGame ? kNoAppearance : ClockText(next + game->m_DisplayModClock));
    }

    SetSubpanel("Nyxor", "PanelRight", false);
    SetSubpanel("Nyxor", "Menu", false);
    SetSubpanel("Nyxor", "BackGround", true);
    if (map) map->MarkLocationPoint(-1);
    ClearInfoScreen();
    SetMovementButtonStates();
    // In the middle of a double move this replaces the greeting that ClearInfoScreen has just
    // written and opens the panel, because the second move has to be chosen at once.
    if (game->m_bDoubleTicket) {
        SetInfoTextNyxor("$_Nyxor_DoubleTicketChooseSecondMove");
        SetSubpanel("Nyxor", "PanelRight", true);
    }
    if (m_Label_NyxorInfoScreen) m_Label_NyxorInfoScreen->text(m_Label_NyxorInfoScreen->text() + "\n\n");
    // Comes last: if checkpoints are new this hour, it puts their announcement in place of the
    // text above and opens the panel.
    ShowNewTpInPanelRightOnStartScreen();
}

// Goes back to the greeting that fits the way of moving, by list or on the board. A caller with a
// text of its own has to set it after this call, as NyxorSurrender does.
void GUIfunc::ClearInfoScreen() {
    GameData* game = GameData::instance();
    const bool arMove = game && game->m_bNyxorArMove;
    SetInfoTextNyxor(arMove ? "$_Nyxor_Greeting_InfoBox_ARMove" : "$_Nyxor_Greeting_InfoBox");
    ClearPositionButtons();
    if (m_Grid_NyxorInfoScreen) m_Grid_NyxorInfoScreen->Reposition();
}

// Reset on both sides of the change, as for the detectives' text, so a long text opens at its
// first line.
void GUIfunc::SetInfoTextNyxor(std::string _sContent) {
    if (m_Nyxor_DragPanel) m_Nyxor_DragPanel->ResetPosition();
    if (m_Label_NyxorInfoScreen) m_Label_NyxorInfoScreen->text(_sContent);
    if (m_Nyxor_DragPanel) m_Nyxor_DragPanel->ResetPosition();
}

// The position buttons go first, so a plain message does not share the panel with choices from an
// earlier ticket.
void GUIfunc::ShowInfoText(std::string _sText) {
    ClearPositionButtons();
    SetInfoTextNyxor(std::move(_sText));
    SetSubpanel("Nyxor", "PanelRight", true);
}

// Both sides' screens use this one list, so the detectives' SetUpNyxorInfo clears the fugitive's
// move buttons too.
void GUIfunc::ClearPositionButtons() {
    for (auto& button : m_PositionButtonInst) {
        if (!button) continue;
        // Detached before it is destroyed, so the next Reposition of the grid lays out without it,
        // whenever the destruction takes effect.
        button->transform().SetParent(nullptr);
        engine::Destroy(button.get());
    }
    m_PositionButtonInst.clear();
}

// ---------------------------------------------------------------- ticket buttons

void GUIfunc::SetDisabled(const engine::Ref<UIImageButton_SS>& button, bool disabled) const {
    if (button) button->SetDisabledState(disabled);
}

// Offers each ticket by the present state and takes back the pressed marks, so it has to run
// before a newly pressed button is marked. Without a waypoint for his location the flag is 0, and
// taxi, bus and subway are off.
void GUIfunc::SetMovementButtonStates() {
    GameData* game = GameData::instance();
    Map* map = Map::instance();
    if (!game) return;
    Waypoint* here = map ? map->GetWaypoint(game->m_iCurrentNyxorPos()) : nullptr;
    const int32_t flag = here ? here->GetTransportationFlag() : 0;
    // A ticket is offered when the rules allow it and it leads somewhere from here.
    auto offered = [&](Transportation ticket) {
        // Asked first, so the possible locations are worked out only for tickets the rules let him
        // use.
        if (!game->TicketRefusal(ticket).empty()) return false;
        return !WayCalc::GetPossibleLocations(game->m_iCurrentNyxorPos(), ticket).empty();
    };
    // Taxi, bus and subway also need a stop at his location, read from the waypoint's flag. Black
    // ticket and helicopter do without that test, but they too must lead to at least one location.
    const std::pair<const engine::Ref<UIImageButton_SS>*, bool> enabled[] = {
        {&m_IB_Taxi_Button, HasTransport(flag, Transportation::Taxi) && offered(Transportation::Taxi)},
        {&m_IB_Bus_Button, HasTransport(flag, Transportation::Bus) && offered(Transportation::Bus)},
        {&m_IB_Subway_Button, HasTransport(flag, Transportation::Subway) && offered(Transportation::Subway)},
        {&m_IB_BlackTicket_Button, offered(Transportation::BlackTicket)},
        {&m_IB_Heli_Button, offered(Transportation::Heli)},
        // A double move leads on with the tickets of its two moves.
        {&m_IB_Double_Button, game->TicketRefusal(Transportation::Double).empty()},
    };
    // The double button stays marked while a double move is under way; every other mark is cleared
    // here.
    for (const auto& [button, on] : enabled) {
        if (!*button) continue;
        (*button)->isactive(button == &m_IB_Double_Button && game->m_bDoubleTicket);
        (*button)->SetDisabledState(!on);
    }
}

// ---------------------------------------------------------------- move options

void GUIfunc::DisplayWayoptions(std::string _Transportation) {
    // Handles a pressed ticket: checks it with the rules, clears the last display, marks the
    // button, then lists the locations it reaches in the panel and on the board. What it stores in
    // m_MoveOptions is what NyxorChooseNextLocation accepts afterwards.
    GameData* game = GameData::instance();
    Map* map = Map::instance();
    if (!game) {
        engine::Log::Error("DisplayWayoptions: the scene has no GameData", this);
        return;
    }
    Transportation ticket{};
    // An unknown name skips the refusal test and is reported further down, after the old options
    // are cleared.
    const bool known = engine::EnumFromName(_Transportation, ticket);
    // The rules refuse what a button may not offer, before anything on the screen changes.
    if (const std::string why = known ? game->TicketRefusal(ticket) : std::string(); !why.empty()) {
        engine::Log::Warning("DisplayWayoptions: the " + _Transportation + " ticket is refused: " + why +
                                 "; nothing changed",
                             this);
        return;
    }
    if (!game->m_bNyxorArMove) SetSubpanel("Nyxor", "PanelRight", true);
    m_bCheckClickedToWaypoints = true;
    SetYesNoButtonDisplayStateNyxor(false);
    // Takes back the mark of the ticket pressed before; the switch below then marks the new one.
    SetMovementButtonStates();
    ClearInfoScreen();
    // Emptied before the returns below, so after an unknown ticket or the double-move question no
    // location from an earlier ticket can be chosen.
    m_MoveOptions.clear();

    if (!known) {
        engine::Log::Error("DisplayWayoptions: \"" + _Transportation + "\" is no ticket", this);
        return;
    }
    switch (ticket) {
        case Transportation::Taxi: if (m_IB_Taxi_Button) m_IB_Taxi_Button->isactive(true); break;
        case Transportation::Bus: if (m_IB_Bus_Button) m_IB_Bus_Button->isactive(true); break;
        case Transportation::Subway: if (m_IB_Subway_Button) m_IB_Subway_Button->isactive(true); break;
        case Transportation::Heli: if (m_IB_Heli_Button) m_IB_Heli_Button->isactive(true); break;
        // Boat has no button of its own and shares that of the black ticket.
        case Transportation::Boat:
        case Transportation::BlackTicket: if (m_IB_BlackTicket_Button) m_IB_BlackTicket_Button->isactive(true); break;
        case Transportation::Double:
            if (m_IB_Double_Button) m_IB_Double_Button->isactive(true);
            SetSubpanel("Nyxor", "PanelRight", true);
            // Tells ChooseOptionNyxor which question a yes belongs to. No ticket is spent and no
            // location listed until it is answered.
            m_YN_Question = Nyxor_YN_Question::Double;
            SetInfoTextNyxor("$_Nyxor_WantChooseDoubleTicket");
            SetYesNoButtonDisplayStateNyxor(true);
            return;
    }
    // In the practice game the list stays for the guide to point at, and the board shows the
    // same options lit beside it: a tap on one there is the game's usual way to move.
    if (game->m_bNyxorArMove || TutorialOn()) {
        SetSubpanel("Nyxor", "BackGround", false);
        ToggleAR();
    }
    // The points lit for the last ticket go out first; otherwise they would stay beside the new
    // ones and offer locations this ticket does not reach.
    if (map) map->HideLocationPoints();
    const std::vector<int32_t> locations = WayCalc::GetPossibleLocations(game->m_iCurrentNyxorPos(), ticket);
    m_MoveOptions = locations;
    // A location chosen with another ticket that this one does not reach is withdrawn: the move
    // is made with the ticket pressed last.
    if (!locations.empty() && game->m_iNyxorNextChoosenLocation > 0 && !IsMoveOption(game->m_iNyxorNextChoosenLocation)) {
        game->m_iNyxorNextChoosenLocation = -1;
        if (map) map->MarkLocationPoint(-1);
        SetDisabled(m_ImageButtonEndTurn, true);
    }
    if (locations.empty()) {
        SetInfoTextNyxor("Location not possible.");
    } else {
        // Stored only for a ticket that leads somewhere, so a dead end keeps the earlier one.
        // ClickedWaypoint opens the list again with this value.
        game->m_NyxorNextChoosenTransportation = ticket;
        if (ticket == Transportation::Boat || ticket == Transportation::BlackTicket) {
            SetInfoTextNyxor("$_Nyxor_ChooseNextWayPoint_BlackTicket");
        } else if (ticket == Transportation::Heli) {
            // The landmark near the first location stands for the whole list. If it or the
            // waypoint is not found, the name stays empty and the text is shown all the same.
            Waypoint* first = map ? map->GetWaypoint(locations.front()) : nullptr;
            Landmark* landmark = first && map ? map->GetLandMarkByID(first->m_iNearbyLandmarkID) : nullptr;
            SetInfoTextNyxor("$_Nyxor_ChooseNextWayPoint_Heli//" + (landmark ? landmark->m_sLandmarkName : "") + ";");
            // Where the helicopter flies is said where he looks, also when he picks on the board.
            SetSubpanel("Nyxor", "PanelRight", true);
        } else {
            SetInfoTextNyxor("$_Nyxor_ChooseNextWayPoint");
        }
        for (int32_t location : locations) {
            if (map) map->ShowLocationPoint(location);
            engine::SceneObject* button = MakePositionButton(m_Grid_NyxorInfoScreen.get(), "NyxorChooseNextLocation", location);
            if (!button) continue;
            // The location already chosen is ticked again without a notification: a notified tick
            // could reach NyxorChooseNextLocation, where a second pick of the same location
            // withdraws it.
            if (auto* box = button->GetComponent<toolkit::Checkbox>(); box && location == game->m_iNyxorNextChoosenLocation)
                box->Set(true, toolkit::Notify::No);
            if (auto* shown = button->GetComponent<NyxorLocationButton>()) shown->Set(location, false, false, true);
        }
    }
    if (m_Grid_NyxorInfoScreen) m_Grid_NyxorInfoScreen->Reposition();
}

// Works as a switch: a new location is chosen, the same one again is withdrawn. With 50 chosen,
// "72" moves the choice to 72, and another "72" takes it back to -1.
void GUIfunc::NyxorChooseNextLocation(std::string _NextPos) {
    int32_t location = 0;
    if (!ParseLocation(_NextPos, location)) {
        engine::Log::Error("Could not parse location int-string to int!", this);
        return;
    }
    GameData* game = GameData::instance();
    Map* map = Map::instance();
    if (!game) return;
    // Only a location that the pressed ticket reaches can be chosen (-1 withdraws the choice): a
    // move elsewhere would break the rules of movement.
    if (location != -1 && !IsMoveOption(location)) {
        // Neither the tapped location nor the choice: both would tell the fugitive's options.
        engine::Log::Error("NyxorChooseNextLocation: the location is not among the move options of the pressed "
                           "ticket; the choice stays as it was",
                           this);
        return;
    }
    if (location == game->m_iNyxorNextChoosenLocation) {
        game->m_iNyxorNextChoosenLocation = -1;
        if (map) map->MarkLocationPoint(-1);
        SetDisabled(m_ImageButtonEndTurn, true);
        return;
    }
    game->m_iNyxorNextChoosenLocation = location;
    if (map) map->MarkLocationPoint(location);
    // The move can be ended now. This line also runs when -1 replaces an earlier choice, which
    // ClickedWaypoint corrects after its call.
    SetDisabled(m_ImageButtonEndTurn, false);
}

// Looks in the list of the ticket pressed last. The list is empty at the start of a turn, so
// nothing is an option before a ticket is pressed.
bool GUIfunc::IsMoveOption(int32_t location) const {
    return std::find(m_MoveOptions.begin(), m_MoveOptions.end(), location) != m_MoveOptions.end();
}

// A tap on the board takes the same path as the list. Tapping 72 while 72 is chosen gives -1, any
// other waypoint gives its own number.
void GUIfunc::ClickedWaypoint(int _iClickedWaypoint) {
    GameData* game = GameData::instance();
    if (!game) return;
    const int32_t remembered = game->m_iNyxorNextChoosenLocation;
    const int32_t choice = _iClickedWaypoint == remembered ? -1 : _iClickedWaypoint;
    // Set for the moment so that DisplayWayoptions ticks the tapped location in the rebuilt list.
    game->m_iNyxorNextChoosenLocation = choice;
    DisplayWayoptions(std::string(engine::EnumName(game->m_NyxorNextChoosenTransportation)));
    // Put back before the real choice is made: if the new value were still there,
    // NyxorChooseNextLocation would take it for a second pick of the same location and withdraw
    // it.
    game->m_iNyxorNextChoosenLocation = remembered;
    NyxorChooseNextLocation(std::to_string(choice));
    // With 72 remembered, a second tap passes "-1", which differs from 72 and so runs through the
    // part that enables the button; a withdrawn choice must leave it disabled.
    if (choice == -1) SetDisabled(m_ImageButtonEndTurn, true);
}

// ---------------------------------------------------------------- double move and surrender

void GUIfunc::NyxorSurrender() {
    // ClearInfoScreen writes the greeting, so it has to come before the question's own text.
    ClearInfoScreen();
    m_YN_Question = Nyxor_YN_Question::Surrender;
    SetInfoTextNyxor("$_Nyxor_Surrender_InfoBox");
    SetYesNoButtonDisplayStateNyxor(true);
    SetSubpanel("Nyxor", "PanelRight", true);
}

void GUIfunc::SetYesNoButtonDisplayStateNyxor(bool _Show) { SetActiveAll(m_InfoButtonYesNoNyxor, _Show); }

// Answers whichever question m_YN_Question names. Text that is no bool leaves the question
// standing; a no closes the panel and changes nothing in the game.
void GUIfunc::ChooseOptionNyxor(std::string _sYes) {
    bool yes = false;
    if (!engine::ParseArgument(_sYes, yes)) return;
    SetYesNoButtonDisplayStateNyxor(false);
    if (!yes) {
        SetInfoTextNyxor("");
        SetSubpanel("Nyxor", "PanelRight", false);
        return;
    }
    GameData* game = GameData::instance();
    // Handled before the GameData check, so giving up also works in a scene without it.
    if (m_YN_Question == Nyxor_YN_Question::Surrender) {
        m_bARState = false;
        SetARCamera(false);
        HidePanel("ARDOT", true);
        // Set before the panel opens, so the game-over screen finds the reason already in place.
        m_GameOverState = GameOverState::Forfit;
        ShowPanel("GameOver", false, false);
        return;
    }
    if (!game) return;
    // The rules are asked again at the yes, since the question was put earlier; a refusal spends
    // nothing and only closes the panel.
    if (const std::string why = game->TicketRefusal(Transportation::Double); !why.empty()) {
        engine::Log::Warning("ChooseOptionNyxor: the double move is refused: " + why + "; nothing changed", this);
        SetInfoTextNyxor("");
        SetSubpanel("Nyxor", "PanelRight", false);
        return;
    }
    game->m_bHeliMoveAllowed = false;
    // Spent at the yes, before either of the two moves is made.
    --game->m_iMrDoubleMove;
    game->m_LastNyxorTransportations.push_back(Transportation::Double);
    // Tells UpdateNyxorDisplay to ask for the second move when the screen is next set up.
    game->m_bDoubleTicket = true;
    SetInfoTextNyxor("$_Nyxor_DoubleTicketChooseFirstMoce");
    PlayEffect("Doppelzug_Assigned");
    // After all the changes above, so the tickets are offered by the state of the double move and
    // its button gets its mark.
    SetMovementButtonStates();
}

// ---------------------------------------------------------------- new checkpoints

void GUIfunc::ShowNewTpInPanelRightOnStartScreen() {
    GameData* game = GameData::instance();
    if (!game) return;
    const int32_t hour = static_cast<int32_t>(game->m_fCurrClock);
    int32_t fresh = 0;
    // Hour 0 announces nothing, even if a checkpoint carries 0 as its hour.
    if (hour != 0)
        for (const auto& checkpoint : game->m_NyxorCheckpoints)
            if (checkpoint.m_i_Pref_Round == hour) ++fresh;
    if (fresh > 0) {
        SetInfoTextNyxor("$_Nyxor_GreetingNewTP_InfoBox");
        SetSubpanel("Nyxor", "PanelRight", true);
        if (m_Grid_NyxorInfoNewCheckPoints) m_Grid_NyxorInfoNewCheckPoints->Reposition();
    }

    std::vector<std::pair<engine::SceneObject*, engine::SceneObject*>> flights;  // start, end
    // Goes from the last checkpoint back and treats as many as were counted as new. With two known
    // checkpoints and one new, the second flies in and the first is simply shown.
    for (int i = static_cast<int>(game->m_NyxorCheckpoints.size()) - 1; i >= 0; --i) {
        const NyxorCheckPoints& checkpoint = game->m_NyxorCheckpoints[i];
        NyxorLocationButton* slot =
            static_cast<size_t>(i) < m_Label_CheckPoints.size() ? m_Label_CheckPoints[i].get() : nullptr;
        const int32_t location = checkpoint.m_iWaypointId();
        // A checkpoint without a location clears its slot and does not use up one of the new ones.
        if (location == -1) {
            if (slot) slot->Set(-1, false, false, false);
            continue;
        }
        if (fresh <= 0) {
            if (slot) slot->Set(location, checkpoint.m_bReached, false, false);
            continue;
        }
        if (slot) slot->Set(location, checkpoint.m_bReached, true, false);
        engine::SceneObject* start = MakePositionButton(m_Grid_NyxorInfoNewCheckPoints.get(), "", location);
        if (start)
            if (auto* shown = start->GetComponent<NyxorLocationButton>()) shown->Set(location, false, false, false);
        // A flight needs both ends; if the button or the slot is missing, the checkpoint is shown
        // without one.
        if (start && slot) flights.emplace_back(start, slot->gameObject());
        --fresh;
    }

    // The fifth sub-panel of the fugitive's screen carries the flyers. If the panel is missing or
    // has fewer, they are made without a parent.
    engine::SceneObject* flyLayer = nullptr;
    if (GUI_PanelManager* panels = GUI_PanelManager::instance())
        if (GUI_MainPanel* nyxor = panels->GetPanelByName("Nyxor"); nyxor && nyxor->m_SubPanels.size() > 4)
            flyLayer = nyxor->m_SubPanels[4].gameObject();
    for (const auto& [start, end] : flights) {
        engine::SceneObject* flyer = engine::Instantiate(m_NewTPFLYPrefab, flyLayer);
        if (!flyer) {
            engine::Log::Error("No flyer template: set m_NewTPFLYPrefab", this);
            return;
        }
        // Set explicitly, so the flyer's size does not depend on the template or on the layer it
        // was put under.
        flyer->transform().localScale(engine::Vector3::one());
        if (auto* flight = flyer->GetComponent<NewTP>()) {
            flight->m_v3Start = start;
            flight->m_v3End = end;
        }
    }
}

// ---------------------------------------------------------------- reveal and checkpoint screens

void GUIfunc::InitNyxorShow() {
    // Shows the location from the last reveal, which is what the detectives get to know, not where
    // he stands at the moment.
    GameData* game = GameData::instance();
    if (!game) return;
    if (m_NyxorShow_LocationButton) m_NyxorShow_LocationButton->Set(game->m_iLastKnownNyxorPos, false, false, false);
    if (m_NyxorShowLabel)
        m_NyxorShowLabel->text("$_Nyxor_ShowYourSelf//" + std::to_string(game->m_iNyxorLastShowClock + 1) + ":00;");
}

void GUIfunc::NyxorShowAccept() {
    // Accepting the reveal ends his part and hands the turn on.
    if (GameData* game = GameData::instance()) game->NextPlayer(false);
}

void GUIfunc::NyxorReachedTP() {
    for (auto& animation : m_NyxorReachTP_BoniIconAnimation)
        if (animation) animation->Play();
}

void GUIfunc::NyxorReachedTPAccept() {
    GameData* game = GameData::instance();
    if (!game) {
        engine::Log::Error("NyxorReachedTPAccept: the scene has no GameData", this);
        return;
    }
    // What comes next is decided in GameData: reaching a checkpoint can fall on a reveal hour, and
    // the reveal then has to come before the device changes hands.
    game->ShowRevealOrHandOver();
}
