// The end of each turn: the fugitive's move, the double move, the clock, reveals, bonuses and the
// ways a game ends.
#include <string>

#include "audio/SoundPlaya.h"
#include "board/Map.h"
#include "platform/engine/Log.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"
#include "ui/GUI_PanelManager.h"

void GameData::NextPlayer(bool _bClock) {
    GUIfunc* gui = GUIfunc::instance();
    Map* map = Map::instance();
    if (gui) gui->m_bCheckClickedToWaypoints = false;
    if (map) {
        map->HideLocationPoints();
        map->HideNyxor();
    }
    if (gui) gui->SetARCamera(false);
    if (m_GameOver) return;

    if (m_iCurrentPlayer == 0) {
        if (Clock() > 23) {
            GameOver();
            return;
        }
        if (_bClock && !MakeChosenMove()) return;
    }

    if (m_bDoubleTicket) {
        ContinueDoubleMove(_bClock);
    } else if (m_iCurrentPlayer == 1) {
        if (!EndDetectivesTurn(_bClock)) return;
    }

    if (_bClock && !m_bDoubleTicket) {
        ++m_iCurrentPlayer;
        if (m_iCurrentPlayer == 2) m_iCurrentPlayer = 0;
    }
    if (m_iCurrentPlayer == 1) BeginDetectivesTurn();
    else if (m_iCurrentPlayer == 0) BeginNyxorTurn();
}

void GameData::NextPlayer(const std::string& _sClock) {
    bool flag = false;
    if (!engine::ParseArgument(_sClock, flag)) {
        engine::Log::Error("NextPlayer expects True or False, not \"" + _sClock + "\"; the turn stays as it is", this);
        return;
    }
    NextPlayer(flag);
}

// Makes the chosen move and spends its ticket. False when the turn cannot go on: nothing was
// chosen, the choice is no location of the board, or the move ended the game.
bool GameData::MakeChosenMove() {
    const int32_t destination = m_iNyxorNextChoosenLocation;
    if (destination == 0) return false;
    Map* map = Map::instance();
    if (!map || !map->GetWaypoint(destination)) {
        engine::Log::Error("NextPlayer: the chosen location " + std::to_string(destination) +
                               " is no location of the board; the fugitive stays where he is until he chooses another",
                           this);
        return false;
    }
    m_iCurrentNyxorPos(destination);
    const Transportation ticket = m_NyxorNextChoosenTransportation;
    m_iNyxorNextChoosenLocation = 0;
    SpendTicket(ticket);
    m_LastNyxorTransportations.push_back(ticket);
    return !m_GameOver;
}

void GameData::SpendTicket(Transportation ticket) {
    switch (ticket) {
        case Transportation::Heli: --m_iNyxorHeliCount; break;
        case Transportation::Double: --m_iMrDoubleMove; break;
        case Transportation::BlackTicket: --m_iNyxorBlackTicketCount; break;
        default: break;  // taxi, bus, underground and boat cost nothing
    }
}

// Records a reveal when the clock stands at a reveal hour other than 0. The double move records
// only while the reveal screen has not just been shown.
void GameData::RecordRevealAtClock(bool onlyBeforeRevealScreen) {
    for (int32_t hour : m_iNyxorShowClocks) {
        if (onlyBeforeRevealScreen)
            engine::Log::Debug(" while Showcheck " + std::to_string(hour) + " " + std::to_string(Clock()), this);
        if (Clock() == 0 || hour != Clock()) continue;
        if (onlyBeforeRevealScreen && m_bShownShowYourSelf) continue;
        m_iLastKnownNyxorPos = _iCurrentNyxorPos;
        m_iNyxorLastShowClock = hour;
    }
}

// The first move of a double move advances the clock at once; the second is made in the next
// hour and completes it.
void GameData::ContinueDoubleMove(bool clock) {
    engine::Log::Debug(" Before Showcheck ", this);
    RecordRevealAtClock(true);
    if (clock) {
        if (m_iDoubleTicketMoveCount == 0) m_fCurrClock += 1;
        ++m_iDoubleTicketMoveCount;
    }
    if (m_iDoubleTicketMoveCount >= 2) {
        m_iDoubleTicketMoveCount = 0;
        m_bDoubleTicket = false;
    }
    if (clock) AssignCheckpointsOfCurrentHour();
}

