#include "frontend/WindowFrontend.h"

#include "frontend/gl/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL2/SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "frontend/WindowAudio.h"
#include "frontend/WindowInput.h"
#include "frontend/WindowOrbit.h"
#include "frontend/gl/FrameSignature.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/Image.h"
#include "frontend/gl/SceneRenderer.h"
#include "frontend/gl/UiRenderer.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mixer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ViewChanges.h"
#include "platform/toolkit/TextInput.h"
#include "platform/toolkit/UiRoot.h"
#include "platform/tracking/Tracker.h"

namespace frontend {

namespace {
// Half a second without change makes a screen idle. An idle screen sleeps until the program next
// needs a frame (a routine, a delayed call or a component's timer comes due) or input comes, and
// at most kIdleMaxSleepSeconds; while something waits for every frame it steps 20 times a second.
constexpr int kIdleAfterFrames = 30;
constexpr int kIdleFramesPerSecond = 20;
constexpr double kIdleMaxSleepSeconds = 0.5;
// The longest frame time a step is given after an ordinary frame; after an idle sleep the step
// covers the sleep, so that timers keep real time.
constexpr double kMaxStepSeconds = 0.1;
}  // namespace

struct WindowFrontend::State {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool gles = false;
    bool minimized = false;
    bool closed = false;
    bool pacing = true;
    bool exposed = true;          // the window's content must be drawn again whatever it holds
    uint64_t shownSignature = 0;  // of the frame on screen
    int unchangedInARow = 0;      // frames in a row that looked like the one on screen
    int pixelWidth = 0, pixelHeight = 0;
    gl::SceneRenderer scene;
    gl::UiRenderer ui;
    WindowInput input;
    WindowOrbit orbit;
    std::vector<std::pair<SDL_FingerID, engine::Vector2>> fingers;  // down now, in the order they came
    WindowAudio audio;
    FrameTimes times;
    uint64_t lastStep = 0;  // performance counter at the last NewFrame
    uint64_t nextPace = 0;  // performance counter at which the next frame may begin
    double sleptSeconds = 0;  // the idle sleep before the coming frame, 0 after an ordinary one
    size_t texturesLoaded = 0;     // pictures loaded when memory was last given back
    uint64_t drawnGeneration = 0;  // the scene generation of the last frame drawn
    // A scene was loaded at the end of the last step: none of its objects has started yet (its
    // panels stand as the file has them, all shown), so that frame is not drawn.
    bool sceneNotStarted = false;
    // The UI's lists of the frame before, built again only when engine::ViewChanges counted a
    // change or the size changed; with their fingerprint and what the scene's fingerprint keeps.
    std::vector<toolkit::DrawList> lists;
    uint64_t listsChanges = ~uint64_t{0};
    int listsWidth = -1, listsHeight = -1;
    uint64_t listsSignature = 0;
    gl::SceneParts sceneParts;
    uint64_t sceneGeneration = 0;  // of the scene then

    double Seconds(uint64_t from, uint64_t to) const {
        return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
    }
    bool CreateContext(bool es, int samples);
    void GiveBackMemory();
    void DestroyContext();
    bool SoftwareRenderer() const;
    void UpdateSizes();
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void SetMinimized(bool on);
    void HandleOrbit(const SDL_Event& e);
    void HandleFingers(const SDL_TouchFingerEvent& f, Uint32 type);
    std::vector<toolkit::DrawList> BuildLists() const;
    void DrawFrame(const std::vector<toolkit::DrawList>& lists);
    void Pace();
    void Close();
};

bool WindowFrontend::State::CreateContext(bool es, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    gles = es;
    return true;
}

// Decoding pictures and loading a scene free large blocks that the allocator would keep for
// later; after a frame that loaded something they go back to the system.
void WindowFrontend::State::GiveBackMemory() {
    const uint64_t generation = engine::Scene::Active().generation();
    if (scene.textures().size() == texturesLoaded && generation == sceneGeneration) return;
    texturesLoaded = scene.textures().size();
    sceneGeneration = generation;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void WindowFrontend::State::DestroyContext() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

bool WindowFrontend::State::SoftwareRenderer() const {
    using GetStringFn = const unsigned char* (*)(unsigned);
    SDL_GL_MakeCurrent(window, context);
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER) : nullptr;
    return name && gl::GlApi::IsSoftwareRenderer(reinterpret_cast<const char*>(name));
}

void WindowFrontend::State::UpdateSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    if (pixelWidth < 1 || pixelHeight < 1) return;  // minimised on some systems
    input.SetSizes(ww, wh, pixelWidth, pixelHeight);
    engine::Screen::SetSize(pixelWidth, pixelHeight);
    tracking::Tracker::OnSurfaceChanged(pixelWidth, pixelHeight);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        engine::Screen::SetDpi(ddpi * static_cast<float>(pixelWidth) / static_cast<float>(std::max(1, ww)));
}

