// The state of one game: difficulty, whose turn, the clock, the fugitive's position, history,
// tickets and checkpoints, the reveal hours, the detectives' specials and the bonus table; the
// set-up of a new game, the end of each turn, and the assignment of checkpoints.
//
// Index:
//   GameData.cpp            fields, set-up (InitGame, ResetNyxor, ClearEveryThing)
//   GameDataTurns.cpp       NextPlayer, the fugitive's move, bonuses, reveals, the end of a game
//   GameDataCheckpoints.cpp checkpoint assignment and its distance test
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/Difficulty.h"
#include "board/Transportation.h"
#include "platform/engine/Component.h"
#include "rules/Boni.h"
#include "rules/NyxorCheckPoints.h"
#include "rules/SpezialCountsPerDiff.h"

class GameData : public engine::Component {
    ENGINE_COMPONENT(GameData)
public:
    using Difficulty = ::Difficulty;

    // Minimum taxi distance between a new checkpoint and every other open one.
    static constexpr int32_t kMinCheckpointDistance = 3;
    // The fugitive's start and his checkpoint at hour 2 in the guided tutorial game.
    static constexpr int32_t kTutorialStart = 106;
    static constexpr int32_t kTutorialCheckpoint = 131;
    static constexpr int32_t kTutorialCheckpointHour = 2;

    // The one GameData of the loaded scene, found on first use; null when the scene has none.
    static GameData* instance();

    // ---- set-up ----

    // Sets up a new game: specials, clock, the fugitive's start and tickets, checkpoints cleared;
    // starts the background music when `playmusic`.
    void InitGame(bool playmusic);
    // The same with the flag as text ("True" or "False" in any letter case), for buttons.
    void InitGame(const std::string& playmusic);
    // Keeps a text literal from choosing the flag overload.
    void InitGame(const char* playmusic) { InitGame(std::string(playmusic)); }
    // The fugitive's part of the set-up: start, code, tickets, history, checkpoints.
    void ResetNyxor();
    // The fugitive's start: 106 in the tutorial game, else a random start location of the board.
    int32_t GetNyxorStartPos();
    // The special counts for a difficulty among the first three entries, or null.
    SpezialCountsPerDiff* GetSpezialCountsPerDiff(Difficulty _Diff);
    // Clears the board and the specials' displays for the fugitive's turn.
    void ClearEveryThing();
    // Allows the helicopter and a new double move again.
    void ResetAllowedMoves();

    // ---- turns ----

    // Ends the current turn (`_bClock` true: the fugitive's chosen move is made, the clock goes
    // on) or re-enters it after the reveal screen (false), and shows the next screen.
    void NextPlayer(bool _bClock);
    // The same with the flag as text ("True" or "False" in any letter case), for buttons.
    void NextPlayer(const std::string& _sClock);
    // Keeps a text literal from choosing the flag overload.
    void NextPlayer(const char* _sClock) { NextPlayer(std::string(_sClock)); }
    // Why the fugitive may not take `ticket` now, or "" when he may: a ticket he has none of,
    // the helicopter or a double move while not allowed (inside a double move, or the
    // helicopter's turn), a double move inside a double move, or a kind that is no move.
    std::string TicketRefusal(Transportation ticket) const;
    // Sets the fugitive's code for this game: kept in this run and, as a slow salted hash, with
    // the kept game. False when the hash cannot be made (the game is then not kept).
    bool SetNyxorCode(const std::string& code);
    // True when `code` is the fugitive's code: compared with the code of this run, or, in a
    // continued game before his first login, checked against the kept hash.
    bool NyxorCodeMatches(const std::string& code);
    // Seconds the code pad waits before the next try after `misses` wrong codes in a row: none
    // for the first two, 30 after the third, doubling with each further miss up to 64 minutes.
    static int32_t CodeWaitAfterMisses(int32_t misses);
    // A wrong code was entered at his login: counts the miss and starts the wait it calls for.
    void RecordWrongCode();
    // The right code was entered: the misses and any wait are forgotten.
    void RecordRightCode();
    // His code was reset ("Forgot code"): the hour is kept for the detectives' timeline, the
    // detectives are told on their next screen, misses and wait are forgotten.
    void RecordCodeReset();
    // The running game is given up (quit, back to the menu, a new game over it): counted as a
    // premature quit once and no longer kept. Nothing after its end.
    void AbandonGame();
    // Puts the fugitive on a location without making a move (a continued game).
    void PlaceWithoutMove(int32_t location);
    // The number of checkpoints the fugitive has reached.
    int32_t GetReachedCheckpointCount() const;
    // The detectives' first screen, also after the reached-checkpoint screen: the reveal screen
    // when the fugitive reveals himself at this hour and it has not been shown yet, else the
    // hand-over. Only in the detectives' turn of a running game.
    void ShowRevealOrHandOver();

    // ---- checkpoints ----

    // Chooses a location for `_ChP` at its preferred taxi distance from the fugitive; a record
    // that already has a location keeps it.
    void AssignMrMeetingPoint(NyxorCheckPoints& _ChP);
    // The authoring command "AssignMrCheckPoint": assigns the first record without a location.
    void Ass();

    // ---- properties ----

