/*
 * Drives one frame through the active scene's phases and keeps the state between frames:
 * end-of-frame hooks, the quit flag and the earliest wake-up request. Requests made during a Step
 * stay in wakeAt until the next Step begins, and front ends read them through SecondsToNextFrame.
 */
#include "platform/engine/FrameLoop.h"

#include <algorithm>
#include <limits>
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
    double wakeAt = std::numeric_limits<double>::infinity();  // unscaled time of the earliest request
    bool moving = false;  // the frame before asked for the next at once
};
LoopState& State() {
    static LoopState s;
    return s;
}
}  // namespace

void FrameLoop::Step(float seconds) {
    // Compared before BeginFrame moves the clock: a WakeWithin(0) made at 10 counts (10 <= 10),
    // one for 0.5 seconds does not (10.5).
    State().moving = State().wakeAt <= Time::unscaledTime();
    State().wakeAt = std::numeric_limits<double>::infinity();
    Time::BeginFrame(seconds);
    Scene& scene = Scene::Active();
    scene.RunStarts();
    scene.RunUpdates();
    scene.RunRoutinesAndInvokes();
    scene.RunLateUpdates();
    scene.RunOnGUI();
    scene.EndFrame();
    SceneManager::RunPendingLoad();
    // Iterates over a copy, so a hook may add or remove hooks; changes take effect next frame.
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

// Keeps only the earliest request: at time 10, asking for 2 and then 0.5 leaves 10.5. Negative
// delays count as 0.
void FrameLoop::WakeWithin(float seconds) {
    State().wakeAt = std::min(State().wakeAt, Time::unscaledTime() + std::max(0.0f, seconds));
}

bool FrameLoop::MovingByItself() { return State().moving; }

// An overdue request gives 0, not a negative wait.
double FrameLoop::SecondsToNextFrame() {
    double requested = std::max(0.0, State().wakeAt - Time::unscaledTime());
    return std::min(requested, Scene::Active().SecondsToNextDue());
}
void FrameLoop::RequestQuit() { State().quit = true; }
bool FrameLoop::QuitRequested() { return State().quit; }
void FrameLoop::CancelQuit() { State().quit = false; }
void FrameLoop::Shutdown() { Scene::Active().Quit(); }

// Registered hooks and nextId are kept, so ids handed out earlier stay valid.
void FrameLoop::Reset() {
    Scene::Active().Clear(false);
    Scene::Active().SetName("");
    SceneLoader::ForgetTemplates();
    SceneManager::CancelPendingLoad();
    State().quit = false;
    State().wakeAt = std::numeric_limits<double>::infinity();
    State().moving = false;
    Time::Reset();
    Input::Reset();
    Random::ResetState();
    Screen::Reset();
    Mixer::StopAll();
}

}  // namespace engine
