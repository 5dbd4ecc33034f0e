// The board's objects in the 3D scene: the mapping from board coordinates, building the root
// "SceneGen" with the landmark models and location points, reading moved objects back, and the
// run-time operations that show, hide and mark location points and place the fugitive's figure.
#include <cmath>
#include <functional>

#include "board/BoardSight.h"
#include "board/Landmark_mono.h"
#include "board/Map.h"
#include "board/Waypont_Mono.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"

namespace {

void SetActiveRecursively(engine::SceneObject& o, bool active) {
    o.SetActive(active);
    for (auto& child : o.children()) SetActiveRecursively(*child, active);
}

// A location point's look: the first renderer on it or below it, inactive ones included.
engine::Renderer* LookOf(engine::SceneObject& point) {
    return point.GetComponentInChildren<engine::Renderer>(engine::Inactive::Include);
}

// Sets a template's own component of type T, or adds one, so that a template may bring it.
template <class T>
T& NeedComponent(engine::SceneObject& o) {
    if (T* t = o.GetComponent<T>()) return *t;
    return *o.AddComponent<T>();
}

}  // namespace

engine::Vector2 Map::MapRatio() const {
    // A board without map sizes maps everything to the root instead of to NaN.
    float rx = m_v2MeasureMapSize.x != 0 ? m_v2FinalMapSize.x / m_v2MeasureMapSize.x : 0.0f;
    float ry = m_v2MeasureMapSize.y != 0 ? m_v2FinalMapSize.y / m_v2MeasureMapSize.y : 0.0f;
    return {rx, ry};
}

engine::Vector3 Map::BoardToScene(engine::Vector2 board) const {
    engine::Vector2 r = MapRatio();
    const engine::Vector2& s = m_v2TrackerScale;
    return {board.y * r.x * s.y, 0.0f, board.x * r.y * s.x};
}

engine::Vector2 Map::SceneToBoard(engine::Vector3 world) const {
    // The exact inverse of BoardToScene, so that reading positions back never moves a location
    // that was not moved, whatever the two ratios and scales are.
    engine::Vector2 r = MapRatio();
    const engine::Vector2& s = m_v2TrackerScale;
    float zScale = r.y * s.x;
    float xScale = r.x * s.y;
    return {zScale != 0 ? world.z / zScale : 0.0f, xScale != 0 ? world.x / xScale : 0.0f};
}

void Map::ApplyLook(engine::SceneObject& point, const engine::Material& look) const {
    if (engine::Renderer* renderer = LookOf(point)) renderer->material(look);
}

void Map::HideLocationPoints() {
    for (auto& w : m_Waypoints) {
        engine::SceneObject* point = w->m_Instance.get();
        if (!point) continue;
        if (engine::Renderer* renderer = LookOf(*point)) {
            renderer->enabled(false);
            renderer->material(m_Ortspunkt_Material);
            // A look that pulses starts its pulse over when the point shows again, so that the
            // points lit together pulse together.
            if (auto* pulse = renderer->GetComponent<engine::Animation>()) pulse->Stop();
        }
        SetActiveRecursively(*point, false);
    }
}

void Map::ShowLocationPoint(int32_t _LocationPoint) {
    Waypoint* w = GetWaypoint(_LocationPoint);
    if (!w) return;
    engine::SceneObject* point = w->m_Instance.get();
    if (!point) {
        engine::Log::Error("Map: location " + std::to_string(_LocationPoint) +
                               " has no location point; build the board's objects first (CreateScene).",
                           this);
        return;
    }
    SetActiveRecursively(*point, true);
    if (engine::Renderer* renderer = LookOf(*point)) renderer->enabled(true);
}

void Map::MarkLocationPoint(int32_t _LocationPoint) {
    if (engine::SceneObject* marked = m_goMarkedLocationPoint.get()) ApplyLook(*marked, m_Ortspunkt_Material);
    if (!m_goLocationMarkerInstance) m_goLocationMarkerInstance = engine::Instantiate(m_goLocationMarkerPrefab);
    engine::SceneObject* ring = m_goLocationMarkerInstance.get();
    if (!ring) return;  // the missing template is in the log
    if (_LocationPoint == -1) {
        SetActiveRecursively(*ring, false);
        return;
    }
    Waypoint* w = GetWaypoint(_LocationPoint);
    engine::SceneObject* point = w ? w->m_Instance.get() : nullptr;
    if (!point) {
        SetActiveRecursively(*ring, false);
        return;
    }
    ApplyLook(*point, m_Ortspunkt_MarkedMaterial);
    m_goMarkedLocationPoint = point;
    SetActiveRecursively(*ring, true);
    ring->transform().SetParent(&point->transform(), engine::KeepWorld::No);
    ring->transform().localPosition(engine::Vector3::zero());
    ring->transform().localRotation(engine::Quaternion::identity());
    ring->transform().localScale(engine::Vector3::one());
}

void Map::ShowHideLandmarks(bool _Status) {
    for (auto& l : m_Landmarks)
        if (engine::SceneObject* o = l->m_Instance.get()) SetActiveRecursively(*o, _Status);
}

