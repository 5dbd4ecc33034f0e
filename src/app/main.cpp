// nyxor: the companion app. Start-up, main loop, shut-down.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AppHooks.h"
#include "app/CommandLine.h"
#include "app/ProcessGuard.h"
#ifdef NYXOR_HAS_WINDOW
#include "app/RunWindow.h"
#endif
#ifdef NYXOR_HAS_WEB
#include "app/RunWeb.h"
#endif
#include "frontend/HeadlessFrontend.h"
#include "frontend/ScriptRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/tracking/Tracker.h"
#ifdef NYXOR_HAS_CAMERA
#include "app/CameraLoader.h"
#endif

namespace {

// The option comes first, then the environment variable, then the folder fixed at build time. A
// variable that is set but empty counts as unset.
std::filesystem::path ResourceFolder(const app::Options& o) {
    if (o.resources) return *o.resources;
    if (const char* env = std::getenv("NYXOR_RESOURCES"); env && *env) return env;
    return NYXOR_DEFAULT_RESOURCES;
}

// The camera backend for --camera; without it the tracking stays simulated.
void UseCamera(const app::Options& o) {
    if (!o.camera) return;
#ifdef NYXOR_HAS_CAMERA
    tracking::camera::CameraBackendOptions c;
    c.source = *o.camera;
    c.lockstep = o.headless;  // a scripted run takes one camera picture per frame
    c.pictures = !o.headless;
    c.horizontalFovDegrees = o.cameraFov;
    if (o.cameraCalibration) c.calibration = *o.cameraCalibration;
    c.printed = o.boardSize;  // the cache folder is left empty: the module's default
    std::string error;
    if (auto feed = app::LoadCameraFeed(c, error)) {
        // The tracker owns the feed from here until main hands it a null one at the end.
        tracking::Tracker::UseCameraFeed(std::move(feed));
        return;
    }
    // A camera that cannot be loaded does not stop the program; it goes on as if none had been
    // asked for.
    std::cerr << "nyxor: " << error << "; the board is tracked in the 3D view.\n";
#else
    std::cerr << "nyxor: this build has no camera backend (OpenCV was not found when it was built); the board is "
                 "tracked in the 3D view.\n";
#endif
}

// Needs o.script to be set, which ParseCommandLine ensures for headless runs.
int RunHeadless(const app::Options& o) {
    frontend::HeadlessFrontend front(o.fps);
    front.Init();
    if (auto r = engine::SceneManager::LoadSceneNow(o.scene); !r) {
        std::cerr << "nyxor: " << r.error() << "\n";
        return 1;
    }
    // The runner asks for frames through this callback, which refers to front, so front must
    // outlive it. Taking the frame time from front keeps both on the same rate.
    frontend::ScriptRunner runner(app::MakeScriptHooks(), [&] { front.Step(); }, front.frameSeconds());
    int code = 0;
    if (*o.script == "-") {
        code = runner.Run(std::cin, std::cout, frontend::ScriptRunner::Mode::Interactive);
    } else {
        std::ifstream in;
        if (std::string why = app::OpenScript(*o.script, in); !why.empty()) {
            std::cerr << "nyxor: " << why << "\n";
            return 1;
        }
        code = runner.Run(in, std::cout, frontend::ScriptRunner::Mode::File);
    }
    front.Shutdown();
    return code;
}

}  // namespace

// Exit codes: 0 after help or version, 2 for a wrong option, a resource folder without scenes or a
// build without a window. Other codes come from the run itself.
int main(int argc, char** argv) {
    // Start-up.
    auto parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::cerr << "nyxor: " << parsed.error() << "\n\n" << app::Usage();
        return 2;
    }
    // Refers into parsed, which lives until main returns.
    const app::Options& o = parsed.value();
    // Help and version are answered before anything is set up, so they work without a resource
    // folder or a settings store. Help wins if both are given.
    if (o.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (o.version) {
        std::cout << "nyxor " << engine::Application::version() << "\n";
        return 0;
    }
    // Set before the other steps so that their log lines already follow the choice.
    engine::Log::SetDebug(o.debug);
#ifndef __EMSCRIPTEN__  // a page or node has no core files
    if (std::string failed = app::ProcessGuard::Apply(); !failed.empty())
        engine::Log::Warning("The program could not set: " + failed + "; a crash may leave the game's secrets in a core file.");
#endif
    std::filesystem::path resources = ResourceFolder(o);
    std::error_code ec;
    // The test is for the "scenes" folder inside, so an existing but unrelated folder is refused
    // as well. With ec passed in, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::is_directory(resources / "scenes", ec)) {
        std::cerr << "nyxor: " << resources.string() << " holds no scenes; name the resource folder with --resources.\n";
        return 2;
    }
    engine::Resources::SetRoot(resources);
    // Seed, language and the simulated AR error must be in place before a run function loads the
    // first scene, since code in that scene may already use them.
    if (o.seed) engine::Random::InitState(*o.seed);
    if (o.language) engine::Application::SetSystemLanguage(*o.language);
    if (o.arInitError) tracking::Tracker::SimulateInitError(*o.arInitError);
    UseCamera(o);
    std::filesystem::path store = o.prefs ? std::filesystem::path(*o.prefs) : engine::Prefs::DefaultPath();
    // Open reports a damaged or unusable store itself, once, and goes on with an empty one.
    (void)engine::Prefs::Open(store);

#ifdef NYXOR_HAS_WEB
    // The page goes on after main returns: the browser runs its frames, and the store stays open.
    if (!o.headless) return app::RunWeb(o);
#endif

    // Main loop, then shut-down.
    int code = 0;
    if (o.headless) {
        code = RunHeadless(o);
    } else {
#ifdef NYXOR_HAS_WINDOW
        code = app::RunWindow(o);
#else
        std::cerr << "nyxor: this build has no window; run it with --headless --script FILE.\n";
        code = 2;
#endif
    }
    // By now the run function has returned and no more frames run. The feed is released while main
    // is still active, rather than leaving its worker to the end of the process, and the store is
    // closed last.
    tracking::Tracker::UseCameraFeed(nullptr);  // joins the camera's worker
    engine::Prefs::Close();
    return code;
}
