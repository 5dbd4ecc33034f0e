// The engine's hot paths: one frame of the loop over many objects, and a ray cast among many
// colliders, as a tap on the 3D board does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SphereCollider.h"

using namespace engine;

namespace {

// A behaviour with a little work per frame: it moves its object along a circle.
class Spinner : public Component {
    ENGINE_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override {
        angle += 1.5f;
        if (angle >= 360) angle -= 360;
        transform().localPosition({std::cos(angle * kDeg2Rad), 0, std::sin(angle * kDeg2Rad)});
    }
};

void BM_FrameOverObjects(benchmark::State& state) {
    Log::SetEcho(false);
    FrameLoop::Reset();
    for (int i = 0; i < state.range(0); ++i) SceneObject::Create("Spinner " + std::to_string(i))->AddComponent<Spinner>();
    FrameLoop::Step(1.0f / 60);  // the first frame runs Start
    for (auto _ : state) FrameLoop::Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    FrameLoop::Reset();
}
BENCHMARK(BM_FrameOverObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Half boxes (some turned and scaled), half spheres, scattered over a board of 40 x 40 units.
void BM_RaycastAmongColliders(benchmark::State& state) {
    Log::SetEcho(false);
    FrameLoop::Reset();
    Random::InitState(7);
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = SceneObject::Create("Collider " + std::to_string(i));
        o->transform().localPosition({Random::Range(-20.0f, 20.0f), Random::Range(0.0f, 2.0f), Random::Range(-20.0f, 20.0f)});
        if (i % 2 == 0) {
            o->transform().localEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
            o->transform().localScale({1, Random::Range(0.5f, 3.0f), 1});
            o->AddComponent<BoxCollider>();
        } else {
            o->AddComponent<SphereCollider>()->radius = 0.6f;
        }
    }
    int hits = 0;
    int n = 0;
    for (auto _ : state) {
        // A camera above the board looking down at a different spot each time.
        Vector3 target{static_cast<float>(n % 41 - 20), 0, static_cast<float>((n * 7) % 41 - 20)};
        ++n;
        Vector3 from{0, 30, -30};
        RaycastHit hit;
        hits += Physics::Raycast({from, (target - from).normalized()}, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(n));
    FrameLoop::Reset();
}
BENCHMARK(BM_RaycastAmongColliders)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
