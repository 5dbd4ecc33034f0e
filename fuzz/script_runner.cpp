// The script reader: every line of the input is run as a command against a small scene (a camera,
// a panel with a button and a label), with the program's own hooks (tap points, hit tests, shown
// texts, panels, tracking). Each answer must be "ok", "ok VALUE" or "fail line N: ...", or
// nothing for a blank or comment line. A run may take at most kFrameBudget frames, so that
// "frames 2000000000" ends the input rather than the fuzzing.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/AppHooks.h"
#include "frontend/ScriptRunner.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneLoader.h"
#include "platform/tracking/Tracker.h"

namespace {

constexpr int kFrameBudget = 200;

constexpr const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "components": [ { "type": "Camera" } ] },
  { "name": "Panel", "children": [
    { "name": "Button", "components": [ { "type": "BoxCollider", "size": [100, 40, 1] } ] },
    { "name": "Title", "components": [ { "type": "Label", "text": "Hello" } ] } ] } ] })";

bool AnswerIsWellFormed(const std::string& answer, int line) {
    if (answer.empty() || answer == "ok" || answer.rfind("ok ", 0) == 0) return true;
    return answer.rfind("fail line " + std::to_string(line) + ": ", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)engine::SceneLoader::Build(kScene, "fuzz.json");
    int frames = 0;
    frontend::ScriptRunner runner(app::MakeScriptHooks(), [&] {
        if (++frames >= kFrameBudget) engine::FrameLoop::RequestQuit();
        engine::FrameLoop::Step(1.0f / 60);
    }, 1.0f / 60);
    std::string_view text = fuzz::Text(data, size);
    int number = 0;
    for (size_t start = 0; start <= text.size() && !runner.quitRequested(); ++number) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string answer = runner.RunLine(std::string(text.substr(start, end - start)), number + 1);
        start = end + 1;
        fuzz::Check(AnswerIsWellFormed(answer, number + 1), "every command answers ok or fail with its line");
        fuzz::Check(answer.find('\n') == std::string::npos, "every answer is one line");
    }
    engine::Prefs::DeleteAll();
    tracking::Tracker::Reset();
    engine::FrameLoop::Reset();
    return 0;
}
