// The board questions of the rules on the shipped board: the taxi distance search beside the
// depth-first relaxation it replaced, the moves of each ticket, and a movement analysis over ten
// black tickets run frame by frame as the detectives' screen runs it, and computed at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Map.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "rules/WayCalc.h"
#include "specials/Analyse.h"

namespace {

// The shipped board, imported once from resources/data.
Map& Board() {
    static Map* map = [] {
        engine::Log::SetEcho(false);
        engine::Resources::SetRoot(NYXOR_RESOURCE_DIR);
        engine::FrameLoop::Reset();
        engine::SceneObject* o = engine::SceneObject::Create("Map");
        o->SetActive(false);
        Map* m = o->AddComponent<Map>();
        m->m_LoadFiles = {"SpielPlanHM", "Landmarks", "MapScales"};
        // Location points, so that showing a step of the analysis does what it does in the app.
        m->m_goWaypointPrefab = engine::Template{
            "WP", std::make_shared<const engine::Json>(engine::Json::parse(
                      R"({"name": "WP", "components": [{"type": "Renderer", "mesh": "Disc"}]})"))};
        o->SetActive(true);
        return m;
    }();
    return *map;
}

std::vector<int32_t> Locations() {
    std::vector<int32_t> ids;
    for (auto& wp : Board().m_Waypoints) ids.push_back(wp->m_iWaypointID);
    return ids;
}

// The reference only: the depth-first relaxation as the rules first described it, looking every
// location up on the board as it goes.
void RecursiveCalcAdjazent(Map& map, int32_t w, int32_t d) {
    if (d == 0)
        for (auto& wp : map.m_Waypoints) wp->m_iDistance = wp->m_iWaypointID == w ? 0 : WayCalc::kUnreached;
    Waypoint* from = map.GetWaypoint(w);
    for (auto& c : from->m_Connections) {
        if (c->m_iFrom != w || !c->CheckTransport(Transportation::Taxi)) continue;
        Waypoint* to = map.GetWaypoint(c->m_iTo);
        if (d + 1 < to->m_iDistance) {
            to->m_iDistance = d + 1;
            RecursiveCalcAdjazent(map, c->m_iTo, d + 1);
        }
    }
}

void BM_DistanceSearch(benchmark::State& state) {
    Board();
    const std::vector<int32_t> starts = Locations();
    size_t i = 0;
    for (auto _ : state) {
        WayCalc::CalcAdjazent(starts[i++ % starts.size()], 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DistanceSearch);

void BM_DistanceSearchRecursiveReference(benchmark::State& state) {
    Map& map = Board();
    const std::vector<int32_t> starts = Locations();
    size_t i = 0;
    for (auto _ : state) {
        RecursiveCalcAdjazent(map, starts[i++ % starts.size()], 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DistanceSearchRecursiveReference);

void BM_GetPossibleLocations(benchmark::State& state) {
    Board();
    const auto ticket = static_cast<Transportation>(state.range(0));
    const std::vector<int32_t> starts = Locations();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(WayCalc::GetPossibleLocations(starts[i++ % starts.size()], ticket));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(engine::EnumName(ticket)));
}
BENCHMARK(BM_GetPossibleLocations)
    ->Arg(static_cast<int>(Transportation::Taxi))
    ->Arg(static_cast<int>(Transportation::Bus))
    ->Arg(static_cast<int>(Transportation::Subway))
    ->Arg(static_cast<int>(Transportation::BlackTicket))
    ->Arg(static_cast<int>(Transportation::Heli));

// From the fugitive's start to the last step over frames; reports the frames and the locations of
// the last step.
void BM_MovementAnalysisTenBlackTickets(benchmark::State& state) {
    Board();
    static Analyse* analyse = engine::SceneObject::Create("Analyse")->AddComponent<Analyse>();
    const std::vector<Transportation> tickets(10, Transportation::BlackTicket);
    const std::vector<int32_t> starts = Locations();
    size_t i = 0;
    int frames = 0;
    size_t last = 0;
    for (auto _ : state) {
        analyse->m_iDisplayRound = -1;
        analyse->Calculate(starts[i++ % starts.size()], tickets);
        // The routine shows its last step, then ends in the frame after.
        for (frames = 0; analyse->m_iDisplayRound != static_cast<int32_t>(tickets.size()); ++frames)
            engine::FrameLoop::Step(1.0f / 60);
        engine::FrameLoop::Step(1.0f / 60);
        ++frames;
        last = analyse->m_CalculatedRounds.back().m_PossibleLocations.size();
    }
    state.counters["frames"] = frames;
    state.counters["locations"] = static_cast<double>(last);
}
BENCHMARK(BM_MovementAnalysisTenBlackTickets)->Unit(benchmark::kMillisecond);

// The same analysis computed at once, without the frames that show it.
void BM_MovementAnalysisCompute(benchmark::State& state) {
    Board();
    const std::vector<Transportation> tickets(10, Transportation::BlackTicket);
    const std::vector<int32_t> starts = Locations();
    size_t i = 0, last = 0;
    for (auto _ : state) {
        std::vector<Analyse_Round> rounds = Analyse::CalculateRounds(starts[i++ % starts.size()], tickets);
        last = rounds.back().m_PossibleLocations.size();
        benchmark::DoNotOptimize(rounds.data());
    }
    state.counters["locations"] = static_cast<double>(last);
}
BENCHMARK(BM_MovementAnalysisCompute)->Unit(benchmark::kMicrosecond);

}  // namespace

// The board import of a made-up board of N locations with 16 taxi links each (20,000 locations:
// 320,000 links), row by row as the import reads the file: linear in the links.
void BM_ImportLargeBoard(benchmark::State& state) {
    const int locations = static_cast<int>(state.range(0));
    TextRows rows;
    for (int id = 1; id <= locations; ++id) {
        std::string links;
        for (int k = 1; k <= 16; ++k) links += std::to_string((id + k * 37) % locations + 1) + ",";
        rows.push_back({std::to_string(id), links, "", "", "", "", "False", "1", "1", "False", "False", "False"});
    }
    engine::SceneObject* o = engine::SceneObject::Create("Large");
    o->SetActive(false);
    Map* map = o->AddComponent<Map>();
    for (auto _ : state) {
        auto r = map->LoadMapLines(rows, "large");
        benchmark::DoNotOptimize(r.ok());
    }
    state.counters["links"] = static_cast<double>(map->m_Connections.size());
    engine::DestroyImmediate(o);
}
BENCHMARK(BM_ImportLargeBoard)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
