/*
 * Holds the state of a running game and sets it up: the clock and player, the detectives' special
 * counts, and the fugitive's place, tickets, checkpoints and secret code. InitGame resets the
 * shared state, then calls ResetNyxor, which picks a start and reads the tickets from the board,
 * and last ClearEveryThing, which tidies the display. The code methods work on one stored code,
 * its hash, a count of misses and a wait. The scene singletons are looked up at each use and may
 * be absent, in which case their part is skipped.
 */
#include "rules/GameData.h"

#include <algorithm>
#include <limits>
#include <string>

#include "audio/SoundPlaya.h"
#include "board/Map.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SecretHash.h"
#include "rules/KeptGame.h"
#include "platform/engine/Scene.h"
#include "screens/GUIfunc.h"
#include "specials/Ortung.h"
#include "specials/Sightseeing.h"
#include "tutorial/DialogSystem.h"

ENGINE_REGISTER_COMPONENT(GameData);

namespace {
// Names the player's stored choice; with another key, choices already stored would no longer be
// found.
constexpr const char* kArMoveKey = "NyxorArMove";
}

GameData* GameData::instance() { return engine::Singleton<GameData>::instance(); }

// Sets up a game at once, then loads the setting for moving on the AR board. A missing key is
// written as true, so the next start finds it. Text that cannot be parsed is reported and counts
// as true for this run, but the stored text is left as it is.
void GameData::Awake() {
    InitGame(true);
    if (!engine::Prefs::HasKey(kArMoveKey)) {
        engine::Prefs::SetString(kArMoveKey, "true");
        m_bNyxorArMove = true;
        return;
    }
    const std::string stored = engine::Prefs::GetString(kArMoveKey);
    bool flag = true;
    if (!engine::ParseArgument(stored, flag)) {
        engine::Log::Error("The stored setting NyxorArMove holds \"" + stored +
                               "\", not True or False; moving on the AR board stays on until the options set it",
                           this);
        // Set again so that the result does not depend on what a failed parse leaves in the flag.
        flag = true;
    }
    m_bNyxorArMove = flag;
}

void GameData::LateUpdate() { KeptGame::KeepIfChanged(); }

// ---- set-up ----

void GameData::InitGame(bool playmusic) {
    if (playmusic)
        if (SoundPlaya* sound = SoundPlaya::instance())
            sound->PlayAudio("Background", true, SoundPlaya::SoundType::Music);

    // A difficulty without an entry does not stop the set-up: the counts stay as they were and
    // everything below still runs.
    if (SpezialCountsPerDiff* counts = GetSpezialCountsPerDiff(m_Difficulty)) {
        m_iDetective_OrtungCount = counts->m_iDetective_OrtungCount;
        m_iDetective_AnalyseCount = counts->m_iDetective_AnalyseCount;
        m_iDetective_OldHMCount = counts->m_iDetective_OldHMCount;
        m_iDetective_MonumentCount = counts->m_iDetective_MonumentCount;
    } else {
        engine::Log::Error("GameData: no special counts for difficulty " + std::string(engine::EnumName(m_Difficulty)) +
                               " among the first three entries of m_SpezialCountsPerDiff; the detectives keep "
                               "their current counts. Add an entry for every difficulty to the scene.",
                           this);
    }

    m_iLastKnownNyxorPos = 0;
    // Zero stands for no reveal yet; m_NyxorTransportationsSinceLastShow treats it as a case of
    // its own.
    m_iNyxorLastShowClock = 0;
    m_bDoubleTicket = false;
    m_GameOver = false;
    m_bJustReachedCheckpoint = false;
    m_iCurrentPlayer = 0;
    m_fCurrClock = 0;
    if (GUIfunc* gui = GUIfunc::instance()) {
        gui->m_State = GUIfunc::CodeState::Set;
        gui->ForgetDetectiveStartLocations();
    }
    m_bShownQuestionIfArOrNot = false;
    ResetNyxor();
    ClearEveryThing();
}

// Text form of the call, used by the method table. Pass a std::string: a bare string literal
// converts to bool first and would pick the other overload.
void GameData::InitGame(const std::string& playmusic) {
    bool flag = false;
    if (!engine::ParseArgument(playmusic, flag)) {
        engine::Log::Error("InitGame expects True or False, not \"" + playmusic + "\"; no game was set up", this);
        return;
    }
    InitGame(flag);
}

