// The capture by keypad and by list, the newspaper at the end of a game with the stored result
// counters, and the statistics screen that adds them up.
#include <string>
#include <vector>

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "rules/GameData.h"
#include "rules/KeptGame.h"
#include "screens/GUIfunc.h"

namespace {

// Presses beyond this many are still counted in m_iCurNumber but change no field, until
// BustedNyxor or CancelDetective sets the count back to 0.
constexpr int kKeypadDigits = 3;
constexpr int kListDecoys = 9;
constexpr int kHighestDecoy = 200;

}  // namespace

// ---------------------------------------------------------------- capture by keypad

void GUIfunc::SetDetectiveDigitsEmpty() {
    for (auto& field : m_uiLabel_NumberField_Detective)
        if (field) field->text(kEmptyDigit);
}

// Missing fields are skipped, so a keypad without a single field counts as empty.
// BustedNyxorConfirm does nothing on an empty keypad, and CancelDetective closes instead of
// clearing.
bool GUIfunc::DetectiveDigitsEmpty() const {
    for (const auto& field : m_uiLabel_NumberField_Detective)
        if (field && field->text() != kEmptyDigit) return false;
    return true;
}

// Works as a toggle. With the keypad active and the info panel in, the call closes the panel and
// enables the Done button again. Otherwise it brings the panel in, blocks Done while a location is
// being typed, and activates the keypad at once or leaves m_bShowNyxorCatch set for later.
void GUIfunc::BustedNyxor() {
    SetInfoTextDetecive("");
    SetYesNoButtonDisplayStateDetective(false);
    SetDetectiveDigitsEmpty();
    if (KeypadActive() && SubpanelIn("Detective", "InfoPanel")) {
        SetDisabled(m_ImageButton_Done, false);
        SetSubpanel("Detective", "InfoPanel", false);
    } else {
        ShowInfoPanel(false);
        SetDisabled(m_ImageButton_Done, true);
        // The panel comes in later when the fugitive-info drawer had to close first.
        if (SubpanelIn("Detective", "InfoPanel")) SetKeypadActive(true);
        else m_bShowNyxorCatch = true;
    }
    // The fields were emptied above, so the write position has to go back with them; otherwise the
    // next digit would land in a later field or nowhere.
    m_iCurNumber = 0;
    if (m_Label_DetectiveInfo) m_Label_DetectiveInfo->text("");
}

// Digits fill the fields from left to right, with m_iCurNumber as the index of the next one. Both
// limits are tested, since the scene may hold fewer fields than kKeypadDigits.
void GUIfunc::DetectiveNumberButton(std::string _sNumber) {
    if (m_iCurNumber < kKeypadDigits && static_cast<size_t>(m_iCurNumber) < m_uiLabel_NumberField_Detective.size())
        if (auto& field = m_uiLabel_NumberField_Detective[m_iCurNumber]) field->text(_sNumber);
    ++m_iCurNumber;
}

// Cancel has two stages: with digits typed it only clears them, and with nothing typed it goes
// through the toggle in BustedNyxor. The emptiness test has to come before the clearing, or typed
// digits would never be noticed and each press would toggle.
void GUIfunc::CancelDetective() {
    if (DetectiveDigitsEmpty()) BustedNyxor();
    SetDetectiveDigitsEmpty();
    m_iCurNumber = 0;
}

// Joins the filled fields into one number, skipping empty ones and a zero in the first field. "0",
// "4", "7" gives "47", and so does "4", "7" with the third field left empty. A zero in a later
// field is kept, so "1", "0", "7" gives "107".
void GUIfunc::BustedNyxorConfirm() {
    if (DetectiveDigitsEmpty()) return;
    std::string number;
    for (size_t i = 0; i < m_uiLabel_NumberField_Detective.size(); ++i) {
        const auto& field = m_uiLabel_NumberField_Detective[i];
        if (!field || field->text() == kEmptyDigit) continue;
        if (i == 0 && field->text() == "0") continue;
        number += field->text();
    }
    BustedNyxorPosChoose(number);
}

