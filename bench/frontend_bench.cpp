// The window's costs on the shipped main scene (needs a display; bench/run-frontend-bench.sh
// starts Xvfb and runs them all):
//
//   DetectivesBoardFrame/orbit    one frame, update and render (handed to the display), of the
//                                 detectives' board view with the location fix's beacons, reached
//                                 by playing bench/scripts/detectives-board.nyx in this process;
//                                 the camera turns a little every frame, as while a player drags
//                                 the board, so that every frame is drawn; 600 frames: median,
//                                 99th percentile and the slowest; update_ms and render_ms split
//                                 the frame, peak_MiB is this process's peak resident memory
//   DetectivesBoardFrame/still    the same view standing still, as the loop meets it most of the
//                                 time (a frame that looks like the shown one is not drawn again)
//   ProgramStartToFirstFrame/...  the program started (`nyxor --scene NAME --script -`) until it
//                                 answers the first `frames 1`, i.e. has drawn its first frame;
//                                 Startup is the scene `nyxor` opens, main the game's scene
//   IdleMainMenuCpu               `nyxor --scene main` as a player starts it (paced, vsync asked
//                                 for), left on the main menu: the processor time it uses per
//                                 second of wall time over ten seconds, after three to settle;
//                                 its peak resident memory
//   ProgramPeakMemory             `nyxor --scene main --script bench/scripts/detectives-board.nyx`:
//                                 the program's peak resident memory (max RSS) for a game up to
//                                 the detectives' board view, and the time it takes
//
// NYXOR_BENCH_SHOT=FILE.png also writes a screenshot of the board view; NYXOR_BENCH_SIZE=1920x1080
// opens the board view's window at that size instead of 1280 x 720.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppHooks.h"
#include "frontend/ScriptRunner.h"
#include "frontend/WindowFrontend.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

using engine::Vector3;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kScript = std::string(NYXOR_BENCH_SCRIPTS) + "/detectives-board.nyx";

std::unique_ptr<frontend::WindowFrontend> board;  // the board view's window, open across repetitions
std::string boardError;
bool boardTried = false;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// This process's peak resident memory in MiB (VmHWM).
double PeakMiB(pid_t pid = 0) {
    std::ifstream status(pid ? "/proc/" + std::to_string(pid) + "/status" : std::string("/proc/self/status"));
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    return 0;
}

// The processor seconds (user and system) a process has used so far; negative when it is gone.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::strtod(f.c_str(), nullptr);
        if (i == 15) stime = std::strtod(f.c_str(), nullptr);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The program, started with `args`; its standard input and output are pipes to us.
struct Program {
    pid_t pid = -1;
    int in = -1, out = -1;  // our ends: we write its input, read its output
    std::string prefs;      // its settings store, removed at the end

    bool Start(std::vector<std::string> args, std::string& error) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return error = std::strerror(errno), false;
        prefs = "/tmp/nyxor-bench-" + std::to_string(getpid()) + ".sqlite";
        std::remove(prefs.c_str());
        args.insert(args.begin(), NYXOR_PROGRAM);
        args.push_back("--prefs");
        args.push_back(prefs);
        pid = fork();
        if (pid < 0) return error = std::strerror(errno), false;
        if (pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], null}) close(fd);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in = toChild[1];
        out = fromChild[0];
        return true;
    }
    void Send(const std::string& text) const {
        if (write(in, text.data(), text.size()) < 0) {
        }
    }
    // The next line of its output ("" at its end).
    std::string ReadLine() const {
        std::string line;
        char c = 0;
        while (read(out, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Closes its input, asks it to stop when `stop`, and waits; its exit status and usage.
    int Finish(bool stop, rusage* usage = nullptr) {
        if (in >= 0) close(in);
        in = -1;
        if (stop) kill(pid, SIGTERM);
        char buffer[256];
        while (read(out, buffer, sizeof buffer) > 0) {
        }
        close(out);
        out = -1;
        int status = 0;
        rusage u{};
        wait4(pid, &status, 0, &u);
        if (usage) *usage = u;
        pid = -1;
        std::remove(prefs.c_str());
        return status;
    }
};

frontend::WindowFrontend* BoardWindow(std::string& error) {
    if (boardTried) {
        error = boardError;
        return board.get();
    }
    boardTried = true;
    auto front = std::make_unique<frontend::WindowFrontend>();
    frontend::WindowOptions o;
    o.sound = false;
    o.vsync = false;
    if (const char* size = std::getenv("NYXOR_BENCH_SIZE"))
        if (std::sscanf(size, "%dx%d", &o.width, &o.height) != 2) o.width = 1280, o.height = 720;
    if (auto r = front->Init(o); !r) {
        error = boardError = "no window (" + r.error() + "): run under Xvfb (bench/run-frontend-bench.sh)";
        return nullptr;
    }
    front->SetPacing(false);
    engine::Prefs::DeleteAll();
    engine::Random::ResetState();  // the program's default seed, which the script expects
    if (auto r = engine::SceneManager::LoadSceneNow("main"); !r) {
        error = boardError = r.error();
        front->Shutdown();
        return nullptr;
    }
    frontend::ScriptHooks hooks = app::MakeScriptHooks();
    hooks.screenshot = [&front](const std::string& f, std::string& e) { return front->Screenshot(f, e); };
    frontend::ScriptRunner runner(
        std::move(hooks), [&front] { front->ProcessEvents(), front->NewFrame(1.0f / 60), front->Render(); },
        1.0f / 60);
    std::ifstream script(kScript);
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        std::string answer = runner.RunLine(line, ++number);
        if (answer.rfind("fail", 0) == 0) {
            error = boardError = kScript + ": " + answer;
            front->Shutdown();
            return nullptr;
        }
    }
    if (number == 0) {
        error = boardError = "cannot read " + kScript;
        front->Shutdown();
        return nullptr;
    }
    if (const char* shot = std::getenv("NYXOR_BENCH_SHOT"))
        if (!front->Screenshot(shot, error)) std::fprintf(stderr, "frontend_bench: %s\n", error.c_str());
    board = std::move(front);
    return board.get();
}

// Turns the main camera by `degrees` about the vertical through the board point it looks at.
void Orbit(float degrees) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    Vector3 p = t.position(), f = t.forward();
    if (std::fabs(f.y) < 1e-4f) return;
    Vector3 pivot = p + f * (-p.y / f.y);
    float a = degrees * engine::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    Vector3 d = p - pivot;
    t.position(pivot + Vector3{d.x * c - d.z * s, d.y, d.x * s + d.z * c});
    t.LookAt(pivot);
}