    // The fugitive's current location.
    int32_t m_iCurrentNyxorPos() const { return _iCurrentNyxorPos; }
    // Moves the fugitive there: adds it to his history and marks an assigned checkpoint reached.
    void m_iCurrentNyxorPos(int32_t v);
    // The reveal hour after the last one (0 when the last reveal is not in the list).
    int32_t m_iNyxorNextShowClock() const;
    // The tickets of the moves the detectives have not seen the result of: every move before the
    // first reveal, then the moves after the hour of the last reveal.
    std::vector<Transportation> m_NyxorTransportationsSinceLastShow() const;

    // ---- callbacks ----

    // Sets up a game with music and reads the stored AR-move setting.
    void Awake() override;
    // Keeps the running game in the store when it changed this frame (KeptGame).
    void LateUpdate() override;
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r) override;
    // InitGame, NextPlayer and the other methods that buttons and panels may name.
    const engine::MethodTable* Methods() const override;

    // ---- fields ----
    Difficulty m_Difficulty = Difficulty::easy;  // of the game being set up or played
    int32_t m_iCurrentPlayer = 0;  // 0 the fugitive, 1 the detectives
    float m_fCurrClock = 0;        // whole hours; compared truncated to an integer
    bool m_GameOver = false;       // the game has ended
    bool m_bJustReachedCheckpoint = false;  // consumed when the detectives' turn begins
    int32_t m_DisplayModClock = 1;          // added to the clock wherever an hour is shown
    std::vector<SpezialCountsPerDiff> m_SpezialCountsPerDiff = std::vector<SpezialCountsPerDiff>(3);  // scene
    bool m_bDetectiveUsedSpecialThisRound = false;  // a special was used this hour
    int32_t m_iDetective_OrtungCount = 2;     // remaining location fixes
    int32_t m_iDetective_AnalyseCount = 2;    // remaining movement analyses
    int32_t m_iDetective_OldHMCount = 2;      // remaining checkpoint-distance hints
    int32_t m_iDetective_MonumentCount = 2;   // remaining landmark inspections
    bool m_bDoubleTicket = false;          // a double move is in progress
    int32_t m_iDoubleTicketMoveCount = 0;  // moves of the current double move made so far
    bool m_bHeliMoveAllowed = true;        // helicopter and a new double move allowed this turn
    bool m_bShownQuestionIfArOrNot = false;  // the AR-or-list question was asked this game
    bool m_bShownShowYourSelf = false;  // the reveal screen has just been shown
    std::vector<Boni> m_Boni;               // the bonus table (scene)
    std::string m_sNyxorCode;               // the fugitive's secret code for this game (this run only)
    std::string m_sNyxorCodeHash;           // its slow salted hash, kept with the game; never shown
    std::vector<int32_t> m_NyxorLastPositions;  // every location he stood on, the start first
    int32_t m_iLastKnownNyxorPos = 0;           // the start, then the location of the last reveal
    int32_t m_iNyxorLastShowClock = 0;          // hour of the last reveal, 0 before the first
    int32_t m_iNyxorNextChoosenLocation = 0;    // 0 none chosen; -1 a withdrawn choice
    Transportation m_NyxorNextChoosenTransportation = Transportation::Taxi;  // the ticket for it
    bool m_bNyxorArMove = true;  // he picks his move on the AR board (stored as "NyxorArMove")
    std::vector<NyxorCheckPoints> m_NyxorCheckpoints = std::vector<NyxorCheckPoints>(5);  // scene
    std::vector<int32_t> m_iNyxorShowClocks = {0, 3, 8, 13, 18, 24};  // 0 first, an end mark last
    int32_t m_iNyxorBlackTicketCount = 4;  // the fugitive's tickets: black,
    int32_t m_iNyxorHeliCount = 2;         // helicopter
    int32_t m_iMrDoubleMove = 3;           // and double move
    std::vector<Transportation> m_LastNyxorTransportations;  // a Double entry before each double move
    int32_t m_iWrongCodeCount = 0;    // wrong codes in a row at his login (kept with the game)
    int32_t m_iCodeWaitSeconds = 0;   // whole seconds the code pad still waits before a try (kept)
    std::vector<int32_t> m_CodeResetClocks;  // the hours at which his code was reset (kept)
    bool m_bCodeResetUntold = false;  // a reset the detectives' screen has not told yet (kept)

private:
    int32_t Clock() const { return static_cast<int32_t>(m_fCurrClock); }
    bool TutorialRunning() const;
    bool MakeChosenMove();
    // Why the chosen move may not be made ("" when it may): its ticket is refused.
    std::string ChosenMoveRefusal() const;
    void SpendTicket(Transportation ticket);
    void RecordRevealAtClock(bool onlyBeforeRevealScreen);
    void ContinueDoubleMove(bool clock);
    bool EndDetectivesTurn(bool clock);
    void BeginDetectivesTurn();
    void BeginNyxorTurn();
    void AssignCheckpointsOfCurrentHour();
    void Checkpointreached();
    Boni* GetBoniForCheckpoint(int32_t _iCheckPointCount);
    void GameOver();
    bool CheckDistanceToOtherCheckPoints(int32_t _iWayPointID, int32_t _minDistance);
    void ShowPanel(const std::string& name, bool additional) const;

    int32_t _iCurrentNyxorPos = 1;
};
