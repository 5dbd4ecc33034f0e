// The window's costs, measured on a board view like the detectives' screen: the board with its
// picture, 199 location points (some lit), landmarks, the figure, the ring, beacons, and the UI
// over it (top bar with the timeline, a side panel with text, the specials and the hand-over
// button).
//
//   BoardViewFrame      one frame, update and render (handed to the display), 600 times:
//                       median and 99th percentile; the peak memory (VmHWM) as a counter
//   StartToFirstFrame   opening the window, loading the start-up scene, the first drawn frame;
//                       the first repetition is the cold start, the others reopen the window
//
// Needs a display; under Xvfb:
//   xvfb-run -s "-screen 0 1920x1080x24" build/release/bench/frontend_bench
// NYXOR_BENCH_SHOT=FILE.png also writes a screenshot of the board view.
//
// The processor time of an idle menu is a timed run of the program itself: start
// `nyxor --scene main` under Xvfb, wait until the menu stands still, and read utime + stime from
// /proc/PID/stat twice, ten seconds apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/WindowFrontend.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/UiRoot.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

std::unique_ptr<frontend::WindowFrontend> board;  // the board view's window, open across its repetitions
std::vector<engine::Renderer*> litPoints;  // pulse every frame, as offered locations do

Color Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c;
}

engine::Renderer* Shape(SceneObject* parent, const std::string& mesh, Vector3 position, Vector3 scale, Color color,
                        const std::string& shader = "Lit", const std::string& texture = "") {
    SceneObject* o = SceneObject::Create(mesh, parent);
    o->transform().localPosition(position);
    o->transform().localScale(scale);
    auto* r = o->AddComponent<engine::Renderer>();
    r->mesh = mesh;
    r->material({color, texture, shader});
    return r;
}

// The location points' positions from the board file, PosX and PosY in its columns 8 and 9.
std::vector<Vector2> BoardPositions() {
    std::vector<Vector2> out;
    auto text = engine::Resources::LoadText("data/SpielPlanHM");
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) cells.push_back(cell), cell.clear();
            else cell += c;
        }
        cells.push_back(cell);
        if (cells.size() > 8) out.push_back({std::strtof(cells[7].c_str(), nullptr), std::strtof(cells[8].c_str(), nullptr)});
    }
    return out;
}

template <class W>
W* Widget(SceneObject* parent, Vector2 position, Vector2 size, int depth = 0) {
    SceneObject* o = SceneObject::Create("w", parent);
    o->transform().localPosition({position.x, position.y, 0});
    W* w = o->AddComponent<W>();
    w->size(size);
    w->depth(depth);
    return w;
}

toolkit::Label* Text(SceneObject* parent, Vector2 position, const std::string& text, int size, int depth,
                     int lineWidth = 0, Color color = Hex("#F2EFE6")) {
    auto* l = Widget<toolkit::Label>(parent, position, {10, 10}, depth);
    l->pivot(toolkit::Pivot::TopLeft);
    l->fontSize(size);
    l->lineWidth(lineWidth);
    l->color(color);
    l->text(text);
    return l;
}

