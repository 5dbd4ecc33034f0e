#include "rules/KeptGame.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "board/Connection.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/dialog/Alert.h"
#include "platform/engine/KeptRecords.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SecretHash.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_MainPanel.h"
#include "ui/GUI_PanelManager.h"

namespace {

using engine::Json;

// The rules' state that a continued game needs; everything else of GameData comes from the scene
// (tables, reveal hours) or the settings (the AR move). The fugitive's location is kept apart:
// its setter makes a move.
constexpr std::string_view kGameFields[] = {
    "m_Difficulty", "m_iCurrentPlayer", "m_fCurrClock", "m_bJustReachedCheckpoint",
    "m_bDetectiveUsedSpecialThisRound", "m_iDetective_OrtungCount", "m_iDetective_AnalyseCount",
    "m_iDetective_OldHMCount", "m_iDetective_MonumentCount", "m_bDoubleTicket", "m_iDoubleTicketMoveCount",
    "m_bHeliMoveAllowed", "m_bShownQuestionIfArOrNot", "m_bShownShowYourSelf", "m_NyxorLastPositions",
    "m_iLastKnownNyxorPos", "m_iNyxorLastShowClock", "m_NyxorCheckpoints", "m_iNyxorBlackTicketCount",
    "m_iNyxorHeliCount", "m_iMrDoubleMove", "m_LastNyxorTransportations",
    // The code pad's misses and wait, so that a restart is no way round the wait, and the code's
    // resets, which the detectives are told of.
    "m_iWrongCodeCount", "m_iCodeWaitSeconds", "m_CodeResetClocks", "m_bCodeResetUntold",
};

// The detectives' screens that a continued game opens again as they were left; any other screen
// of their turn (the analysis view, a notice) continues on their main screen.
constexpr std::string_view kDetectiveScreens[] = {"DetectiveGiveTo", "Detective", "NyxorShowYourSelf",
                                                   "NyxorReachedTP"};

std::string s_lastWritten;  // the state last written, to write only changes
std::string s_lastQuick;    // its fingerprint (Quick)
bool s_writeFailed = false;  // a failed write is reported once until one succeeds again

bool TutorialRunning() {
    DialogSystem* dialogs = DialogSystem::instance();
    return dialogs && !dialogs->m_SkipTutorial;
}

std::string CurrentPanel() {
    GUI_PanelManager* panels = GUI_PanelManager::instance();
    return panels && panels->m_CurrentPanel ? panels->m_CurrentPanel->m_Name : std::string();
}

// FNV-1a, 64 bits: a stable fingerprint, not a secret.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint8_t>(v >> (8 * i));
            h *= 1099511628211ull;
        }
    }
    std::string Hex() const {
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        return buf;
    }
};

// The seed of a continued game's draws, taken from the code's hash (its salt is random).
int64_t SeedOf(const std::string& codeHash) {
    Fingerprint f;
    for (char c : codeHash) f.Add(c);
    return static_cast<int64_t>(f.h & 0x7fffffff);
}

