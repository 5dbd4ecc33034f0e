// A small board and the main scene's singletons for the rules and specials tests.
//
// The ten-location board, as its rows would read in the board file (links are listed in the rows of
// both ends unless marked one-way):
//
//   taxi   1-2-3-4-5-6-7-8 in a line, so the taxi distance between i and j is |i - j| on it;
//          1->10 one way (listed only in 1's row)
//   bus    1-9 (9 has no taxi link), 4-5 (beside the taxi link: one connection, flag 6)
//   subway 2-6        boat 3-8
//   landmarks 5 at {1}, 7 at {3}, 9 at {4, 5}, 11 at {8}
//   printed checkpoints {4, 5, 6, 9}; start location {1}; detective starts {2, 3}
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "audio/SoundPlaya.h"
#include "board/Map.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "rules/GameData.h"
#include "rules/WayCalc.h"
#include "screens/GUIfunc.h"
#include "specials/Analyse.h"
#include "specials/OldHarrowmere.h"
#include "specials/Ortung.h"
#include "specials/Sightseeing.h"
#include "tutorial/DialogSystem.h"
#include "ui/GUI_PanelManager.h"

struct BoardRow {
    int id;
    std::vector<int> taxi, bus, subway, boat;
    int landmark = -1;
    bool checkpoint = false, start = false, meeting = false, detective = false;
};

inline std::vector<BoardRow> TenLocationBoard() {
    return {
        {1, {2, 10}, {9}, {}, {}, 5, false, true},
        {2, {1, 3}, {}, {6}, {}, -1, false, false, false, true},
        {3, {2, 4}, {}, {}, {8}, 7, false, false, false, true},
        {4, {3, 5}, {5}, {}, {}, 9, true},
        {5, {4, 6}, {4}, {}, {}, 9, true},
        {6, {5, 7}, {}, {2}, {}, -1, true},
        {7, {6, 8}, {}, {}, {}},
        {8, {7}, {}, {}, {3}, 11},
        {9, {}, {1}, {}, {}, -1, true},
        {10, {}, {}, {}, {}},
    };
}

// Notes each panel that the panel manager shows: one spy per panel, named after it, is the
// receiver of the panel's call on show. "+" marks a panel shown as an overlay.
class PanelSpy : public engine::Component {
    ENGINE_COMPONENT(PanelSpy)
public:
    static inline std::vector<std::string> shown;
    void Shown() {
        bool overlay = false;
        for (auto& p : GUI_PanelManager::instance()->m_AdditionalPanel) overlay = overlay || p->m_Name == name();
        shown.push_back((overlay ? "+" : "") + name());
    }
    const engine::MethodTable* Methods() const override {
        static const engine::MethodTable table = engine::MethodTable::For<PanelSpy>().Add("Shown", &PanelSpy::Shown);
        return &table;
    }
};

inline engine::Template MakeTemplate(const std::string& name, const std::string& json) {
    return engine::Template{name, std::make_shared<const engine::Json>(engine::Json::parse(json))};
}

class RulesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::SetDebug(true);
        engine::Prefs::DeleteAll();
        engine::Random::InitState(1234);
    }
    void TearDown() override {
        engine::Log::SetDebug(false);
        EngineFixture::TearDown();
    }

    // Builds the board from rows, with location points, landmark models and beacon templates.
    Map* BuildBoard(const std::vector<BoardRow>& rows) {
        engine::SceneObject* o = engine::SceneObject::Create("Map");
        o->SetActive(false);  // filled before it wakes, so that it keeps this board
        map = o->AddComponent<Map>();
        std::map<int, engine::Vector2> landmarks;  // each at its first location
        for (const BoardRow& row : rows) {
            auto wp = std::make_shared<Waypoint>(row.id, row.checkpoint);
            wp->m_iNearbyLandmarkID = row.landmark;
            wp->m_bStartPoint = row.start;
            wp->m_bMeetingpoint = row.meeting;
            wp->m_bDetectiveStart = row.detective;
            wp->m_v2Pos = {static_cast<float>(row.id * 10), 0};
            map->m_Waypoints.push_back(wp);
            const std::pair<const std::vector<int>*, Transportation> kinds[] = {
                {&row.taxi, Transportation::Taxi}, {&row.bus, Transportation::Bus},
                {&row.subway, Transportation::Subway}, {&row.boat, Transportation::Boat}};
            for (auto [ids, kind] : kinds)
                for (int to : *ids) Link(row.id, to, kind);
            if (row.landmark != -1) landmarks.emplace(row.landmark, wp->m_v2Pos);
        }
        for (auto& c : map->m_Connections)
            for (auto& wp : map->m_Waypoints)
                if (wp->m_iWaypointID == c->m_iFrom) wp->m_Connections.push_back(c);
        for (auto& [id, place] : landmarks) {
            auto l = std::make_shared<Landmark>(id, "Sight " + std::to_string(id));
            l->m_v2Pos = place;
            l->m_Prefab = MakeTemplate("Sight", R"({"name": "Sight", "components": [{"type": "Renderer"},
                                                     {"type": "BoxCollider", "size": [4, 4, 4]}]})");
            map->m_Landmarks.push_back(l);
        }
        for (Difficulty d : {Difficulty::easy, Difficulty::medium, Difficulty::hard}) {
            auto s = std::make_shared<DifficultySettings>();
            s->m_Difficulty = d;
            s->m_iBlackTicketCount = 5 + static_cast<int>(d);
            s->m_iHeliCount = 2 + static_cast<int>(d);
            s->m_iDoubleCount = 1 + static_cast<int>(d);
            map->m_DifficultySettings.push_back(s);
        }
        map->m_v2MeasureMapSize = {100, 100};
        map->m_v2FinalMapSize = {100, 100};
        map->m_v2TrackerScale = {1, 1};
        map->m_goWaypointPrefab = MakeTemplate("WP", R"({"name": "WP", "components": [{"type": "Renderer"}]})");
        map->m_goNyxorPrefab = MakeTemplate("Figure", R"({"name": "Figure"})");
        map->m_goOrtungBeaconPrefab = MakeTemplate(
            "Beacon", R"({"name": "Beacon", "components": [{"type": "Renderer"}],
                          "children": [{"name": "Glow", "components": [{"type": "Renderer"}]},
                                       {"name": "Off", "active": false, "components": [{"type": "Renderer"}]}]})");
        o->SetActive(true);
        return map;
    }

    // The singletons of the main scene, GameData last as it sets up a game when it wakes.
    // `tutorial` plays the guided tutorial game.
    GameData* MakeGame(bool tutorial = false, const std::function<void(GameData&)>& prepare = {}) {
        gui = engine::SceneObject::Create("GUIfunc")->AddComponent<GUIfunc>();
        auto* panels = engine::SceneObject::Create("Panels")->AddComponent<GUI_PanelManager>();
        for (const char* name : {"NyxorCode", "Nyxor", "NyxorShowYourSelf", "DetectiveGiveTo", "NyxorReachedTP",
                                 "NyxorReachedAllTP", "NyxorEscaped", "GameOver"}) {
            auto panel = std::make_shared<GUI_MainPanel>();
            panel->m_Name = name;
            panel->m_FunctionCallOnShow = "Shown";
            panel->m_FunctionTarget = engine::SceneObject::Create(name, panels->gameObject());
            panel->m_FunctionTarget->AddComponent<PanelSpy>();
            panels->m_Panels.push_back(panel);
        }
        PanelSpy::shown.clear();
        auto* sound = engine::SceneObject::Create("Sound")->AddComponent<SoundPlaya>();
        for (const char* name : {"Background", "Nyxor_Belohnung"})
            sound->m_Sounds.push_back({name, {engine::AudioClip::FromSamples(name, 8000, 1, std::vector<int16_t>(8000))}});
        dialogs = engine::SceneObject::Create("Dialogs")->AddComponent<DialogSystem>();
        dialogs->m_SkipTutorial = !tutorial;
        ortung = engine::SceneObject::Create("Ortung")->AddComponent<Ortung>();
        engine::SceneObject::Create("OldHarrowmere")->AddComponent<OldHarrowmere>();
        analyse = engine::SceneObject::Create("Analyse")->AddComponent<Analyse>();
        sights = engine::SceneObject::Create("Sightseeing")->AddComponent<Sightseeing>();
        engine::SceneObject* o = engine::SceneObject::Create("GameData");
        o->SetActive(false);
        game = o->AddComponent<GameData>();
        game->m_NyxorCheckpoints.clear();
        if (prepare) prepare(*game);
        o->SetActive(true);
        TakePanels();
        TakeSounds();
        return game;
    }

    // The panels shown since the last call, in order ("+" marks an overlay).
    std::vector<std::string> TakePanels() { return std::exchange(PanelSpy::shown, {}); }
    // The sounds playing, which are then stopped: those started since the last call.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> out;
        for (auto& source : SoundPlaya::instance()->m_AudioSources)
            if (source && source->isPlaying()) {
                out.push_back(source->clip()->name());
                source->Stop();
            }
        return out;
    }

    // The waypoint's distance mark.
    int Mark(int id) { return map->GetWaypoint(id)->m_iDistance; }

    Map* map = nullptr;
    GameData* game = nullptr;
    GUIfunc* gui = nullptr;
    DialogSystem* dialogs = nullptr;
    Ortung* ortung = nullptr;
    Analyse* analyse = nullptr;
    Sightseeing* sights = nullptr;

private:
    void Link(int from, int to, Transportation kind) {
        for (auto& c : map->m_Connections)
            if (c->m_iFrom == from && c->m_iTo == to) {
                c->AddTransportation(kind);
                return;
            }
        map->m_Connections.push_back(std::make_shared<Connection>(from, to, kind));
    }

};
