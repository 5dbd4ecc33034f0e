// The engine's hot paths and how they grow: one frame of the loop over many objects, loading a
// scene file of many objects, the UI's draw list over many widgets, and a ray cast among many
// colliders, as a tap on the 3D board does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/engine/BoxCollider.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SphereCollider.h"
#include "platform/toolkit/DrawListBuilder.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/UiRoot.h"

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
BENCHMARK(BM_FrameOverObjects)->Arg(250)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// A scene file of N objects in groups of ten under a root each, every object with a transform
// and a renderer, read and built as a scene load does.
void BM_SceneLoadOverObjects(benchmark::State& state) {
    Log::SetEcho(false);
    std::string text = R"({"objects": [)";
    for (int g = 0; g < state.range(0) / 10; ++g) {
        text += (g ? ",{" : "{") + std::string(R"("name": "Group )") + std::to_string(g) + R"(", "children": [)";
        for (int i = 0; i < 10; ++i)
            text += (i ? ",{" : "{") + std::string(R"("name": "Item )") + std::to_string(i) +
                    R"(", "position": [1, 0, 2], "components": [{"type": "Renderer", "mesh": "Cube", "color": "#FF8000FF"}]})";
        text += "]}";
    }
    text += "]}";
    for (auto _ : state) {
        state.PauseTiming();
        FrameLoop::Reset();
        state.ResumeTiming();
        if (auto r = SceneLoader::Build(text, "bench"); !r) state.SkipWithError(r.error().c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    FrameLoop::Reset();
}
BENCHMARK(BM_SceneLoadOverObjects)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The UI's draw list of a root with N widgets, half sprites, half labels, in panels of twenty.
void BM_DrawListOverWidgets(benchmark::State& state) {
    Log::SetEcho(false);
    Resources::SetRoot(NYXOR_RESOURCE_DIR);  // the atlas and the fonts
    FrameLoop::Reset();
    SceneObject* canvas = SceneObject::Create("Canvas");
    auto* root = canvas->AddComponent<toolkit::UiRoot>();
    SceneObject* panel = nullptr;
    for (int i = 0; i < state.range(0); ++i) {
        if (i % 20 == 0) panel = SceneObject::Create("Panel " + std::to_string(i / 20), canvas);
        SceneObject* o = SceneObject::Create("Widget " + std::to_string(i), panel);
        o->transform().localPosition({static_cast<float>(i % 40) * 30 - 600, static_cast<float>(i / 40 % 20) * 30 - 300, 0});
        if (i % 2 == 0) {
            auto* sprite = o->AddComponent<toolkit::Sprite>();
            sprite->spriteName("white");
            sprite->size({24, 24});
        } else {
            o->AddComponent<toolkit::Label>()->text("Nyxor " + std::to_string(i));
        }
    }
    FrameLoop::Step(1.0f / 60);
    size_t items = 0;
    for (auto _ : state) items = toolkit::DrawListBuilder::Build(*root).items.size();
    state.counters["items"] = static_cast<double>(items);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    FrameLoop::Reset();
}
BENCHMARK(BM_DrawListOverWidgets)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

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