// A cheap fingerprint of everything Encode writes, taken every frame: the state is encoded (which
// walks every field of GameData) only when it changed. Lists the same fields as kGameFields.
std::string Quick(const GameData& g, const GUIfunc& gui) {
    std::string out;
    auto add = [&out](auto v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    auto list = [&](const auto& values) {
        add(values.size());
        for (auto v : values) add(v);
    };
    add(g.m_Difficulty);
    add(g.m_iCurrentPlayer);
    add(g.m_fCurrClock);
    for (bool b : {g.m_bJustReachedCheckpoint, g.m_bDetectiveUsedSpecialThisRound, g.m_bDoubleTicket,
                   g.m_bHeliMoveAllowed, g.m_bShownQuestionIfArOrNot, g.m_bShownShowYourSelf, g.m_bCodeResetUntold})
        add(b);
    for (int32_t v : {g.m_iDetective_OrtungCount, g.m_iDetective_AnalyseCount, g.m_iDetective_OldHMCount,
                      g.m_iDetective_MonumentCount, g.m_iDoubleTicketMoveCount, g.m_iLastKnownNyxorPos,
                      g.m_iNyxorLastShowClock, g.m_iNyxorBlackTicketCount, g.m_iNyxorHeliCount, g.m_iMrDoubleMove,
                      g.m_iCurrentNyxorPos(), g.m_iWrongCodeCount, g.m_iCodeWaitSeconds})
        add(v);
    list(g.m_NyxorLastPositions);
    list(g.m_CodeResetClocks);
    list(g.m_LastNyxorTransportations);
    for (const NyxorCheckPoints& c : g.m_NyxorCheckpoints) {
        add(c.m_iWaypointId());
        add(c.m_bReached);
        add(c.m_i_Pref_Round);
        add(c.m_i_Pref_Distance);
    }
    list(gui.DrawnStartLocations());
    out += CurrentPanel();
    return out;
}

Json Encode(GameData& game, GUIfunc& gui) {
    Json all;
    engine::Reflector saver(engine::Reflector::Mode::Save, all);
    game.Reflect(saver);
    Json fields = Json::object();
    for (std::string_view name : kGameFields)
        if (auto it = all.find(name); it != all.end()) fields[std::string(name)] = *it;
    Json state;
    state["version"] = KeptGame::kSchemaVersion;
    state["game"] = std::move(fields);
    state["position"] = game.m_iCurrentNyxorPos();
    state["screen"] = {{"panel", CurrentPanel()}, {"startLocations", gui.DrawnStartLocations()}};
    return state;
}

// A kept record checked against this program and board: the state, or why it cannot be used.
struct Checked {
    engine::KeptRecord record;
    Json state;
    std::string problem;  // empty: usable
};

Checked Check(engine::KeptRecord record) {
    Checked c{std::move(record), {}, {}};
    const engine::KeptRecord& r = c.record;
    if (r.schema < 1 || r.schema > KeptGame::kSchemaVersion) {
        c.problem = "it was written in schema version " + std::to_string(r.schema) + ", this program reads 1 to " +
                    std::to_string(KeptGame::kSchemaVersion);
        return c;
    }
    if (r.boardHash != KeptGame::BoardHash()) {
        c.problem = "it belongs to another board (hash " + r.boardHash + ")";
        return c;
    }
    if (!engine::SecretHash::LooksValid(r.secretHash)) {
        c.problem = "the fugitive's code is not kept as a hash this program can check";
        return c;
    }
    c.state = Json::parse(r.state, nullptr, false);
    if (c.state.is_discarded() || !c.state.is_object() || !c.state.contains("game") || !c.state["game"].is_object() ||
        !c.state.contains("position") || !c.state["position"].is_number_integer()) {
        c.problem = "its state is not the JSON this program writes";
        return c;
    }
    const Json& game = c.state["game"];
    auto integer = [&](const char* name) { return game.contains(name) && game[name].is_number(); };
    if (!integer("m_iCurrentPlayer") || !integer("m_fCurrClock")) {
        c.problem = "its state lacks the side to move or the clock";
        return c;
    }
    const int player = game["m_iCurrentPlayer"].get<int>();
    const double clock = game["m_fCurrClock"].get<double>();
    Map* map = Map::instance();
    const int position = c.state["position"].get<int>();
    if ((player != 0 && player != 1) || !(clock >= 0 && clock < 24) || (map && !map->GetWaypoint(position))) {
        c.problem = "its state holds a side, an hour or a location that no game has";
        return c;
    }
    Difficulty difficulty{};
    if (!engine::EnumFromName(r.difficulty, difficulty)) {
        c.problem = "its difficulty \"" + r.difficulty + "\" is none of easy, medium and hard";
        return c;
    }
    return c;
}

// The kept record, checked; a record that cannot be used is set aside and reported here, once.
std::optional<Checked> ReadUsable() {
    auto read = engine::KeptRecords::Read(KeptGame::kRecordName);
    std::optional<Checked> checked;
    std::string problem;
    if (!read) {
        problem = read.error();
    } else if (!read->has_value()) {
        return std::nullopt;
    } else {
        checked = Check(std::move(**read));
        problem = checked->problem;
    }
    if (problem.empty()) return checked;
    auto aside = engine::KeptRecords::SetAside(KeptGame::kRecordName);
    engine::Log::Error("The kept game cannot be continued: " + problem + ". " +
                       (aside ? "It was set aside as \"" + *aside + "\" in the store " : "It could not be set aside: " + aside.error() + " ") +
                       "and a new game can be started from the menu.");
    Map* map = Map::instance();
    const std::string message = map ? map->GetText("$_Main_KeptGameSetAside") : "$_Main_KeptGameSetAside";
    const std::string ok = map ? map->GetText("$_Button_Ok") : "OK";
    (void)dialog::Alert::Show("", message, ok, "");
    return std::nullopt;
}

}  // namespace

void KeptGame::KeepIfChanged() {
    GameData* game = GameData::instance();
    GUIfunc* gui = GUIfunc::instance();
    if (!game || !gui || !gui->m_bIngame || game->m_GameOver || game->m_sNyxorCodeHash.empty() || TutorialRunning())
        return;
    std::string quick = Quick(*game, *gui);
    if (quick == s_lastQuick && !s_writeFailed) return;
    std::string text = Encode(*game, *gui).dump();
    if (text == s_lastWritten) {
        s_lastQuick = std::move(quick);
        return;
    }
    engine::KeptRecord record;
    record.schema = kSchemaVersion;
    record.boardHash = BoardHash();
    record.difficulty = std::string(engine::EnumName(game->m_Difficulty));
    record.seed = SeedOf(game->m_sNyxorCodeHash);
    record.state = text;
    record.secretHash = game->m_sNyxorCodeHash;
    if (auto written = engine::KeptRecords::Write(kRecordName, record); !written) {
        if (!s_writeFailed) engine::Log::Error(written.error() + " The game goes on but may be lost in a crash.");
        s_writeFailed = true;
        return;
    }
    s_writeFailed = false;
    s_lastWritten = std::move(text);
    s_lastQuick = std::move(quick);
}