// Puts the fugitive back to the beginning for the current m_Difficulty, so that must be set before
// the call. The piece is placed early and hidden at the very end, the same order as in
// PlaceWithoutMove.
void GameData::ResetNyxor() {
    const int32_t start = GetNyxorStartPos();
    _iCurrentNyxorPos = start;
    m_iLastKnownNyxorPos = start;
    Map* map = Map::instance();
    if (map) map->PlaceNyxorOnScene(_iCurrentNyxorPos);
    m_sNyxorCode.clear();
    // The hash must go together with the plain code: NyxorCodeMatches falls back on it when the
    // plain code is empty and would still accept the old one.
    m_sNyxorCodeHash.clear();
    m_iWrongCodeCount = 0;
    m_iCodeWaitSeconds = 0;
    m_CodeResetClocks.clear();
    m_bCodeResetUntold = false;

    // No map and a map without settings for this difficulty end in the same branch: a warning, and
    // the ticket counts stay.
    if (DifficultySettings* tickets = map ? map->GetDifficulty(m_Difficulty) : nullptr) {
        m_iNyxorHeliCount = tickets->m_iHeliCount;
        m_iNyxorBlackTicketCount = tickets->m_iBlackTicketCount;
        m_iMrDoubleMove = tickets->m_iDoubleCount;
    } else {
        engine::Log::Warning("GameData: the fugitive keeps his current tickets, as the board has no ticket settings "
                           "for difficulty " + std::string(engine::EnumName(m_Difficulty)),
                           this);
    }

    m_LastNyxorTransportations.clear();
    m_NyxorLastPositions.clear();
    // The history of positions opens with the start itself, while the list of moves opens empty.
    m_NyxorLastPositions.push_back(start);
    m_bHeliMoveAllowed = true;
    // The entries are blanked in place, so the number of checkpoints stays as it was set.
    for (auto& checkpoint : m_NyxorCheckpoints) {
        checkpoint.m_iWaypointId(-1);
        checkpoint.m_bReached = false;
    }
    if (map) map->HideNyxor();
}

// During the tutorial the start is fixed; otherwise one of the board's marked locations is drawn
// at random. Empty waypoint entries are skipped. The early return for an empty list also keeps the
// draw from indexing into nothing.
int32_t GameData::GetNyxorStartPos() {
    if (TutorialRunning()) return kTutorialStart;
    Map* map = Map::instance();
    std::vector<int32_t> starts;
    if (map)
        for (auto& wp : map->m_Waypoints)
            if (wp && wp->m_bStartPoint) starts.push_back(wp->m_iWaypointID);
    if (starts.empty()) {
        // A game must start somewhere: the first location of the board is the least surprising.
        const int32_t fallback = map && !map->m_Waypoints.empty() && map->m_Waypoints.front()
                                     ? map->m_Waypoints.front()->m_iWaypointID
                                     : 0;
        engine::Log::Error("GameData: the board marks no start location for the fugitive; he starts on the board's "
                           "first location. Mark start locations in the board file.",
                           this);
        return fallback;
    }
    return starts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(starts.size())))];
}

// Looks at no more than the first three entries, and the first match wins. The pointer leads into
// m_SpezialCountsPerDiff itself, so it must not be held while that vector changes; null means
// there is no entry.
SpezialCountsPerDiff* GameData::GetSpezialCountsPerDiff(Difficulty _Diff) {
    for (size_t i = 0; i < 3 && i < m_SpezialCountsPerDiff.size(); ++i)
        if (m_SpezialCountsPerDiff[i].m_Difficulty == _Diff) return &m_SpezialCountsPerDiff[i];
    return nullptr;
}

// Can also be called alone through the method table. Of this object's own fields it resets just
// the detectives' special for the round.
void GameData::ClearEveryThing() {
    if (GUIfunc* gui = GUIfunc::instance()) gui->ClearPositionButtons();
    Map* map = Map::instance();
    if (map) map->HideLocationPoints();
    Ortung::ClearBeacons();
    if (Sightseeing* sights = Sightseeing::instance()) sights->Clean();
    m_bDetectiveUsedSpecialThisRound = false;
    if (map) map->ShowHideLandmarks(true);
}

void GameData::ResetAllowedMoves() { m_bHeliMoveAllowed = true; }

// Without a dialog system there is no tutorial, so the random start applies.
bool GameData::TutorialRunning() const {
    DialogSystem* dialogs = DialogSystem::instance();
    return dialogs && !dialogs->m_SkipTutorial;
}

// ---- the code and the kept game ----

bool GameData::SetNyxorCode(const std::string& code) {
    // The plain code is stored before hashing and stays if hashing fails. False therefore means
    // that the hash is missing, not that the code was refused; the old hash is cleared so that it
    // cannot outlive its code.
    m_sNyxorCode = code;
    auto hash = engine::SecretHash::Make(code);
    if (!hash) {
        m_sNyxorCodeHash.clear();
        engine::Log::Error(hash.error() + " The game goes on but is not kept: a crash would lose it.", this);
        return false;
    }
    m_sNyxorCodeHash = std::move(hash.value());
    return true;
}