// Both ways of capture end here: the keypad through BustedNyxorConfirm, and the list through the
// buttons that carry this method's name. Text that is no number is treated as location 0, and a
// scene without GameData counts as a miss.
void GUIfunc::BustedNyxorPosChoose(std::string _sPos) {
    SetKeypadActive(false);
    ClearPositionButtons();
    int location = 0;
    if (!engine::ParseArgument(_sPos, location)) location = 0;
    GameData* game = GameData::instance();
    if (!game || location != game->m_iCurrentNyxorPos()) {
        engine::Log::Debug("Das ist nicht die richtige Position NOT BUSTED", this);
        // A miss ends no turn: the detectives may try again or hand over, and read the miss in
        // the info panel, brought in where they look.
        SetDisabled(m_ImageButton_Done, false);
        ShowInfoPanel(false);
        SetLabel("$_GameOver_InfoPanel_Busted_NotCorrect", false);
        return;
    }
    // GameOverInit chooses caption, picture and counter by this state, so it is set before the
    // newspaper panel is asked for.
    m_GameOverState = GameOverState::Busted;
    engine::Log::Debug("You Busted Nyxor", this);
    ShowPanel("GameOver", false, false);
}

// ---------------------------------------------------------------- capture by list

void GUIfunc::BustedNyxorOLD() {
    GameData* game = GameData::instance();
    if (!game) {
        engine::Log::Error("BustedNyxorOLD: the scene has no GameData", this);
        return;
    }
    if (m_IB_GotHim) m_IB_GotHim->disabled(true);
    SetLabel("$_GameOver_InfoPanel_Busted", true);
    ShowInfoPanel(true);

    const int32_t truth = game->m_iCurrentNyxorPos();
    std::vector<int32_t> candidates;
    // A draw that hits the true location is thrown away and drawn again, so the truth enters the
    // list once, by the insert below. Decoys are not compared with each other, so two may be the
    // same. Nine decoys and the truth make ten candidates.
    while (static_cast<int>(candidates.size()) < kListDecoys) {
        const int32_t decoy = engine::Random::Range(1, kHighestDecoy + 1);
        if (decoy != truth) candidates.push_back(decoy);
    }
    // The true location goes anywhere but last.
    candidates.insert(candidates.begin() + engine::Random::Range(0, kListDecoys), truth);

    // Each button hands its candidate to BustedNyxorPosChoose, so the list is judged by the same
    // test as the keypad. If a button cannot be made, the method ends before the grid is arranged.
    for (int32_t candidate : candidates) {
        engine::SceneObject* button = MakePositionButton(m_Grid_DetectiveInfoScreen.get(), "BustedNyxorPosChoose", candidate);
        if (!button) return;
        if (auto* shown = button->GetComponent<NyxorLocationButton>()) shown->Set(candidate, false, false, false);
    }
    if (m_Grid_DetectiveInfoScreen) m_Grid_DetectiveInfoScreen->Reposition();
}

// ---------------------------------------------------------------- the newspaper

