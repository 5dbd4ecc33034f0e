// A five-location board for the board's tests, written as the three board files into a fresh
// resource folder, and a Map made the way the scene loader makes one (fields first, then Awake).
//
//   1 --taxi-- 2 --taxi-- 4 --taxi-- 5      bus 1-3, underground 3-5, boat 2-5
//   1 --taxi-- 3 --taxi-- 4                 landmarks: 1 (locations 1, 2), 2 (4, 5), 3 (3)
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "EngineFixture.h"
#include "board/Map.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"

namespace fixture {

inline const char* const kBoard =
    "Ortspunkt,Verbindungen_Taxi,Verbindungen_Bus,Verbindungen_Ubahn,Verbindungen_Schiff,Sehenswürdigkeit,"
    "Kontrollpunkt,PosX,PosY,Startpunkt,Treffpunkt,Detektivstart\n"
    "1,\"2,3,\",\"3,\",,,1,False,\"100\",\"40\",True,False,False\n"
    "2,\"1,4,\",,,\"5,\",1,True,\"300,5\",\"60\",False,True,True\n"
    "3,\"1,4,\",\"1,\",\"5,\",,3,False,\"500\",\"250\",True,True,False\n"
    "4,\"2,3,5,\",,,,2,False,\"700\",\"400\",False,True,True\n"
    "5,\"4,\",,\"3,\",\"2,\",2,True,\"900\",\"450\",False,False,True\n";

inline const char* const kLandmarks =
    "ID,Name,PosX,PosY\n"
    "1,Old Mill,200,50\n"
    "2,Harbour Gate,800,420\n"
    "3,Clock Yard,500,200\n";

inline const char* const kScales =
    "Groesse,Breite,Hoehe\n"
    "MeasureMapSize,1000,500\n"
    "FinalMapSize,500,250\n";

// A location point: a disc (the look) on a child, a collider on the object itself.
inline const char* const kPointTemplate = R"({"name": "Point",
  "components": [{"type": "SphereCollider", "radius": 2}],
  "children": [{"name": "Look", "components": [{"type": "Renderer", "mesh": "Disc"}]}]})";
inline const char* const kRingTemplate = R"({"name": "Ring", "components": [{"type": "Renderer", "mesh": "Ring"}]})";
inline const char* const kFigureTemplate = R"({"name": "Figure", "components": [{"type": "Renderer", "mesh": "Pawn"}]})";
// A landmark model that brings its own Landmark_mono, which the board must reuse.
inline const char* const kLandmarkTemplate = R"({"name": "Tower",
  "components": [{"type": "BoxCollider", "size": [4, 4, 4]}, {"type": "Landmark_mono"}],
  "children": [{"name": "Roof", "components": [{"type": "Renderer", "mesh": "Building"}]}]})";

inline engine::Template MakeTemplate(const std::string& name, const char* json) {
    return {name, std::make_shared<const engine::Json>(engine::Json::parse(json))};
}

}  // namespace fixture

class BoardFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("nyxor-board-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        WriteData("SpielPlanHM", fixture::kBoard);
        WriteData("Landmarks", fixture::kLandmarks);
        WriteData("MapScales", fixture::kScales);
        engine::Resources::SetRoot(root_);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Replaces data/NAME.txt of the test's resource folder.
    void WriteData(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "data" / (name + ".txt"), std::ios::binary) << text;
    }

    // A Map on a new object; `setup` sets its fields before it wakes, as a scene file would.
    Map* MakeMap(const std::function<void(Map&)>& setup = {}) {
        engine::Scene& scene = engine::Scene::Active();
        scene.BeginBatch();
        engine::SceneObject* o = engine::SceneObject::Create("Map");
        scene.NoteCreated(*o);
        Map* map = o->AddComponent<Map>();
        if (setup) setup(*map);
        scene.EndBatch();
        return map;
    }

    // The fields the board scene gives the Map: all three files and the templates.
    static void SceneData(Map& m) {
        m.m_LoadFiles = {"SpielPlanHM", "Landmarks", "MapScales"};
        m.m_goWaypointPrefab = fixture::MakeTemplate("Point", fixture::kPointTemplate);
        m.m_goLocationMarkerPrefab = fixture::MakeTemplate("Ring", fixture::kRingTemplate);
        m.m_goNyxorPrefab = fixture::MakeTemplate("Figure", fixture::kFigureTemplate);
        m.m_v2TrackerScale = {2, 2};
        m.m_Ortspunkt_Material.color = {1, 1, 0, 0.5f};
        m.m_Ortspunkt_MarkedMaterial.color = {1, 1, 1, 1};
        for (int id = 1; id <= 3; ++id) {
            auto l = std::make_shared<Landmark>(id, "");
            l->m_Prefab = fixture::MakeTemplate("Tower", fixture::kLandmarkTemplate);
            m.m_Landmarks.push_back(l);
        }
    }

    // A Map that does not wake, for import tests that call the operations themselves.
    Map* SleepingMap() {
        engine::SceneObject* o = engine::SceneObject::Create("Sleeping");
        o->SetActive(false);
        return o->AddComponent<Map>();
    }

    std::filesystem::path root_;
};
