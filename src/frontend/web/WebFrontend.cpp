#include "frontend/web/WebFrontend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/WindowOrbit.h"
#include "frontend/gl/FrameSignature.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/SceneRenderer.h"
#include "frontend/gl/UiRenderer.h"
#include "frontend/web/WebAudio.h"
#include "frontend/web/WebInput.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mixer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/tracking/Tracker.h"

// ---- the page's side ----

// Opens an address in a new tab, without handing the new page this one.
EM_JS(int, nyxor_open_url, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w === null ? 0 : 1;
});

// Shows the page's notice (see web/shell.html) with one of its texts for a while.
EM_JS(void, nyxor_notice, (const char* which), {
    if (typeof Module.nyxorNotice === "function") Module.nyxorNotice(UTF8ToString(which));
});

// The browser's back button: the page keeps one history entry of its own and hands a press of
// back to the app instead of leaving; the app's own exit is "quit" (back to the menu).
EM_JS(void, nyxor_install_back, (), {
    if (!window.history || !window.history.pushState) return;
    window.history.pushState({nyxor: 1}, "");
    window.addEventListener("popstate", function() {
        window.history.pushState({nyxor: 1}, "");
        _nyxor_web_back();
    });
});

// Whether the page is shown (hidden tabs get no animation frames; the AR camera pauses).
EM_JS(void, nyxor_install_visibility, (), {
    document.addEventListener("visibilitychange", function() { _nyxor_web_visible(document.hidden ? 0 : 1); });
});

extern "C" {
EMSCRIPTEN_KEEPALIVE void nyxor_web_back() { frontend::WebInput::Back(); }
EMSCRIPTEN_KEEPALIVE void nyxor_web_visible(int shown) { tracking::Tracker::SetPaused(shown == 0); }
}

namespace frontend {

struct WebFrontend::State {
    WebOptions options;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool contextLost = false;
    bool exposed = true;
    uint64_t shownSignature = 0;
    double cssWidth = 0, cssHeight = 0;
    int pixelWidth = 0, pixelHeight = 0;
    double lastTime = 0;  // ms of the last frame
    gl::SceneRenderer scene;
    gl::UiRenderer ui;
    WebInput input;
    WindowOrbit orbit;
    WebAudio audio;
    bool gestureSeen = false;
    double stepMs = 0, renderMs = 0;  // summed since the last FrameTimes read
    int timedFrames = 0;

    void UpdateSizes();
    bool InitRenderers(std::string& error);
    void Render();
    void GoBackToMenu();
};

void WebFrontend::State::UpdateSizes() {
    const char* canvas = options.canvas.c_str();
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    int w = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
    int h = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
    if (w != pixelWidth || h != pixelHeight) {
        emscripten_set_canvas_element_size(canvas, w, h);
        pixelWidth = w;
        pixelHeight = h;
        exposed = true;
    }
    input.SetSizes(cssWidth, cssHeight, pixelWidth, pixelHeight);
    engine::Screen::SetSize(pixelWidth, pixelHeight);
    engine::Screen::SetDpi(static_cast<float>(96 * ratio));  // a CSS inch is 96 CSS pixels
    tracking::Tracker::OnSurfaceChanged(pixelWidth, pixelHeight);
}

bool WebFrontend::State::InitRenderers(std::string& error) {
    emscripten_webgl_make_context_current(context);
    auto loader = [](const char* name) -> void* { return emscripten_webgl_get_proc_address(name); };
    return gl::GlApi::Load(loader, error) && scene.Init(true, error) && ui.Init(true, error);
}

void WebFrontend::State::Render() {
    if (contextLost || !context) return;
    std::vector<toolkit::DrawList> lists;
    for (toolkit::UiRoot* root : toolkit::UiRoot::All()) lists.push_back(root->BuildDrawList());
    uint64_t signature = gl::FrameSignature::Of(lists, pixelWidth, pixelHeight);
    // The browser keeps what was drawn until the next frame draws anew.
    if (signature == shownSignature && !exposed) return;
    scene.Render(pixelWidth, pixelHeight);
    for (const toolkit::DrawList& list : lists) ui.Render(list, pixelWidth, pixelHeight, scene.textures());
    shownSignature = signature;
    exposed = false;
}

void WebFrontend::State::GoBackToMenu() {
    engine::FrameLoop::CancelQuit();
    engine::Log::Info("A page cannot close itself: back to the main menu.");
    engine::FrameLoop::Shutdown();  // the scene's quit calls, as on closing (the kept game is written)
    engine::SceneManager::LoadScene(options.menuScene);
    nyxor_notice("quit");
}

namespace {

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<WebFrontend::State*>(user)->UpdateSizes();
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void* user) {
    auto* s = static_cast<WebFrontend::State*>(user);
    s->contextLost = true;
    engine::Log::Warning("The browser took the graphics context away; drawing waits until it gives it back.");
    return EM_TRUE;  // asks the browser to restore it
}

EM_BOOL OnContextRestored(int, const void*, void* user) {
    auto* s = static_cast<WebFrontend::State*>(user);
    s->scene.Shutdown();
    s->ui.Shutdown();
    std::string error;
    if (!s->InitRenderers(error)) {
        engine::Log::Error("The graphics context came back but cannot be used: " + error + ". Reload the page.");
        return EM_TRUE;
    }
    s->contextLost = false;
    s->exposed = true;
    engine::Log::Info("The graphics context is back.");
    return EM_TRUE;
}

// Browsers start sound only from a touch, click or key: the first one resumes it.
EM_BOOL OnGesture(int, const void*, void* user) {
    auto* s = static_cast<WebFrontend::State*>(user);
    if (s->audio.open()) WebAudio::Resume();
    s->gestureSeen = true;
    return EM_FALSE;
}

void Loop(void* user) {
    auto* s = static_cast<WebFrontend::State*>(user);
    double now = emscripten_get_now();
    double dt = (now - s->lastTime) / 1000.0;
    s->lastTime = now;
    // A long pause (a hidden tab) must not run the game clock ahead in one frame.
    float seconds = static_cast<float>(std::clamp(dt, 0.0, 0.1));
    engine::FrameLoop::Step(seconds > 0 ? seconds : 1.0f / 60);
    s->input.FrameDone();
    if (engine::FrameLoop::QuitRequested()) s->GoBackToMenu();
    double stepped = emscripten_get_now();
    s->Render();
    s->stepMs += stepped - now;
    s->renderMs += emscripten_get_now() - stepped;
    ++s->timedFrames;
}

WebFrontend::State* theState = nullptr;

}  // namespace

