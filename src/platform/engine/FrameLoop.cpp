#include "platform/engine/FrameLoop.h"

#include <map>

#include "platform/engine/Input.h"
#include "platform/engine/Mixer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
struct LoopState {
    std::map<int, std::function<void()>> hooks;
    int nextId = 1;
    bool quit = false;
};
LoopState& State() {
    static LoopState s;
    return s;
}
}  // namespace

void FrameLoop::Step(float seconds) {
    Time::BeginFrame(seconds);
    Scene& scene = Scene::Active();
    scene.RunStarts();
    scene.RunUpdates();
    scene.RunRoutinesAndInvokes();
    scene.RunLateUpdates();
    scene.RunOnGUI();
    scene.EndFrame();
    SceneManager::RunPendingLoad();
    auto hooks = State().hooks;
    for (auto& [id, hook] : hooks) hook();
    if (!Mixer::deviceDriven()) Mixer::Advance(Time::unscaledDeltaTime());
    Input::EndFrame();
}

int FrameLoop::AddEndOfFrameHook(std::function<void()> hook) {
    int id = State().nextId++;
    State().hooks[id] = std::move(hook);
    return id;
}

void FrameLoop::RemoveHook(int id) { State().hooks.erase(id); }
void FrameLoop::RequestQuit() { State().quit = true; }
bool FrameLoop::QuitRequested() { return State().quit; }
void FrameLoop::CancelQuit() { State().quit = false; }
void FrameLoop::Shutdown() { Scene::Active().Quit(); }

void FrameLoop::Reset() {
    Scene::Active().Clear(false);
    Scene::Active().SetName("");
    SceneLoader::ForgetTemplates();
    SceneManager::CancelPendingLoad();
    State().quit = false;
    Time::Reset();
    Input::Reset();
    Random::ResetState();
    Screen::Reset();
    Mixer::StopAll();
}

}  // namespace engine