// False when the clock has passed the last hour and the game is over.
bool GameData::EndDetectivesTurn(bool clock) {
    if (Map* map = Map::instance()) map->PlaceNyxorOnScene(_iCurrentNyxorPos);
    if (clock) m_fCurrClock += 1;
    m_bHeliMoveAllowed = true;
    if (Clock() > 23) {
        GameOver();
        return false;
    }
    if (clock) AssignCheckpointsOfCurrentHour();
    return true;
}

void GameData::BeginDetectivesTurn() {
    RecordRevealAtClock(false);
    if (m_bJustReachedCheckpoint) {
        m_bJustReachedCheckpoint = false;
        ShowPanel("NyxorReachedTP", false);
        if (SoundPlaya* sound = SoundPlaya::instance())
            sound->PlayAudio("Nyxor_Belohnung", false, SoundPlaya::SoundType::Sfx);
        return;  // that screen's button goes on with ShowRevealOrHandOver
    }
    ShowRevealOrHandOver();
}

void GameData::ShowRevealOrHandOver() {
    if (m_GameOver || m_iCurrentPlayer != 1) {
        engine::Log::Error("ShowRevealOrHandOver: no detectives' turn is running; the screen stays as it is", this);
        return;
    }
    // The reveal screen compares the clock with the reveal hour as numbers, not truncated.
    if (m_iNyxorLastShowClock != 0 && m_fCurrClock == static_cast<float>(m_iNyxorLastShowClock) && Clock() != 0 &&
        !m_bShownShowYourSelf) {
        ShowPanel("NyxorShowYourSelf", false);
        m_bShownShowYourSelf = true;
    } else {
        ShowPanel("DetectiveGiveTo", false);
        m_bShownShowYourSelf = false;
    }
}

void GameData::BeginNyxorTurn() {
    ClearEveryThing();
    if (!m_bDoubleTicket) {
        ShowPanel("NyxorCode", false);
        return;
    }
    if (Clock() != 1 && Clock() == m_iNyxorLastShowClock + 1 && !m_bShownShowYourSelf) {
        m_bShownShowYourSelf = true;
        ShowPanel("NyxorShowYourSelf", false);
    } else {
        ShowPanel("Nyxor", false);
    }
}

void GameData::m_iCurrentNyxorPos(int32_t v) {
    if (v == _iCurrentNyxorPos) return;
    _iCurrentNyxorPos = v;
    m_NyxorLastPositions.push_back(v);
    for (auto& checkpoint : m_NyxorCheckpoints) {
        if (checkpoint.m_iWaypointId() != v || checkpoint.m_bReached) continue;
        checkpoint.m_bReached = true;
        Checkpointreached();
        m_bJustReachedCheckpoint = true;
    }
}

int32_t GameData::GetReachedCheckpointCount() const {
    int32_t count = 0;
    for (auto& checkpoint : m_NyxorCheckpoints)
        if (checkpoint.m_bReached) ++count;
    return count;
}

Boni* GameData::GetBoniForCheckpoint(int32_t _iCheckPointCount) {
    for (auto& row : m_Boni)
        if (row.m_i_when_CheckpointCount == _iCheckPointCount) return &row;
    return nullptr;
}

void GameData::Checkpointreached() {
    Boni* bonus = GetBoniForCheckpoint(GetReachedCheckpointCount());
    if (!bonus) return;
    m_iNyxorBlackTicketCount += bonus->m_iBlackTicket;
    m_iMrDoubleMove += bonus->m_iDoubleTicket;
    if (bonus->m_bGameOver) {
        engine::Log::Debug("NYXOR WON THE GAME", this);
        GameOver();
    }
}

// The game ends as the fugitive's win when he reached one or two checkpoints, else as a forfeit.
// The newspaper comes first and the notice of his escape over it: shown before it, the notice
// would be hidden at once with the panel it was shown over. Its button uncovers the newspaper.
void GameData::GameOver() {
    GUIfunc* gui = GUIfunc::instance();
    if (gui) gui->SetARCamera(false);
    m_GameOver = true;
    if (gui) gui->m_GameOverState = GUIfunc::GameOverState::Escaped;
    engine::Log::Debug("GameOver", this);
    const int32_t reached = GetReachedCheckpointCount();
    if (reached != 1 && reached != 2 && gui) gui->m_GameOverState = GUIfunc::GameOverState::Forfit;
    ShowPanel("GameOver", false);
    if (reached == 2) ShowPanel("NyxorReachedAllTP", true);
    else if (reached == 1) ShowPanel("NyxorEscaped", true);
}

void GameData::ShowPanel(const std::string& name, bool additional) const {
    if (GUI_PanelManager* panels = GUI_PanelManager::instance()) panels->ShowPanel(name, additional, false);
}