void GUIfunc::GameOverInit() {
    m_bARState = false;
    SetARCamera(false);
    HidePanel("ARDOT", true);
    PlayEffect("Paper");
    PlayEffect("Win");

    // One draw serves all texts that belong together: b picks the left heading and its column, c
    // the right heading, its column and the middle text. With b = 1 the left side gets
    // "$_GameOver_HeaderLeft_1" and "$_GameOver_TextLeftCol_1". A new variant needs its text under
    // every key built from that draw.
    const int a = engine::Random::Range(0, 3);
    const int b = engine::Random::Range(0, 2);
    const int c = engine::Random::Range(0, 3);
    auto set = [](const engine::Ref<toolkit::Label>& label, const std::string& key) {
        if (label) label->text(key);
    };
    set(m_Label_GameOver_HeadLine, "$_GameOver_NewsPaperName_" + std::to_string(a));
    set(m_Label_GameOver_LeftHead, "$_GameOver_HeaderLeft_" + std::to_string(b));
    set(m_Label_GameOver_LeftText, "$_GameOver_TextLeftCol_" + std::to_string(b));
    set(m_Label_GameOver_RightHead, "$_GameOver_HeaderRight_" + std::to_string(c));
    set(m_Label_GameOver_RightText, "$_GameOver_TextRightCol_" + std::to_string(c));
    set(m_Label_GameOver_MiddleText, "$_GameOver_TextMiddleCol_" + std::to_string(c));

    // These stay null for a state that has no case below, and then the underline, the middle
    // heading and the picture keep what they showed.
    const char* caption = nullptr;
    const char* pictureLine = nullptr;
    const std::string* picture = nullptr;
    const char* counter = nullptr;
    switch (m_GameOverState) {
        case GameOverState::Busted:
            caption = "$_GameOver_UnderLine_Busted";
            pictureLine = "$_GameOver_Nyxor_Busted_PictureLine";
            picture = &m_Pic_Busted;
            counter = "NYXOR_BUSTED";
            break;
        case GameOverState::Forfit:
            caption = "$_GameOver_UnderLine_Forfit";
            pictureLine = "$_GameOver_Nyxor_Forfit_PictureLine";
            picture = &m_Pic_Forfit;
            counter = "NYXOR_FORFIT";
            break;
        case GameOverState::Escaped: {
            caption = "$_GameOver_UnderLine_Escaped";
            pictureLine = "$_GameOver_Nyxor_Escaped_PictureLine";
            picture = &m_Pic_Escaped;
            // Two reached checkpoints make it an escape by checkpoint; with one or none, or
            // without GameData, it is counted under "NYXOR_ESCAPED_24".
            int reached = 0;
            if (GameData* game = GameData::instance())
                for (const auto& checkpoint : game->m_NyxorCheckpoints)
                    if (checkpoint.m_bReached) ++reached;
            counter = reached >= 2 ? "NYXOR_ESCAPED_CHECKPOINT" : "NYXOR_ESCAPED_24";
            break;
        }
    }
    if (caption) set(m_Label_GameOver_Underline, caption);
    if (pictureLine) set(m_Label_GameOver_MiddleHead, pictureLine);
    if (picture && m_Texture_GameOver_Picture) m_Texture_GameOver_Picture->picture(*picture);
    // Every ending reaches this screen, surrender and capture too: the game is over now, so that
    // leaving the newspaper is not counted as a premature quit as well. Its ending is counted as
    // its kept record goes, in one write: counted first and removed apart, a program killed
    // between the two counted the game again when it was continued and ended once more.
    if (GameData* game = GameData::instance()) game->m_GameOver = true;
    // The counter names chosen in the switch are the same keys that SetupStats reads, so a name
    // changed in one place must be changed in the other.
    KeptGame::Discard(counter ? counter : "");

    if (m_Ani_GameOver_Paper) {
        m_Ani_GameOver_Paper->SetWrapMode(engine::WrapMode::Once);
        m_Ani_GameOver_Paper->Play();
    }
}

// ---------------------------------------------------------------- statistics

void GUIfunc::SetupStats() {
    // A counter that was never stored reads as 0. All totals are derived here from the five
    // counters. With 3 busted, 1 forfeit, 2 by clock, 1 by checkpoint and 2 quits, the rows show 9
    // played, 7 completed, 4 won by the detectives and 3 by Nyxor.
    const int busted = engine::Prefs::GetInt("NYXOR_BUSTED", 0);
    const int checkpoint = engine::Prefs::GetInt("NYXOR_ESCAPED_CHECKPOINT", 0);
    const int clock = engine::Prefs::GetInt("NYXOR_ESCAPED_24", 0);
    const int forfeit = engine::Prefs::GetInt("NYXOR_FORFIT", 0);
    const int quit = engine::Prefs::GetInt("PREMATUREQUIT", 0);
    // The rows point at the label members instead of copying the references; the loop below skips
    // a label that the scene lacks.
    const std::pair<const engine::Ref<toolkit::Label>*, int> rows[] = {
        {&m_UILABEL_STATS_GamePlayes, busted + forfeit + clock + checkpoint + quit},
        {&m_UILABEL_STATS_PreMatExit, quit},
        {&m_UILABEL_STATS_GamesCompleted, busted + forfeit + clock + checkpoint},
        {&m_UILABEL_STATS_DetectiveWon, busted + forfeit},
        {&m_UILABEL_STATS_NYXORBusted, busted},
        {&m_UILABEL_STATS_NYXORForFit, forfeit},
        {&m_UILABEL_STATS_NYXORWon, clock + checkpoint},
        {&m_UILABEL_STATS_NYXORWon24, clock},
        {&m_UILABEL_STATS_NYXORWonCheckPoint, checkpoint},
    };
    for (const auto& [label, value] : rows)
        if (*label) (*label)->text(std::to_string(value));
}
