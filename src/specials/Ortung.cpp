/*
 * Puts a coloured beacon on every checkpoint location, the colour telling how far it is from the
 * fugitive. Calculate first lets WayCalc work out the distances, then reads m_iDistance of each
 * checkpoint waypoint and passes place and colour to PutBeacon. The beacons hang under the board's
 * scene root and are remembered in m_Beacons. Another Calculate adds to that list and does not
 * remove earlier beacons; ClearBeacons does.
 */
#include "specials/Ortung.h"

#include <string>

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "rules/GameData.h"
#include "rules/WayCalc.h"

ENGINE_REGISTER_COMPONENT(Ortung);

Ortung* Ortung::instance() { return engine::Singleton<Ortung>::instance(); }

engine::Color Ortung::BeaconColor(int32_t _iDistance) {
    if (_iDistance <= 3) return kGreen;
    if (_iDistance == 4) return kYellow;
    return kRed;
}

void Ortung::Calculate() {
    GameData* game = GameData::instance();
    if (!game) {
        engine::Log::Error("Ortung: no GameData in the scene; no location fix", this);
        return;
    }
    Calculate(game->m_iCurrentNyxorPos());
}

void Ortung::Calculate(int32_t _NyxorPos) {
    Map* map = Map::instance();
    if (!map || !map->m_goScene) {
        engine::Log::Error("Ortung: the board and its scene objects are needed for the location fix", this);
        return;
    }
    if (!map->m_goOrtungBeaconPrefab) {
        engine::Log::Error("Ortung: the board has no beacon template (m_goOrtungBeaconPrefab); no beacons shown", this);
        return;
    }
    WayCalc::CalcAdjazent(_NyxorPos, 0);
    for (auto& wp : map->m_Waypoints) {
        if (!wp || !wp->m_bCheckpoint) continue;
        // The location point's place, or where it would stand when the points were not built.
        const engine::Vector3 place =
            wp->m_Instance ? wp->m_Instance->transform().localPosition() : map->BoardToScene(wp->m_v2Pos);
        PutBeacon(*map->m_goScene, place, BeaconColor(wp->m_iDistance));
    }
}

// Needs a Map with a beacon template, which Calculate has checked before the first call.
void Ortung::PutBeacon(engine::SceneObject& boardRoot, engine::Vector3 localPosition, engine::Color color) {
    engine::SceneObject* beacon = engine::Instantiate(Map::instance()->m_goOrtungBeaconPrefab, &boardRoot);
    if (!beacon) return;
    engine::Transform& t = beacon->transform();
    t.localPosition(localPosition);
    t.localRotation(engine::Quaternion::identity());
    // Unit size in the world, whatever the board's scale.
    const engine::Vector3 s = boardRoot.transform().lossyScale();
    // The parent's scale is cancelled per axis: a board scaled by 0.5 gives the beacon 2, and 0.5
    // * 2 = 1. A zero axis gets 1 instead of a division by zero.
    auto inverse = [](float v) { return v != 0 ? 1 / v : 1.0f; };
    t.localScale({inverse(s.x), inverse(s.y), inverse(s.z)});
    m_Beacons.push_back(beacon);
    for (engine::Renderer* r : beacon->GetComponentsInChildren<engine::Renderer>()) r->material().color = color;
}

void Ortung::ClearBeacons() {
    // A reference may be empty by now, so each is tested before Destroy; emptying the list
    // afterwards keeps a later call from handling the same beacons again.
    for (auto& beacon : m_Beacons)
        if (beacon) engine::Destroy(beacon.get());
    m_Beacons.clear();
}

void Ortung::Reflect(engine::Reflector& r) { r("m_Beacons", m_Beacons); }

const engine::MethodTable* Ortung::Methods() const {
    // The cast picks the overload without parameters, since the overloaded name alone would be
    // ambiguous.
    static const engine::MethodTable table = engine::MethodTable::For<Ortung>()
        .Add("Calculate", static_cast<void (Ortung::*)()>(&Ortung::Calculate));
    return &table;
}
