/*
 * Runs the board's start-up, its lookups and the merging of its links. Awake imports the board if
 * the scene brought no waypoints, builds the scene objects where needed, then starts localisation
 * and hides the location points. The lookups scan the lists from the front, skip null entries and
 * return pointers that the lists go on owning. AddConnection keeps a private index beside
 * m_Connections and checks it against the list before relying on it.
 */
#include "board/Map.h"

#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Scene.h"

ENGINE_REGISTER_COMPONENT(Map);

Map* Map::instance() { return engine::Singleton<Map>::instance(); }

void Map::Awake() {
    // A board saved with the scene is used as it is; otherwise the board files are imported now.
    bool imported = false;
    if (m_Waypoints.empty()) {
        (void)ImportChecked();  // every problem is in the log already
        imported = true;
    }
    // After an import the objects are rebuilt even if a root exists, since that root was not made
    // from the waypoints just read.
    if (imported || !m_goScene) CreateSceneObject();
    MarkNumbersOnBoard();
    // The localisation start-up runs here, before the location points are hidden.
    StartLocalisation();
    HideLocationPoints();
}

// The pointer does not keep the waypoint alive, so it must not be held across an import, which
// clears the list.
Waypoint* Map::GetWaypoint(int32_t _ID) {
    for (auto& w : m_Waypoints)
        if (w && w->m_iWaypointID == _ID) return w.get();
    engine::Log::Error("Could not find Wp" + std::to_string(_ID), this);
    return nullptr;
}

Landmark* Map::GetLandMarkByID(int32_t _ID) {
    for (auto& l : m_Landmarks)
        if (l && l->m_iLandmarkID == _ID) return l.get();
    return nullptr;
}

Marker* Map::GetMarkerByCosID(int32_t _ID) {
    for (auto& m : m_Marker)
        if (m && m->m_iMarkerID == _ID) return m.get();
    return nullptr;
}

DifficultySettings* Map::GetDifficulty(Difficulty _D) {
    for (auto& d : m_DifficultySettings)
        if (d && d->m_Difficulty == _D) return d.get();
    engine::Log::Error("Settings for difficulty " + std::string(engine::EnumName(_D)) + " Not found", this);
    return nullptr;
}

// The argument must not be null. If its pair is already listed, its kinds are added to that entry
// and the object itself is not stored. The key holds from in the upper 32 bits and to in the
// lower, so 1 to 2 and 2 to 1 stay separate links.
void Map::AddConnection(std::shared_ptr<Connection> _C) {
    // An index of the (from, to) pairs keeps an import of n links linear. It follows the list
    // as long as only this call adds to it, and is made anew when the list was changed behind it.
    auto key = [](const Connection& c) { return (static_cast<uint64_t>(static_cast<uint32_t>(c.m_iFrom)) << 32) | static_cast<uint32_t>(c.m_iTo); };
    auto indexed = [&](size_t at, const Connection& c) {
        return at < m_Connections.size() && m_Connections[at] && m_Connections[at]->m_iFrom == c.m_iFrom &&
               m_Connections[at]->m_iTo == c.m_iTo;
    };
    auto rebuild = [&] {
        connectionIndex_.clear();
        // When a pair is listed twice, emplace keeps the first position, so later kinds go to the
        // earliest entry.
        for (size_t i = 0; i < m_Connections.size(); ++i)
            if (m_Connections[i]) connectionIndex_.emplace(key(*m_Connections[i]), i);
        indexedCount_ = m_Connections.size();
    };
    if (indexedCount_ != m_Connections.size()) rebuild();
    auto it = connectionIndex_.find(key(*_C));
    // Equal sizes do not prove the index current: a list reordered or edited in place is caught
    // here, when the slot found holds another pair.
    if (it != connectionIndex_.end() && !indexed(it->second, *_C)) {
        rebuild();
        it = connectionIndex_.find(key(*_C));
    }
    if (it != connectionIndex_.end()) {
        for (Transportation t : _C->m_Transportations) m_Connections[it->second]->AddTransportation(t);
        return;
    }
    // The key and position must be taken before the push, which empties the argument and lengthens
    // the list.
    connectionIndex_.emplace(key(*_C), m_Connections.size());
    m_Connections.push_back(std::move(_C));
    indexedCount_ = m_Connections.size();
}

// The connection index is not listed, so a board loaded into a new Map gets its index on the first
// AddConnection.
void Map::Reflect(engine::Reflector& r) {
    r("m_Waypoints", m_Waypoints);
    r("m_Connections", m_Connections);
    r("m_Landmarks", m_Landmarks);
    r("m_Marker", m_Marker);
    r("m_DifficultySettings", m_DifficultySettings);
    r("m_v2MeasureMapSize", m_v2MeasureMapSize);
    r("m_v2FinalMapSize", m_v2FinalMapSize);
    r("m_goOrtungBeaconPrefab", m_goOrtungBeaconPrefab);
    r("m_goNyxorPrefab", m_goNyxorPrefab);
    r("m_goNyxorInstance", m_goNyxorInstance);
    r("m_goLocationMarkerPrefab", m_goLocationMarkerPrefab);
    r("m_goLocationMarkerInstance", m_goLocationMarkerInstance);
    r("m_Ortspunkt_Material", m_Ortspunkt_Material);
    r("m_Ortspunkt_MarkedMaterial", m_Ortspunkt_MarkedMaterial);
    r("m_goScene", m_goScene);
    r("m_goMarker", m_goMarker);
    r("m_goWaypointPrefab", m_goWaypointPrefab);
    r("m_goMarkerSignPrefab", m_goMarkerSignPrefab);
    r("m_v2TrackerScale", m_v2TrackerScale);
    r("m_sSimilarityThreshold", m_sSimilarityThreshold);
    r("m_LoadFiles", m_LoadFiles);
    ReflectLocalisation(r);
}

const engine::MethodTable* Map::Methods() const {
    // Callers use these strings, which can differ from the method names: "CreateScene" runs
    // CreateSceneObject. The casts choose the overloads without parameters.
    static const engine::MethodTable table = engine::MethodTable::For<Map>()
        .Add("CreateScene", &Map::CreateSceneObject)
        .Add("ReadPosFromScene", &Map::ReadPositionFromScene)
        .Add("CreateMarker", &Map::CreateMarker)
        .Add("HideLocationPoints", &Map::HideLocationPoints)
        .Add("ShowLocationPoint", &Map::ShowLocationPoint)
        .Add("MarkLocationPoint", &Map::MarkLocationPoint)
        .Add("ShowHideLandmarks", &Map::ShowHideLandmarks)
        .Add("PlaceNyxorOnScene", static_cast<void (Map::*)()>(&Map::PlaceNyxorOnScene))
        .Add("HideNyxor", &Map::HideNyxor)
        .Add("ImportLoka", static_cast<void (Map::*)()>(&Map::ImportLoka))
        .Add("Lokalize", &Map::LokalizeAllLabels);
    return &table;
}
