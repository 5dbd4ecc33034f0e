#include "app/RunWeb.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/AppHooks.h"
#include "frontend/ScriptRunner.h"
#include "frontend/web/WebFrontend.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/UiRoot.h"

namespace app {

namespace {

// Lives as long as the page.
frontend::WebFrontend* front = nullptr;
frontend::ScriptRunner* probe = nullptr;

// Tells the page that the program could not start, and why.
EM_JS(void, nyxor_web_failed, (const char* why), {
    if (typeof Module.nyxorFailed === "function") Module.nyxorFailed(UTF8ToString(why));
});

}  // namespace

int RunWeb(const Options& o) {
    front = new frontend::WebFrontend();
    if (auto r = front->Init({}); !r) {
        std::cerr << "nyxor: " << r.error() << "\n";
        nyxor_web_failed(r.error().c_str());
        return 3;
    }
    if (auto r = engine::SceneManager::LoadSceneNow(o.scene); !r) {
        std::cerr << "nyxor: " << r.error() << "\n";
        nyxor_web_failed(r.error().c_str());
        return 1;
    }
    // The page's tests read state through the script runner's reading commands (get-panel,
    // expect-text, ...); its frames are the page's own, so it never steps the program itself.
    probe = new frontend::ScriptRunner(MakeScriptHooks(), [] {}, 1.0f / 60);
    front->Run();
    return 0;
}

}  // namespace app

extern "C" {

// The canvas point (CSS pixels from its top-left) a player taps to press the first shown control
// called `name`: "X Y", or "" when no such control is shown; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* nyxor_web_control_point(const char* name) {
    std::string answer;
    for (engine::SceneObject* o : engine::Scene::Active().FindAllByName(name, engine::Inactive::Exclude)) {
        if (auto p = toolkit::EventSystem::ScreenPointOf(*o)) {
            double ratio = emscripten_get_device_pixel_ratio();
            double cssHeight = 0, cssWidth = 0;
            emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
            answer = std::to_string(p->x / ratio) + " " + std::to_string(cssHeight - p->y / ratio);
            break;
        }
    }
    char* out = static_cast<char*>(malloc(answer.size() + 1));
    std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}

// Where the draw list puts the first quad of the object at `path` ("UI/Main/Background"): "X Y W H"
// in CSS pixels from the canvas's top-left, or "" when it is not drawn; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* nyxor_web_drawn_rect(const char* path) {
    std::string answer;
    double ratio = emscripten_get_device_pixel_ratio();
    double cssHeight = 0, cssWidth = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    for (toolkit::UiRoot* root : toolkit::UiRoot::All()) {
        toolkit::DrawList list = root->BuildDrawList();
        for (const toolkit::DrawItem& item : list.items) {
            if (item.kind != toolkit::DrawItem::Kind::Quad || item.objectPath != path) continue;
            engine::Rect r = list.ToScreen(item.rect);
            answer = std::to_string(r.x / ratio) + " " + std::to_string(cssHeight - (r.y + r.height) / ratio) + " " +
                     std::to_string(r.width / ratio) + " " + std::to_string(r.height / ratio);
            break;
        }
        if (!answer.empty()) break;
    }
    char* out = static_cast<char*>(malloc(answer.size() + 1));
    std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}

// One line of the script runner against the running page, for tests and the console: returns
// its answer ("ok ...", "fail ..."); the caller frees it.
EMSCRIPTEN_KEEPALIVE char* nyxor_web_script(const char* line) {
    std::string answer = app::probe ? app::probe->RunLine(line, 1) : "fail the program is not running";
    char* out = static_cast<char*>(malloc(answer.size() + 1));
    std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}

}
