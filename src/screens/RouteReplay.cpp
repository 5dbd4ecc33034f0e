#include "screens/RouteReplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BoardSight.h"
#include "board/Map.h"
#include "board/Waypoint.h"
#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"

ENGINE_REGISTER_COMPONENT(RouteReplay);

namespace {

engine::Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}

// Heights above the board plane, as parts of the leg thickness: the legs lie on it, the marks
// under the figure.
constexpr float kLegLift = 0.5f;
// The part of each move's time that the figure stands on its location before it walks on.
constexpr float kStandPart = 0.25f;

engine::SceneObject* Shape(const char* name, const char* mesh, engine::Color color, engine::SceneObject* parent) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent);
    auto* r = o->AddComponent<engine::Renderer>();
    r->mesh = mesh;
    r->material().color = color;
    r->castShadows = false;
    return o;
}

}  // namespace

RouteReplay* RouteReplay::instance() { return engine::Singleton<RouteReplay>::instance(); }

engine::Color RouteReplay::TicketColor(Transportation ticket) {
    switch (ticket) {
        case Transportation::Taxi: return Hex(0xF2C230);
        case Transportation::Bus: return Hex(0x2E86DE);
        case Transportation::Subway: return Hex(0xD63031);
        case Transportation::Heli: return Hex(0x8E44AD);
        case Transportation::Double: return Hex(0x16A085);
        case Transportation::Boat:
        case Transportation::BlackTicket: return Hex(0x1E1E1E);
    }
    return Hex(0xF2EFE6);
}

void RouteReplay::StartReplay() {
    StopReplay();
    Build();
    if (m_Route.empty()) {
        engine::Log::Error("RouteReplay: the game has no route to replay", this);
        return;
    }
    m_iHour = 0;
    m_fTime = 0;
    m_bPlaying = m_Route.size() > 1;
    ShowLegs();
    PlaceFigure(0);
    ShowLabels();
}

void RouteReplay::Build() {
    GameData* game = GameData::instance();
    Map* map = Map::instance();
    if (!game || !map || !map->m_goScene) return;
    m_Route = game->m_NyxorLastPositions;
    m_Tickets.clear();
    for (Transportation t : game->m_LastNyxorTransportations)
        if (t != Transportation::Double) m_Tickets.push_back(t);
    // Every move has a ticket; a route longer than its tickets (a damaged record) ends there.
    if (m_Route.size() > m_Tickets.size() + 1) m_Route.resize(m_Tickets.size() + 1);

    // The legs are as thick as a small part of the board's width.
    float extent = 0;
    for (const auto& wp : map->m_Waypoints)
        if (wp) extent = std::max(extent, map->BoardToScene(wp->m_v2Pos).magnitude());
    const float thickness = std::max(extent * 0.006f, 1e-3f);

    // The printed disc's radius and its number's under the board root (the larger of the two
    // axes, should the board be stretched): the legs reach onto the disc's rim but not into its
    // number, the marks ring the disc, so that every number on the route reads.
    const engine::Vector3 origin = map->BoardToScene({0, 0});
    auto radius = [&](float r) {
        return std::max((map->BoardToScene({r, 0}) - origin).magnitude(), (map->BoardToScene({0, r}) - origin).magnitude());
    };
    const float disc = radius(BoardSight::kDiscRadius);
    const float number = radius(BoardSight::kNumberRadius);

    engine::SceneObject* board = map->m_goScene.get();
    for (size_t i = 0; i + 1 < m_Route.size(); ++i) {
        const engine::Vector3 a = LocalPosition(m_Route[i]), b = LocalPosition(m_Route[i + 1]);
        engine::SceneObject* leg = Shape("ReplayLeg", "Cube", TicketColor(m_Tickets[i]), board);
        const engine::Vector3 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.z * d.z);
        // From the rim of one disc to the rim of the next, its corners clear of both numbers.
        const float shown = std::max(length - 2 * (number + thickness * 0.5f), thickness);
        leg->transform().localPosition((a + b) * 0.5f + engine::Vector3{0, thickness * kLegLift, 0});
        leg->transform().localRotation(engine::Quaternion::Euler(0, std::atan2(-d.z, d.x) * 57.2957795f, 0));
        leg->transform().localScale({shown, thickness, thickness});
        m_Legs.emplace_back(leg);
    }
    // The locations he revealed (his location after his move at a reveal hour) and his checkpoints:
    // rings around the disc (the Ring mesh's hole is 0.7 of its diameter), the checkpoint's just
    // outside the disc and the reveal's just outside that, so that a revealed checkpoint shows both.
    auto mark = [&](const char* name, engine::Color color, int32_t location, float innerRadius) {
        // The mark stands on the location; its ring lies just above the board, under the figure.
        engine::SceneObject* m = engine::SceneObject::Create(name, board);
        m->transform().localPosition(LocalPosition(location));
        engine::SceneObject* look = Shape("Look", "Ring", color, m);
        const float diameter = 2 * innerRadius / 0.7f;
        look->transform().localPosition({0, thickness * 0.2f, 0});
        look->transform().localScale({diameter, thickness, diameter});
        m_Marks.emplace_back(m);
    };
    const float checkpointInner = disc * 1.2f;
    const float revealInner = checkpointInner / 0.7f * 1.05f;
    for (int32_t hour : game->m_iNyxorShowClocks)
        if (hour > 0 && static_cast<size_t>(hour) + 1 < m_Route.size())
            mark("ReplayReveal", Hex(0xF5B82E), m_Route[static_cast<size_t>(hour) + 1], revealInner);
    for (const auto& checkpoint : game->m_NyxorCheckpoints)
        if (checkpoint.m_iWaypointId() != -1)
            mark("ReplayCheckpoint", checkpoint.m_bReached ? Hex(0x2ECC71) : Hex(0xA9B4C8),
                 checkpoint.m_iWaypointId(), checkpointInner);
}