void BuildBoardView() {
    const float w = 16, h = 10;
    SceneObject* root = SceneObject::Create("SceneGen");
    Shape(root, "Plane", {0, 0, 0}, {w, 1, h}, Color::white(), "Lit", "pictures/Board");

    std::vector<Vector2> points = BoardPositions();
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vector2 p : points) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    auto place = [&](Vector2 p) {
        return Vector3{((p.x - lo.x) / std::max(1.0f, hi.x - lo.x) - 0.5f) * (w - 0.6f), 0,
                       (0.5f - (p.y - lo.y) / std::max(1.0f, hi.y - lo.y)) * (h - 0.6f)};
    };
    for (size_t i = 0; i < points.size(); ++i) {
        bool lit = i % 17 == 0;
        auto* r = Shape(root, "Disc", place(points[i]), {0.22f, 1, 0.22f}, lit ? Hex("#F5B82E") : Hex("#F2C230"), "Unlit");
        if (lit) litPoints.push_back(r);
    }
    if (!points.empty()) {
        Shape(root, "Ring", place(points[34]), {0.4f, 1, 0.4f}, Hex("#F5B82E"), "Unlit");
        auto* figure = Shape(root, "Pawn", place(points[34]), {0.5f, 0.5f, 0.5f}, Hex("#1E1E1E"));
        figure->castShadows = true;
    }
    for (int i = 0; i < 12; ++i) {
        Vector3 at{-6.5f + (i % 6) * 2.6f, 0, i < 6 ? -2.5f : 2.8f};
        auto* b = Shape(root, "Building", at, {0.45f, 0.45f, 0.45f}, Hex("#F3EBD8"));
        b->castShadows = true;
    }
    const char* beacons[] = {"#2ECC71", "#F1C40F", "#E74C3C", "#2ECC71", "#E74C3C", "#F1C40F"};
    for (int i = 0; i < 6; ++i) {
        Color c = Hex(beacons[i]);
        c.a = 0.45f;
        Shape(root, "Column", {-5.0f + i * 2.1f, 0, (i % 2) ? 1.2f : -1.0f}, {1.4f, 1.6f, 1.4f}, c, "Transparent");
    }

    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->tag("MainCamera");
    cam->AddComponent<engine::Camera>()->fieldOfView = 50;
    cam->transform().position({0, 10.5f, -9.5f});
    cam->transform().LookAt({0, 0, -0.6f});

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<toolkit::UiRoot>();
    auto* top = Widget<toolkit::SlicedSprite>(canvas, {40, 304}, {1152, 96}, 1);
    top->spriteName("panel");
    top->alpha(0.85f);
    const char* icons[] = {"Icon_Taxi_Timeline", "Icon_Bus_Timeline", "Icon_Taxi_Timeline", "Icon_Underground_Timeline",
                           "Icon_Show_Timeline", "Icon_Taxi_Timeline", "Icon_Blackticket_Timeline", "Icon_Bus_Timeline",
                           "Icon_Heli_Timeline", "Icon_NotNow_Timeline", "Icon_NotNow_Timeline", "Icon_NotNow_Timeline"};
    for (int i = 0; i < 12; ++i)
        Widget<toolkit::Sprite>(canvas, {-472 + i * 84.0f, 304}, {64, 64}, 2)->spriteName(icons[i]);
    auto* side = Widget<toolkit::SlicedSprite>(canvas, {416, -40}, {400, 520}, 1);
    side->spriteName("panel");
    side->alpha(0.85f);
    Text(canvas, {240, 196}, "Ortung", 32, 3);
    Text(canvas, {240, 144},
         "Die Detektive erfahren, wie weit Nyxor von einem Kontrollpunkt entfernt ist. Wählt den Punkt auf dem Plan.",
         24, 3, 340, Hex("#A9B4C8"));
    const char* specials[] = {"button_ortung", "button_analyse", "button_monument", "button_oldwendle"};
    for (int i = 0; i < 4; ++i)
        Widget<toolkit::Sprite>(canvas, {292 + i * 84.0f, -160}, {72, 60}, 3)->spriteName(specials[i]);
    Widget<toolkit::SlicedSprite>(canvas, {496, -300}, {240, 72}, 3)->spriteName("button_primary");
    auto* handOver = Text(canvas, {496, -300}, "Weitergeben", 24, 4, 0, Hex("#14213D"));
    handOver->pivot(toolkit::Pivot::Center);
    Widget<toolkit::Sprite>(canvas, {-584, 304}, {64, 64}, 3)->spriteName("icon_menu");
}

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        frontend::WindowFrontend front;
        frontend::WindowOptions o;
        o.sound = false;
        o.vsync = false;
        if (auto r = front.Init(o); !r) {
            state.SkipWithError(r.error().c_str());
            return;
        }
        front.SetPacing(false);
        if (auto r = engine::SceneManager::LoadSceneNow("Startup"); !r) {
            state.SkipWithError(r.error().c_str());
            return;
        }
        front.ProcessEvents();
        front.NewFrame(1.0f / 60);
        front.Render();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        front.Shutdown();
        engine::FrameLoop::Reset();
    }
}

BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Opens the board view's window on first use; null (with the reason in `error`) without a display.
frontend::WindowFrontend* BoardWindow(std::string& error) {
    if (board) return board.get();
    auto front = std::make_unique<frontend::WindowFrontend>();
    frontend::WindowOptions o;
    o.sound = false;
    o.vsync = false;
    if (auto r = front->Init(o); !r) {
        error = r.error();
        return nullptr;
    }
    front->SetPacing(false);
    BuildBoardView();
    for (int i = 0; i < 10; ++i) front->NewFrame(1.0f / 60), front->Render();  // textures and glyphs loaded
    if (const char* shot = std::getenv("NYXOR_BENCH_SHOT"))
        if (!front->Screenshot(shot, error)) std::fprintf(stderr, "frontend_bench: %s\n", error.c_str());
    board = std::move(front);
    return board.get();
}

void BM_BoardViewFrame(benchmark::State& state) {
    std::string error;
    frontend::WindowFrontend* window = BoardWindow(error);
    if (!window) {
        state.SkipWithError(("no window (" + error + "): run under Xvfb or with SDL_VIDEODRIVER=offscreen").c_str());
        return;
    }
    for (auto _ : state) {
        float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::time()) * 4);
        for (engine::Renderer* r : litPoints)
            r->material().color = Color::Lerp(Hex("#F5B82E"), Color::white(), 0.4f * pulse);
        window->ProcessEvents();
        window->NewFrame(1.0f / 60);
        window->Render();
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) state.counters["peak_MiB"] = std::strtod(line.c_str() + 6, nullptr) / 1024;
}

double Percentile(const std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(s.size()))) - 1;
    return s[std::min(i, s.size() - 1)];
}

BENCHMARK(BM_BoardViewFrame)
    ->Iterations(1)
    ->Repetitions(600)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return Percentile(v, 1.0); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();


}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(NYXOR_RESOURCE_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (board) board->Shutdown();
    board.reset();
    engine::FrameLoop::Reset();
    benchmark::Shutdown();
    return 0;
}