WebFrontend::WebFrontend() : s_(std::make_unique<State>()) {}

WebFrontend::~WebFrontend() {
    s_->audio.Close();
    if (s_->context) {
        s_->scene.Shutdown();
        s_->ui.Shutdown();
        emscripten_webgl_destroy_context(s_->context);
    }
}

engine::Result<> WebFrontend::Init(const WebOptions& options) {
    State& s = *s_;
    s.options = options;
    const char* canvas = options.canvas.c_str();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_TRUE;
    // Not kept: a frame left undrawn leaves the canvas showing the last one drawn.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    s.context = emscripten_webgl_create_context(canvas, &attributes);
    if (s.context <= 0)
        return engine::Failure{"this browser offers no WebGL 2; open the app in a current browser with graphics "
                               "acceleration turned on"};
    std::string error;
    if (!s.InitRenderers(error)) return engine::Failure{"WebGL 2 cannot be used: " + error};

    s.UpdateSizes();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(&s, EM_FALSE,
                                              [](int, const EmscriptenOrientationChangeEvent*, void* user) {
                                                  static_cast<State*>(user)->UpdateSizes();
                                                  return EM_FALSE;
                                              });
    emscripten_set_webglcontextlost_callback(canvas, &s, EM_FALSE,
                                             [](int t, const void* e, void* u) { return OnContextLost(t, e, u); });
    emscripten_set_webglcontextrestored_callback(canvas, &s, EM_FALSE,
                                                 [](int t, const void* e, void* u) { return OnContextRestored(t, e, u); });
    s.input.Install(canvas, &s.orbit);
    emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &s, EM_FALSE,
                                     [](int t, const EmscriptenTouchEvent* e, void* u) { return OnGesture(t, e, u); });
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &s, EM_FALSE,
                                    [](int t, const EmscriptenMouseEvent* e, void* u) { return OnGesture(t, e, u); });
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &s, EM_FALSE,
                                  [](int t, const EmscriptenKeyboardEvent* e, void* u) { return OnGesture(t, e, u); });
    nyxor_install_back();
    nyxor_install_visibility();
    engine::Application::SetUrlOpener([](const std::string& url) -> engine::Result<> {
        if (!nyxor_open_url(url.c_str()))
            return engine::Failure{"The browser did not open " + url + " (a blocked pop-up?)."};
        return {};
    });
    if (options.sound) s.audio.Open();
    else engine::Mixer::SetDeviceDriven(false);
    engine::Log::Debug("Canvas of " + std::to_string(s.pixelWidth) + " x " + std::to_string(s.pixelHeight) +
                       " pixels, " + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)));
    return {};
}

void WebFrontend::Frame(float seconds) {
    engine::FrameLoop::Step(seconds);
    s_->input.FrameDone();
    if (engine::FrameLoop::QuitRequested()) s_->GoBackToMenu();
    s_->Render();
}

void WebFrontend::Run() {
    theState = s_.get();
    s_->lastTime = emscripten_get_now();
    emscripten_set_main_loop_arg(Loop, s_.get(), 0, EM_FALSE);
}

}  // namespace frontend

extern "C" {
// The mean time of the program's step and of the drawing per frame, in ms, since the last call:
// "STEP DRAW FRAMES" (for the page benchmark); the caller frees it.
EMSCRIPTEN_KEEPALIVE char* nyxor_web_frame_times() {
    std::string answer = "0 0 0";
    if (frontend::WebFrontend::State* s = frontend::theState; s && s->timedFrames > 0) {
        answer = std::to_string(s->stepMs / s->timedFrames) + " " + std::to_string(s->renderMs / s->timedFrames) + " " +
                 std::to_string(s->timedFrames);
        s->stepMs = s->renderMs = 0;
        s->timedFrames = 0;
    }
    char* out = static_cast<char*>(malloc(answer.size() + 1));
    std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}
}