void WindowFrontend::State::SetMinimized(bool on) {
    if (on == minimized) return;
    minimized = on;
    // A minimised window is the desktop's "app in the background": the AR camera pauses.
    tracking::Tracker::SetPaused(on);
}

void WindowFrontend::State::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSizes(); exposed = true; break;
        case SDL_WINDOWEVENT_EXPOSED: exposed = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetMinimized(!options.hidden); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: SetMinimized(false); exposed = true; UpdateSizes(); break;
        case SDL_WINDOWEVENT_CLOSE: closed = true; break;
        default: break;
    }
}

void WindowFrontend::State::HandleOrbit(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            engine::Vector2 at = input.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) orbit.Press(at);
            else if (e.button.button == SDL_BUTTON_RIGHT) orbit.PanPress(at);
            break;
        }
        case SDL_MOUSEMOTION: {
            engine::Vector2 at = input.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (e.motion.state & SDL_BUTTON_LMASK) orbit.Move(at);
            if (e.motion.state & SDL_BUTTON_RMASK) orbit.PanMove(at);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) orbit.Release();
            else if (e.button.button == SDL_BUTTON_RIGHT) orbit.PanRelease();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFingers(e.tfinger, e.type); break;
        case SDL_MOUSEWHEEL: {
            engine::Vector3 p = engine::Input::mousePosition();
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            orbit.Wheel(sign * e.wheel.preciseY, {p.x, p.y});
            break;
        }
        default: break;
    }
}

void WindowFrontend::State::HandleFingers(const SDL_TouchFingerEvent& f, Uint32 type) {
    const engine::Vector2 at = input.FingerToScreen(f.x, f.y);
    auto it = std::find_if(fingers.begin(), fingers.end(), [&](const auto& p) { return p.first == f.fingerId; });
    const size_t before = fingers.size();
    if (type == SDL_FINGERUP) {
        if (it != fingers.end()) fingers.erase(it);
    } else if (it != fingers.end()) {
        it->second = at;
    } else {
        fingers.emplace_back(f.fingerId, at);
    }
    // The first two fingers down pan and pinch; a third changes nothing.
    auto pair = [&](engine::Vector2& centre, float& spread) {
        const engine::Vector2 a = fingers[0].second, b = fingers[1].second;
        centre = (a + b) * 0.5f;
        spread = engine::Vector2::Distance(a, b);
    };
    engine::Vector2 centre;
    float spread = 0;
    if (fingers.size() >= 2) pair(centre, spread);
    if (before < 2 && fingers.size() == 2) orbit.TwoFingersDown(centre, spread);
    else if (before >= 2 && fingers.size() < 2) orbit.TwoFingersUp();
    else if (fingers.size() >= 2 && type == SDL_FINGERMOTION) orbit.TwoFingersMove(centre, spread);
}

std::vector<toolkit::DrawList> WindowFrontend::State::BuildLists() const {
    std::vector<toolkit::DrawList> lists;
    for (toolkit::UiRoot* root : toolkit::UiRoot::All()) lists.push_back(root->BuildDrawList());
    return lists;
}

void WindowFrontend::State::DrawFrame(const std::vector<toolkit::DrawList>& lists) {
    // The first frame of a new scene keeps the pictures it draws and lets the others go (the last
    // scene's logos and backdrops); what it shows later loads when it comes.
    const uint64_t generation = engine::Scene::Active().generation();
    const bool newScene = generation != drawnGeneration;
    if (newScene) {
        // The pictures that only the last scene showed go before this scene loads its own, so
        // that both scenes' pictures are never held at once.
        scene.textures().ForgetUses();
        for (const toolkit::DrawList& list : lists)
            for (const toolkit::DrawItem& item : list.items)
                if (item.kind == toolkit::DrawItem::Kind::Quad && !item.picture.empty()) scene.textures().Keep(item.picture);
        scene.textures().DropUnused();
    }
    // A screen-filling backdrop of the UI hides the 3D scene: it is neither drawn nor are its
    // pictures (the board) loaded while menus cover it.
    bool hidden = std::any_of(lists.begin(), lists.end(), [&](const toolkit::DrawList& list) {
        return gl::UiRenderer::CoversScreen(list, pixelWidth, pixelHeight, scene.textures());
    });
    if (hidden) {
        gl::Viewport(0, 0, pixelWidth, pixelHeight);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ++times.framesSceneHidden;
    } else {
        scene.Render(pixelWidth, pixelHeight);
    }
    for (const toolkit::DrawList& list : lists) ui.Render(list, pixelWidth, pixelHeight, scene.textures());
    drawnGeneration = generation;
}