// Compares with the plain code while it is known, and otherwise with the hash. The first entry
// that fits the hash is kept as the plain code, so later calls need no hashing. With neither set,
// nothing matches.
bool GameData::NyxorCodeMatches(const std::string& code) {
    if (!m_sNyxorCode.empty()) return code == m_sNyxorCode;
    if (m_sNyxorCodeHash.empty() || !engine::SecretHash::Matches(m_sNyxorCodeHash, code)) return false;
    m_sNyxorCode = code;
    return true;
}

int32_t GameData::CodeWaitAfterMisses(int32_t misses) {
    constexpr int32_t kFreeMisses = 2;
    constexpr int32_t kFirstWaitSeconds = 30;
    constexpr int32_t kMostDoublings = 7;  // 30 s * 2^7: a little over an hour
    if (misses <= kFreeMisses) return 0;
    // Two misses are free; the third gives 30 << 0 = 30 s, the fourth 60 s, the fifth 120 s. From
    // the tenth on the shift stays at 7, which is 3840 s; the cap also keeps the shift within 32
    // bits.
    return kFirstWaitSeconds << std::min(misses - kFreeMisses - 1, kMostDoublings);
}

void GameData::RecordWrongCode() {
    // Stops at the largest value, since a signed overflow is undefined; the wait is at its cap
    // long before.
    if (m_iWrongCodeCount < std::numeric_limits<int32_t>::max()) ++m_iWrongCodeCount;
    // The wait is worked out anew from the count, not added to what was left of the last one.
    m_iCodeWaitSeconds = CodeWaitAfterMisses(m_iWrongCodeCount);
}

void GameData::RecordRightCode() {
    m_iWrongCodeCount = 0;
    m_iCodeWaitSeconds = 0;
}

// Notes the game clock of the reset and raises the untold flag, then forgives the misses as a
// right code does. The code itself is not touched; replacing it is the work of SetNyxorCode.
void GameData::RecordCodeReset() {
    m_CodeResetClocks.push_back(Clock());
    m_bCodeResetUntold = true;
    m_iWrongCodeCount = 0;
    m_iCodeWaitSeconds = 0;
}

void GameData::AbandonGame() {
    // A finished game and one already abandoned are both left alone until InitGame clears the
    // flag.
    if (m_GameOver) return;
    engine::Log::Debug("TRACKED PREMATURE QUIT", this);
    KeptGame::Abandon();
    // Whatever happens next (the scene reloads, or a new game is set up), it is counted once.
    m_GameOver = true;
}

void GameData::PlaceWithoutMove(int32_t location) {
    // Writes the field directly instead of going through the m_iCurrentNyxorPos setter, and leaves
    // the position history and the last known position unchanged.
    _iCurrentNyxorPos = location;
    if (Map* map = Map::instance()) {
        map->PlaceNyxorOnScene(location);
        map->HideNyxor();
    }
}

// ---- properties ----

int32_t GameData::m_iNyxorNextShowClock() const {
    // Finds the last reveal by value and returns the entry after it. With clocks 3, 8, 13 a last
    // reveal at 3 gives 8, while 13 has no successor and gives 13 again. A clock that is not in
    // the list gives 0.
    for (size_t i = 0; i < m_iNyxorShowClocks.size(); ++i)
        if (m_iNyxorShowClocks[i] == m_iNyxorLastShowClock)
            return i + 1 < m_iNyxorShowClocks.size() ? m_iNyxorShowClocks[i + 1] : m_iNyxorShowClocks[i];
    engine::Log::Debug("Should not happen! in Nyxor next show calc", this);
    return 0;
}

std::vector<Transportation> GameData::m_NyxorTransportationsSinceLastShow() const {
    // Move numbers skip the Double entries, so move h is the one made at hour h. Before the first
    // reveal the detectives know only the start, so the move of hour 0 is unseen too.
    const int32_t firstUnseen = m_iNyxorLastShowClock == 0 ? 0 : m_iNyxorLastShowClock + 1;
    std::vector<Transportation> out;
    int32_t move = 0;
    // After a reveal at hour 3, firstUnseen is 4. For the list A, Double, B, C, D, E the moves A
    // to E are numbered 0 to 4, so only E is returned.
    for (Transportation t : m_LastNyxorTransportations) {
        if (t == Transportation::Double) continue;
        if (move >= firstUnseen) out.push_back(t);
        ++move;
    }
    return out;
}