engine::Vector3 RouteReplay::LocalPosition(int32_t location) const {
    Map* map = Map::instance();
    Waypoint* wp = map ? map->GetWaypoint(location) : nullptr;
    return wp ? map->BoardToScene(wp->m_v2Pos) : engine::Vector3{};
}

void RouteReplay::Update() {
    if (!m_bPlaying || m_Route.size() < 2) return;
    m_fTime += engine::Time::deltaTime();
    const float pace = std::max(m_fSecondsPerMove, 0.01f);
    while (m_fTime >= pace && m_bPlaying) {
        m_fTime -= pace;
        ++m_iHour;
        if (m_iHour >= static_cast<int>(m_Route.size()) - 1) {
            m_iHour = static_cast<int>(m_Route.size()) - 1;
            m_fTime = 0;
            m_bPlaying = false;
        }
        ShowLegs();
        ShowLabels();
    }
    // Each hour he stands a beat on his location, then walks the leg to the next one.
    const float walked = (m_fTime / pace - kStandPart) / (1 - kStandPart);
    PlaceFigure(m_bPlaying ? std::clamp(walked, 0.0f, 1.0f) : 0);
}

void RouteReplay::PlaceFigure(float fraction) {
    Map* map = Map::instance();
    if (!map || m_Route.empty()) return;
    const size_t at = static_cast<size_t>(std::clamp(m_iHour, 0, static_cast<int>(m_Route.size()) - 1));
    map->PlaceNyxorOnScene(m_Route[at]);
    if (fraction <= 0 || at + 1 >= m_Route.size() || !map->m_goNyxorInstance) return;
    // On the way to the next location, along the leg he is travelling.
    const engine::Vector3 a = LocalPosition(m_Route[at]), b = LocalPosition(m_Route[at + 1]);
    map->m_goNyxorInstance->transform().localPosition(a + (b - a) * fraction);
}

void RouteReplay::ShowLegs() {
    // The legs travelled so far, and the one under way.
    for (size_t i = 0; i < m_Legs.size(); ++i)
        if (m_Legs[i]) m_Legs[i]->SetActive(static_cast<int>(i) < m_iHour + (m_bPlaying ? 1 : 0));
}

void RouteReplay::ShowLabels() {
    if (m_Label_Hour) m_Label_Hour->text(GUIfunc::ClockText(m_iHour));
    if (m_Label_Pause) m_Label_Pause->text(m_bPlaying ? "$_Replay_Pause" : "$_Replay_Play");
    const int moves = static_cast<int>(m_Route.size()) - 1;
    if (m_Slider) m_Slider->Set(moves > 0 ? static_cast<float>(m_iHour) / moves : 0, toolkit::Notify::No);
}

void RouteReplay::TogglePause() {
    if (m_Route.size() < 2) return;
    if (!m_bPlaying && m_iHour >= static_cast<int>(m_Route.size()) - 1) m_iHour = 0;
    m_bPlaying = !m_bPlaying;
    m_fTime = 0;
    ShowLegs();
    PlaceFigure(0);
    ShowLabels();
}

void RouteReplay::OnReplaySlider() {
    if (!m_Slider || m_Route.empty()) return;
    const int moves = static_cast<int>(m_Route.size()) - 1;
    ShowHour(static_cast<int>(std::lround(m_Slider->value() * moves)));
}

void RouteReplay::ShowHour(int hour) {
    if (m_Route.empty()) return;
    m_iHour = std::clamp(hour, 0, static_cast<int>(m_Route.size()) - 1);
    m_bPlaying = false;
    m_fTime = 0;
    ShowLegs();
    PlaceFigure(0);
    ShowLabels();
}

void RouteReplay::StopReplay() {
    for (auto* list : {&m_Legs, &m_Marks})
        for (auto& o : *list)
            if (o) engine::Destroy(o.get());
    m_Legs.clear();
    m_Marks.clear();
    m_bPlaying = false;
    if (!m_Route.empty())
        if (Map* map = Map::instance()) map->HideNyxor();
    m_Route.clear();
    m_Tickets.clear();
}

void RouteReplay::PlayAgain() {
    GameData* game = GameData::instance();
    GUIfunc* gui = GUIfunc::instance();
    StopReplay();
    if (!game || !gui) {
        engine::Log::Error("RouteReplay: a new game needs GameData and GUIfunc in the scene", this);
        return;
    }
    gui->SetPlayerCount(std::string(engine::EnumName(game->m_Difficulty)));
}

void RouteReplay::Reflect(engine::Reflector& r) {
    r("m_fSecondsPerMove", m_fSecondsPerMove);
    r("m_Slider", m_Slider);
    r("m_Label_Hour", m_Label_Hour);
    r("m_Label_Pause", m_Label_Pause);
    r("m_bPlaying", m_bPlaying);
    r("m_iHour", m_iHour);
    r("m_Route", m_Route);
    r("m_Tickets", m_Tickets);
    r("m_Legs", m_Legs);
    r("m_Marks", m_Marks);
}

const engine::MethodTable* RouteReplay::Methods() const {
    using Hour = void (RouteReplay::*)(int);
    static const engine::MethodTable table = engine::MethodTable::For<RouteReplay>()
        .Add("StartReplay", &RouteReplay::StartReplay)
        .Add("TogglePause", &RouteReplay::TogglePause)
        .Add("OnReplaySlider", &RouteReplay::OnReplaySlider)
        .Add("ShowHour", static_cast<Hour>(&RouteReplay::ShowHour))
        .Add("StopReplay", &RouteReplay::StopReplay)
        .Add("PlayAgain", &RouteReplay::PlayAgain);
    return &table;
}