void WindowFrontend::State::Pace() {
    if (!pacing || options.framesPerSecond <= 0) return;
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t period = freq / static_cast<uint64_t>(options.framesPerSecond);
    uint64_t now = SDL_GetPerformanceCounter();
    if (unchangedInARow >= kIdleAfterFrames) {
        // A screen that has stood still only needs to notice when it should move again.
        double due = engine::FrameLoop::SecondsToNextFrame();
        double wait = due <= 0 ? 1.0 / kIdleFramesPerSecond : std::min(due, kIdleMaxSleepSeconds);
        wait = std::max(wait, 1.0 / options.framesPerSecond);
        uint64_t until = lastStep + static_cast<uint64_t>(wait * static_cast<double>(freq));
        if (until > now) {
            // Rounded up: waking a little early would only step to find nothing due yet.
            auto ms = static_cast<int>(((until - now) * 1000 + freq - 1) / freq);
            SDL_WaitEventTimeout(nullptr, ms);  // any input wakes it at once
        }
        sleptSeconds = wait;
        nextPace = SDL_GetPerformanceCounter() + period;
        return;
    }
    if (nextPace > now) {
        // Vsync did not hold the frame back: wait out the rest of it instead of drawing again at once.
        SDL_Delay(static_cast<Uint32>((nextPace - now) * 1000 / freq));
        now = SDL_GetPerformanceCounter();
    }
    // Keep a steady cadence, but never try to catch up after a long frame.
    nextPace = nextPace + period > now ? nextPace + period : now + period;
}

void WindowFrontend::State::Close() {
    audio.Close();
    if (context) {
        scene.Shutdown();
        ui.Shutdown();
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
}

WindowFrontend::WindowFrontend() : s_(std::make_unique<State>()) {}

WindowFrontend::~WindowFrontend() { s_->Close(); }

engine::Result<> WindowFrontend::Init(const WindowOptions& options) {
    State& s = *s_;
    s.options = options;
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return engine::Failure{std::string("no display can be opened (") + SDL_GetError() +
                               "). Start the app where a display exists, set SDL_VIDEODRIVER=offscreen to draw "
                               "without one, or run it with --headless --script FILE."};
    s.videoStarted = true;
    // A plain context first: it tells what renders. Smooth edges are asked for only where a
    // graphics processor does the work; a software rasteriser would shade every sample on the
    // processor and halve the frame rate for the edges alone.
    bool created = (!options.openGlEsOnly && s.CreateContext(false, 0)) || s.CreateContext(true, 0);
    int samples = std::max(0, options.multisample);
    if (created && samples > 0 && !s.SoftwareRenderer()) {
        bool es = s.gles;
        s.DestroyContext();
        created = s.CreateContext(es, samples) || s.CreateContext(es, 0);
    }
    if (!created) {
        std::string why = SDL_GetError();
        s.Close();
        return engine::Failure{"the display offers neither OpenGL 3.3 nor OpenGL ES 3.0 (" + why +
                               "). Update the graphics driver, or run the app with --headless --script FILE."};
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    std::string error;
    if (!gl::GlApi::Load(&SDL_GL_GetProcAddress, error) || !s.scene.Init(s.gles, error) ||
        !s.ui.Init(s.gles, error)) {
        s.Close();
        return engine::Failure{"OpenGL cannot be used: " + error + "."};
    }
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(s.window, 320, 200);
    s.UpdateSizes();
    if (options.sound) s.audio.Open();
    else engine::Mixer::SetDeviceDriven(false);
    engine::Log::Debug("Window of " + std::to_string(s.pixelWidth) + " x " + std::to_string(s.pixelHeight) +
                       " pixels, " + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + ", " +
                       rendererName());
    s.lastStep = s.nextPace = SDL_GetPerformanceCounter();
    return {};
}

bool WindowFrontend::ProcessEvents() {
    State& s = *s_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) s.closed = true;
        else if (e.type == SDL_WINDOWEVENT) s.HandleWindowEvent(e.window);
        s.input.Handle(e);
        s.HandleOrbit(e);
    }
    // Ask for typed text only while a field takes it (touch systems show their keyboard then).
    bool typing = toolkit::TextInput::focused() != nullptr;
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) typing ? SDL_StartTextInput() : SDL_StopTextInput();
    // The app keeps the screen awake during a game; otherwise the desktop's own setting holds.
    bool keepAwake = engine::Screen::sleepTimeout() == engine::Screen::NeverSleep;
    if (keepAwake == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    return !s.closed && !engine::FrameLoop::QuitRequested();
}