void Map::PlaceNyxorOnScene() {
    // GameData is read through its field table, so that the board needs the rules only at run
    // time and programs that use the board alone (the authoring tool, its tests) link without them.
    engine::Component* game = engine::Scene::Active().FindObjectOfType("GameData", engine::Inactive::Include);
    if (!game) {
        engine::Log::Error("Map: there is no GameData in the scene; the figure cannot be placed.", this);
        return;
    }
    engine::Json fields;
    engine::Reflector read(engine::Reflector::Mode::Save, fields);
    read.SaveOnly("m_iCurrentNyxorPos");
    game->Reflect(read);
    auto it = fields.find("m_iCurrentNyxorPos");
    if (it == fields.end() || !it->is_number_integer()) {
        engine::Log::Error("Map: GameData has no m_iCurrentNyxorPos; the figure cannot be placed.", this);
        return;
    }
    PlaceNyxorOnScene(it->get<int32_t>());
}

void Map::PlaceNyxorOnScene(int32_t _WaypointID) {
    if (!m_goNyxorInstance) {
        engine::SceneObject* figure = engine::Instantiate(m_goNyxorPrefab, m_goScene.get());
        if (!figure) return;  // the missing template is in the log
        figure->transform().localScale(engine::Vector3::one());
        figure->transform().localRotation(engine::Quaternion::identity());
        m_goNyxorInstance = figure;
    }
    if (Waypoint* w = GetWaypoint(_WaypointID)) m_goNyxorInstance->transform().localPosition(BoardToScene(w->m_v2Pos));
}

void Map::HideNyxor() {
    if (engine::SceneObject* figure = m_goNyxorInstance.get()) engine::Destroy(figure);
    // Destruction waits for the frame's end; the figure counts as gone at once, so that a
    // placement later in this frame makes a new one.
    m_goNyxorInstance = nullptr;
}

void Map::CreateSceneObject() {
    if (engine::SceneObject* old = m_goScene.get()) engine::DestroyImmediate(old);
    engine::SceneObject* root = engine::SceneObject::Create("SceneGen");
    m_goScene = root;

    for (auto& l : m_Landmarks) {
        if (!l->m_Prefab) {
            engine::Log::Error("Map: landmark " + std::to_string(l->m_iLandmarkID) + " (" + l->m_sLandmarkName +
                                   ") has no model (m_Prefab); it gets no object on the board.",
                               this);
            continue;
        }
        engine::SceneObject* model = engine::Instantiate(l->m_Prefab, root);
        if (!model) continue;
        model->transform().localPosition(BoardToScene(l->m_v2Pos));
        NeedComponent<Landmark_mono>(*model).m_Landmark = l;
        l->m_Instance = model;
    }
    if (!m_goWaypointPrefab && !m_Waypoints.empty()) {
        engine::Log::Error("Map: m_goWaypointPrefab is not set; the board gets no location points.", this);
        return;
    }
    for (auto& w : m_Waypoints) {
        engine::SceneObject* point = engine::Instantiate(m_goWaypointPrefab, root);
        if (!point) continue;
        point->name("WP" + std::to_string(w->m_iWaypointID));
        NeedComponent<Waypont_Mono>(*point).m_Waypoint = w;
        point->transform().localPosition(BoardToScene(w->m_v2Pos));
        w->m_Instance = point;
    }
}

void Map::MarkNumbersOnBoard() const {
    engine::Renderer* board = nullptr;
    float largest = 0;
    for (engine::Renderer* r : engine::Scene::Active().FindObjectsOfType<engine::Renderer>(engine::Inactive::Include)) {
        if (r->mesh != "Plane" || r->material().shader == "Table" || r->material().texture.empty()) continue;
        const engine::Vector3 s = r->transform().lossyScale();
        if (std::fabs(s.x * s.z) > largest) largest = std::fabs(s.x * s.z), board = r;
    }
    if (!board) return;
    const BoardSight::Board sight = BoardSight::Of(*this);
    board->marks.clear();
    for (const engine::Vector3& p : sight.points) {
        const engine::Vector3 local = board->transform().InverseTransformPoint(p);
        board->marks.push_back({local.x, local.z});
    }
    board->markRadius = sight.discRadius;
}

void Map::ReadPositionFromScene() {
    engine::SceneObject* root = m_goScene.get();
    if (!root) {
        engine::Log::Error("Map: there is no board root (m_goScene) to read positions from; run CreateScene first.", this);
        return;
    }
    // An object that still stands where its board position puts it keeps that position exactly:
    // mapping there and back in floats would otherwise nudge every location a little.
    auto readBack = [&](const engine::SceneObject& o, engine::Vector2 current) {
        engine::Vector3 world = o.transform().position();
        if (engine::Vector3::Distance(world, root->transform().TransformPoint(BoardToScene(current))) < 1e-3f)
            return current;
        return SceneToBoard(world);
    };
    std::function<void(engine::SceneObject&)> read = [&](engine::SceneObject& o) {
        if (!o.activeSelf()) return;
        if (auto* wm = o.GetComponent<Waypont_Mono>()) {
            if (wm->m_Waypoint) {
                if (Waypoint* w = GetWaypoint(wm->m_Waypoint->m_iWaypointID)) {
                    w->m_v2Pos = readBack(o, w->m_v2Pos);
                    w->m_iNearbyLandmarkID = wm->m_Waypoint->m_iNearbyLandmarkID;
                    w->m_bCheckpoint = wm->m_Waypoint->m_bCheckpoint;
                }
            }
        } else if (auto* lm = o.GetComponent<Landmark_mono>()) {
            if (lm->m_Landmark)
                if (Landmark* l = GetLandMarkByID(lm->m_Landmark->m_iLandmarkID)) l->m_v2Pos = readBack(o, l->m_v2Pos);
        }
        for (auto& child : o.children()) read(*child);
    };
    read(*root);
}