void BM_DetectivesBoardFrame(benchmark::State& state) {
    std::string error;
    frontend::WindowFrontend* window = BoardWindow(error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const bool orbit = state.range(0) == 1;
    static float turned = 0;  // back and forth within a few degrees, so that the view stays the same
    int drawnBefore = window->times().framesDrawn;
    for (auto _ : state) {
        if (orbit) {
            float step = std::fmod(std::floor(turned / 6), 2.0f) == 0 ? 0.05f : -0.05f;
            Orbit(step);
            turned += 0.05f;
        }
        window->ProcessEvents();
        window->NewFrame(1.0f / 60);
        window->Render();
    }
    state.counters["update_ms"] = window->times().lastUpdateSeconds * 1000;
    state.counters["render_ms"] = window->times().lastRenderSeconds * 1000;
    state.counters["drawn"] = window->times().framesDrawn - drawnBefore;
    state.counters["peak_MiB"] = PeakMiB();
}

double Percentile(const std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(s.size()))) - 1;
    return s[std::min(i, s.size() - 1)];
}

BENCHMARK(BM_DetectivesBoardFrame)
    ->ArgName("orbit")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Repetitions(std::max(1, std::getenv("NYXOR_BENCH_FRAMES") ? std::atoi(std::getenv("NYXOR_BENCH_FRAMES")) : 600))
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p10", [](const std::vector<double>& v) { return Percentile(v, 0.10); })
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return Percentile(v, 1.0); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ProgramStartToFirstFrame(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        Program p;
        std::string error;
        auto begin = Clock::now();
        if (!p.Start({"--scene", scene, "--script", "-"}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        p.Send("frames 1\n");
        std::string answer = p.ReadLine();
        auto end = Clock::now();
        rusage u{};
        int status = p.Finish(false, &u);
        if (answer != "ok") {
            state.SkipWithError(("the program did not draw a frame (exit status " + std::to_string(status) +
                                 "): run under Xvfb (bench/run-frontend-bench.sh)")
                                    .c_str());
            return;
        }
        state.SetIterationTime(Seconds(begin, end));
        state.counters["max_rss_MiB"] = static_cast<double>(u.ru_maxrss) / 1024;
    }
}

BENCHMARK_CAPTURE(BM_ProgramStartToFirstFrame, Startup, "Startup")
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramStartToFirstFrame, main, "main")
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_IdleMainMenuCpu(benchmark::State& state) {
    for (auto _ : state) {
        Program p;
        std::string error;
        if (!p.Start({"--scene", "main"}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        double cpu0 = CpuSeconds(p.pid);
        auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        double cpu1 = CpuSeconds(p.pid);
        auto t1 = Clock::now();
        double peak = PeakMiB(p.pid);
        int status = p.Finish(true);
        if (cpu0 < 0 || cpu1 < 0) {
            state.SkipWithError(("the program ended early (exit status " + std::to_string(status) +
                                 "): run under Xvfb (bench/run-frontend-bench.sh)")
                                    .c_str());
            return;
        }
        double share = (cpu1 - cpu0) / Seconds(t0, t1);
        state.SetIterationTime(share);  // reported as "time": processor seconds per second
        state.counters["cpu_ms_per_s"] = share * 1000;
        state.counters["peak_MiB"] = peak;
    }
}

BENCHMARK(BM_IdleMainMenuCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProgramPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        Program p;
        std::string error;
        auto begin = Clock::now();
        if (!p.Start({"--scene", "main", "--script", kScript}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::string line, failure;
        int answers = 0;
        while (!(line = p.ReadLine()).empty()) {
            ++answers;
            if (line.rfind("fail", 0) == 0) failure = line;
        }
        rusage u{};
        int status = p.Finish(false, &u);
        if (!failure.empty() || status != 0 || answers == 0) {
            state.SkipWithError(("the script did not pass (" + (failure.empty() ? "exit status " + std::to_string(status) : failure) +
                                 "): run under Xvfb (bench/run-frontend-bench.sh)")
                                    .c_str());
            return;
        }
        state.SetIterationTime(Seconds(begin, Clock::now()));
        state.counters["max_rss_MiB"] = static_cast<double>(u.ru_maxrss) / 1024;
    }
}

BENCHMARK(BM_ProgramPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(NYXOR_RESOURCE_DIR);
    signal(SIGPIPE, SIG_IGN);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (board) board->Shutdown();
    board.reset();
    engine::FrameLoop::Reset();
    benchmark::Shutdown();
    return 0;
}