void WindowFrontend::NewFrame() {
    State& s = *s_;
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = s.Seconds(s.lastStep, now);
    float fallback = s.options.framesPerSecond > 0 ? 1.0f / static_cast<float>(s.options.framesPerSecond) : 1.0f / 60;
    double longest = std::max(kMaxStepSeconds, s.sleptSeconds + kMaxStepSeconds);
    s.sleptSeconds = 0;
    NewFrame(dt > 0 ? static_cast<float>(std::min(dt, longest)) : fallback);
}

void WindowFrontend::NewFrame(float seconds) {
    State& s = *s_;
    uint64_t begin = SDL_GetPerformanceCounter();
    s.lastStep = begin;
    const uint64_t generation = engine::Scene::Active().generation();
    engine::FrameLoop::Step(seconds);
    s.sceneNotStarted = engine::Scene::Active().generation() != generation;
    s.input.FrameDone();
    s.times.lastUpdateSeconds = s.Seconds(begin, SDL_GetPerformanceCounter());
}

void WindowFrontend::Render() {
    State& s = *s_;
    if (s.minimized || !s.context) {
        SDL_Delay(100);  // nothing to show: let the processor rest
        return;
    }
    uint64_t begin = SDL_GetPerformanceCounter();
    if (s.sceneNotStarted) {
        // The screen keeps the last scene's picture for this one frame; the next step starts the
        // new scene's objects and its first frame is drawn as it stands.
        s.sceneNotStarted = false;
        s.times.lastRenderSeconds = 0;
        s.Pace();
        return;
    }
    const uint64_t changes = engine::ViewChanges::count();
    if (changes != s.listsChanges || s.pixelWidth != s.listsWidth || s.pixelHeight != s.listsHeight) {
        s.lists = s.BuildLists();
        s.listsSignature = gl::FrameSignature::OfLists(s.lists, s.pixelWidth, s.pixelHeight);
        s.listsChanges = changes;
        s.listsWidth = s.pixelWidth;
        s.listsHeight = s.pixelHeight;
    }
    uint64_t signature = gl::FrameSignature::Combine(gl::FrameSignature::OfScene(s.sceneParts), s.listsSignature);
    if (signature == s.shownSignature && !s.exposed) {
        ++s.times.framesUnchanged;
        ++s.unchangedInARow;
    } else {
        s.unchangedInARow = 0;
        s.DrawFrame(s.lists);
        SDL_GL_SwapWindow(s.window);
        s.shownSignature = signature;
        s.exposed = false;
        ++s.times.framesDrawn;
        s.GiveBackMemory();
    }
    s.times.lastRenderSeconds = s.Seconds(begin, SDL_GetPerformanceCounter());
    s.Pace();
}

void WindowFrontend::Shutdown() {
    if (s_->context) {
        engine::Log::Debug("Window closes after " + std::to_string(s_->times.framesDrawn) + " frames drawn and " +
                           std::to_string(s_->times.framesUnchanged) + " left as they were.");
        engine::FrameLoop::Shutdown();
    }
    s_->Close();
}

bool WindowFrontend::Screenshot(const std::string& pngPath, std::string& error) {
    gl::Image image;
    if (!Picture(image, error)) return false;
    if (auto r = image.WritePng(pngPath); !r) {
        error = r.error();
        return false;
    }
    return true;
}

bool WindowFrontend::Picture(gl::Image& image, std::string& error) {
    State& s = *s_;
    if (!s.context) {
        error = "there is no window to take a picture of";
        return false;
    }
    s.DrawFrame(s.BuildLists());
    gl::Finish();
    image.width = s.pixelWidth;
    image.height = s.pixelHeight;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.FlipRows();  // OpenGL reads the bottom row first
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return true;
}

void WindowFrontend::Resize(int width, int height) {
    if (!s_->window) return;
    SDL_SetWindowSize(s_->window, width, height);
    s_->UpdateSizes();
}

int WindowFrontend::width() const { return s_->pixelWidth; }
int WindowFrontend::height() const { return s_->pixelHeight; }
bool WindowFrontend::gles() const { return s_->gles; }
const FrameTimes& WindowFrontend::times() const { return s_->times; }
bool WindowFrontend::PictureLoaded(std::string_view resourcePath) const {
    return s_->scene.textures().Loaded(resourcePath);
}
gl::TextureCache& WindowFrontend::pictures() { return s_->scene.textures(); }
bool WindowFrontend::ShadowMapAllocated() const { return s_->scene.shadowMapAllocated(); }
const std::vector<toolkit::DrawList>& WindowFrontend::lists() const { return s_->lists; }
void WindowFrontend::SetPacing(bool on) { s_->pacing = on; }

std::string WindowFrontend::rendererName() const {
    if (!s_->context) return {};
    const GLubyte* name = gl::GetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace frontend
