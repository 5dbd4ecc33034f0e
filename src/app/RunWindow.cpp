/*
 * Runs the game in a window, either freely until the window closes or driven by a script. Both
 * ways share the same start: the front end is initialised first, then the first scene is loaded. A
 * script replaces the main loop, because its runner calls back for each frame it wants. Either way
 * control returns to RunWindow, which shuts the front end down and passes on the exit code.
 */
#include "app/RunWindow.h"

#include <fstream>
#include <iostream>

#include "app/AppHooks.h"
#include "frontend/ScriptRunner.h"
#include "frontend/WindowFrontend.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/SceneManager.h"

namespace app {

namespace {

int RunScript(frontend::WindowFrontend& front, const Options& o) {
    frontend::ScriptHooks hooks = MakeScriptHooks();
    // The shared table leaves this hook unset. It holds a reference to front, which RunWindow
    // keeps alive until the script is over.
    hooks.screenshot = [&front](const std::string& file, std::string& error) { return front.Screenshot(file, error); };
    // Scripted frames advance by this fixed step, not by measured time: --fps 50 gives 0.02 s.
    float frameSeconds = 1.0f / static_cast<float>(o.fps);
    front.SetPacing(false);
    auto step = [&front, frameSeconds] {
        // Closing the window ends the script like a quit would.
        if (!front.ProcessEvents()) engine::FrameLoop::RequestQuit();
        front.NewFrame(frameSeconds);
        front.Render();
    };
    frontend::ScriptRunner runner(std::move(hooks), step, frameSeconds);
    if (*o.script == "-") return runner.Run(std::cin, std::cout, frontend::ScriptRunner::Mode::Interactive);
    std::ifstream in;
    if (std::string why = OpenScript(*o.script, in); !why.empty()) {
        std::cerr << "nyxor: " << why << "\n";
        return 1;
    }
    return runner.Run(in, std::cout, frontend::ScriptRunner::Mode::File);
}

}  // namespace

int RunWindow(const Options& o) {
    // Start-up.
    frontend::WindowFrontend front;
    frontend::WindowOptions window;
    window.width = o.width;
    window.height = o.height;
    if (auto r = front.Init(window); !r) {
        std::cerr << "nyxor: " << r.error() << "\n";
        return 3;
    }
    if (auto r = engine::SceneManager::LoadSceneNow(o.scene); !r) {
        std::cerr << "nyxor: " << r.error() << "\n";
        // Init has succeeded by now, so this early way out needs the shut-down too.
        front.Shutdown();
        return 1;
    }

    // Main loop.
    int code = 0;
    if (o.script) {
        code = RunScript(front, o);
    } else {
        while (front.ProcessEvents()) {
            front.NewFrame();
            front.Render();
        }
    }

    // Shut-down.
    front.Shutdown();
    return code;
}

}  // namespace app