std::optional<KeptGame::Summary> KeptGame::Offer() {
    std::optional<Checked> kept = ReadUsable();
    if (!kept) return std::nullopt;
    Summary s;
    const Json& game = kept->state["game"];
    GameData* data = GameData::instance();
    s.hour = static_cast<int32_t>(game["m_fCurrClock"].get<double>()) + (data ? data->m_DisplayModClock : 1);
    (void)engine::EnumFromName(kept->record.difficulty, s.difficulty);
    return s;
}

std::optional<std::string> KeptGame::Continue() {
    GameData* game = GameData::instance();
    GUIfunc* gui = GUIfunc::instance();
    if (!game || !gui) {
        engine::Log::Error("No kept game can be continued in a scene without GameData and GUIfunc");
        return std::nullopt;
    }
    std::optional<Checked> kept = ReadUsable();
    if (!kept) return std::nullopt;
    Json& state = kept->state;

    // A fresh game first, so that nothing of the one on screen stays; then the kept state over it.
    Difficulty difficulty{};
    (void)engine::EnumFromName(kept->record.difficulty, difficulty);
    game->m_Difficulty = difficulty;
    game->InitGame(false);
    Json fields = Json::object();
    for (std::string_view name : kGameFields)
        if (auto it = state["game"].find(name); it != state["game"].end()) fields[std::string(name)] = *it;
    engine::Reflector loader(engine::Reflector::Mode::Load, fields);
    game->Reflect(loader);
    for (const std::string& e : loader.errors()) engine::Log::Warning("The kept game's " + e + "; that value starts afresh");
    game->PlaceWithoutMove(state["position"].get<int32_t>());
    game->m_iNyxorNextChoosenLocation = 0;
    game->m_sNyxorCode.clear();  // known again at his first login
    game->m_sNyxorCodeHash = kept->record.secretHash;

    gui->m_State = GUIfunc::CodeState::Login;
    // After a miss the pad offers the reset again, as it did before the restart.
    gui->m_bForgotCode = game->m_iWrongCodeCount > 0;
    std::string panel;
    if (state.contains("screen") && state["screen"].is_object()) {
        const Json& screen = state["screen"];
        if (screen.contains("panel") && screen["panel"].is_string()) panel = screen["panel"].get<std::string>();
        std::vector<int32_t> starts;
        if (screen.contains("startLocations") && screen["startLocations"].is_array())
            for (const Json& v : screen["startLocations"])
                if (v.is_number_integer()) starts.push_back(v.get<int32_t>());
        gui->DrawnStartLocations(std::move(starts));
    }
    // Version 1 kept no screen: the side to move starts on its first screen.
    int32_t moves = static_cast<int32_t>(game->m_NyxorLastPositions.size());
    engine::Random::InitState(static_cast<uint32_t>(kept->record.seed + moves));
    s_lastWritten = state.dump();
    s_lastQuick.clear();
    if (game->m_iCurrentPlayer == 0) return std::string("NyxorCode");
    if (std::find(std::begin(kDetectiveScreens), std::end(kDetectiveScreens), panel) != std::end(kDetectiveScreens))
        return panel;
    return std::string(panel.empty() ? "DetectiveGiveTo" : "Detective");
}

void KeptGame::Discard() {
    if (auto removed = engine::KeptRecords::Remove(kRecordName); !removed) engine::Log::Error(removed.error());
    ForgetLastWritten();
}

void KeptGame::Abandon() {
    if (auto removed = engine::KeptRecords::Remove(kRecordName, kPrematureQuitKey); !removed)
        engine::Log::Error(removed.error());
    KeptGame::ForgetLastWritten();
}

bool KeptGame::Exists() {
    auto read = engine::KeptRecords::Read(kRecordName);
    return !read || read->has_value();
}

std::string KeptGame::BoardHash() {
    Fingerprint f;
    if (Map* map = Map::instance())
        for (const auto& wp : map->m_Waypoints) {
            if (!wp) continue;
            f.Add(wp->m_iWaypointID);
            f.Add((wp->m_bCheckpoint ? 1 : 0) | (wp->m_bMeetingpoint ? 2 : 0) | (wp->m_bStartPoint ? 4 : 0) |
                  (wp->m_bDetectiveStart ? 8 : 0));
            f.Add(wp->m_iNearbyLandmarkID);
            for (const auto& link : wp->m_Connections)
                if (link) {
                    f.Add(link->m_iTo);
                    f.Add(link->m_iTransportFlag);
                }
        }
    return f.Hex();
}

void KeptGame::ForgetLastWritten() {
    s_lastWritten.clear();
    s_lastQuick.clear();
}