// ---- reflection and messages ----

void GameData::Reflect(engine::Reflector& r) {
    r("m_Difficulty", m_Difficulty);
    r("m_iCurrentPlayer", m_iCurrentPlayer);
    r("m_fCurrClock", m_fCurrClock);
    r("m_GameOver", m_GameOver);
    r("m_bJustReachedCheckpoint", m_bJustReachedCheckpoint);
    r("m_DisplayModClock", m_DisplayModClock);
    r("m_SpezialCountsPerDiff", m_SpezialCountsPerDiff);
    r("m_bDetectiveUsedSpecialThisRound", m_bDetectiveUsedSpecialThisRound);
    r("m_iDetective_OrtungCount", m_iDetective_OrtungCount);
    r("m_iDetective_AnalyseCount", m_iDetective_AnalyseCount);
    r("m_iDetective_OldHMCount", m_iDetective_OldHMCount);
    r("m_iDetective_MonumentCount", m_iDetective_MonumentCount);
    r("m_bDoubleTicket", m_bDoubleTicket);
    r("m_iDoubleTicketMoveCount", m_iDoubleTicketMoveCount);
    r("m_bHeliMoveAllowed", m_bHeliMoveAllowed);
    r("m_bShownQuestionIfArOrNot", m_bShownQuestionIfArOrNot);
    r("m_bShownShowYourSelf", m_bShownShowYourSelf);
    // Goes through getter and setter, so a value written by name takes the same path as one set in
    // code.
    r.Property("m_iCurrentNyxorPos", [&] { return m_iCurrentNyxorPos(); }, [&](int32_t v) { m_iCurrentNyxorPos(v); });
    r("m_Boni", m_Boni);
    // The code is the fugitive's secret on a shared screen: dumps and scripts only see whether
    // one is set, and no scene file can set it.
    if (r.saving()) {
        std::string shown = m_sNyxorCode.empty() ? "" : "(set)";
        // Hands over a local text, so the reflector never gets hold of the real code.
        r("m_sNyxorCode", shown);
    }
    r("m_NyxorLastPositions", m_NyxorLastPositions);
    r("m_iLastKnownNyxorPos", m_iLastKnownNyxorPos);
    r("m_iNyxorLastShowClock", m_iNyxorLastShowClock);
    r("m_iNyxorNextChoosenLocation", m_iNyxorNextChoosenLocation);
    r("m_NyxorNextChoosenTransportation", m_NyxorNextChoosenTransportation);
    r("m_bNyxorArMove", m_bNyxorArMove);
    r("m_NyxorCheckpoints", m_NyxorCheckpoints);
    r("m_iNyxorShowClocks", m_iNyxorShowClocks);
    r("m_iNyxorBlackTicketCount", m_iNyxorBlackTicketCount);
    r("m_iNyxorHeliCount", m_iNyxorHeliCount);
    r("m_iMrDoubleMove", m_iMrDoubleMove);
    r("m_LastNyxorTransportations", m_LastNyxorTransportations);
    r("m_iWrongCodeCount", m_iWrongCodeCount);
    r("m_iCodeWaitSeconds", m_iCodeWaitSeconds);
    r("m_CodeResetClocks", m_CodeResetClocks);
    r("m_bCodeResetUntold", m_bCodeResetUntold);
    // Derived values: read by scripts and state dumps; a value written to them is ignored.
    r.Property("m_iNyxorNextShowClock", [&] { return m_iNyxorNextShowClock(); }, [](int32_t) {});
    r.Property("m_NyxorTransportationsSinceLastShow", [&] { return m_NyxorTransportationsSinceLastShow(); },
               [](const std::vector<Transportation>&) {});
}

const engine::MethodTable* GameData::Methods() const {
    using Text = void (GameData::*)(const std::string&);
    // Built at the first call and shared by all instances, so the returned pointer stays valid.
    // The casts choose the overloads that take text; the last two names lead to the same method.
    static const engine::MethodTable table = engine::MethodTable::For<GameData>()
        .Add("InitGame", static_cast<Text>(&GameData::InitGame))
        .Add("NextPlayer", static_cast<Text>(&GameData::NextPlayer))
        .Add("ResetNyxor", &GameData::ResetNyxor)
        .Add("AbandonGame", &GameData::AbandonGame)
        .Add("ClearEveryThing", &GameData::ClearEveryThing)
        .Add("ResetAllowedMoves", &GameData::ResetAllowedMoves)
        .Add("Ass", &GameData::Ass)
        .Add("AssignMrCheckPoint", &GameData::Ass);
    return &table;
}
