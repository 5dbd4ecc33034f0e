/*
 * Keeps the tracking engine in one shared state that is moved on at two points of a frame.
 * PollCamera, called from the image target's LateUpdate, starts the camera feed when first needed
 * and copies its news into the state, from which the getters answer. Pump, hooked to the end of
 * the frame, delivers the result recorded by Init and then the started callbacks. A feed that
 * reports a failure is dropped in PollCamera, after which UsesCamera is false and the image target
 * returns to the simulated view test.
 */
#include "platform/tracking/Tracker.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tracking/ArCamera.h"
#include "platform/tracking/CallbackList.h"

namespace tracking {

namespace {

// Reset replaces this with a fresh value, so the defaults given here are also the state after a
// Reset; only nextCallbackId is carried over.
struct TrackerState {
    InitState initState = InitState::NotStarted;
    int initResult = Tracker::kSuccess;
    int simulatedError = Tracker::kSuccess;
    std::optional<int> pendingResult;  // to deliver at the end of this frame
    CallbackList<int> initCallbacks;
    CallbackList<> startedCallbacks;
    CallbackList<bool> pausedCallbacks;
    int nextCallbackId = 1;
    std::vector<engine::Ref<ArCamera>> cameras;  // enabled ones
    bool started = false;
    bool paused = false;
    FocusMode focusMode = FocusMode::Normal;
    bool focusRefused = false;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    bool forcedLost = false;
    // The camera backend, while one serves.
    std::unique_ptr<CameraFeed> feed;
    bool feedStarted = false;
    // The frame of the last poll, which limits PollCamera to one poll per frame; -1 before the
    // first.
    int feedPolledFrame = -1;
    CameraObservation observation;
    std::shared_ptr<const CameraPicture> picture;
    CameraIntrinsics intrinsics;
};

TrackerState& State() {
    static TrackerState s;
    return s;
}

// The end-of-frame hook lives for the whole program; Reset keeps it.
void EnsurePumpHook() {
    static bool added = false;
    if (added) return;
    added = true;
    engine::FrameLoop::AddEndOfFrameHook([] { Tracker::Pump(); });
}

bool AnyCameraEnabled() {
    auto& cams = State().cameras;
    // The question also tidies the list: destroyed or inactive cameras are dropped here, and one
    // that was dropped counts again only after CameraEnabled.
    std::erase_if(cams, [](const engine::Ref<ArCamera>& c) { return !c || !c->isActiveAndEnabled(); });
    return !cams.empty();
}

}  // namespace

InitState Tracker::initState() { return State().initState; }
int Tracker::initResult() { return State().initResult; }

void Tracker::Init() {
    TrackerState& s = State();
    if (s.initState != InitState::NotStarted) {
        engine::Log::Warning("Tracker: Init was called again; the engine starts only once.");
        return;
    }
    EnsurePumpHook();
    s.initResult = s.simulatedError;
    s.initState = s.initResult == kSuccess ? InitState::Ready : InitState::Failed;
    // The state changes at once, but the callbacks wait for Pump, so a callback added later in the
    // same frame still hears the result.
    s.pendingResult = s.initResult;
    if (s.initState == InitState::Failed)
        engine::Log::Info("Tracker: the engine failed to start with code " + std::to_string(s.initResult) + ".");
}

void Tracker::SimulateInitError(int code) {
    if (State().initState != InitState::NotStarted)
        engine::Log::Warning("Tracker: SimulateInitError(" + std::to_string(code) +
                             ") after Init has no effect until Reset.");
    State().simulatedError = code;
}

int Tracker::AddInitCallback(InitCallback callback, const engine::Object* owner) {
    int id = State().nextCallbackId++;
    State().initCallbacks.Add(id, std::move(callback), owner);
    return id;
}

int Tracker::AddStartedCallback(StartedCallback callback, const engine::Object* owner) {
    int id = State().nextCallbackId++;
    State().startedCallbacks.Add(id, std::move(callback), owner);
    return id;
}

int Tracker::AddPausedCallback(PausedCallback callback, const engine::Object* owner) {
    int id = State().nextCallbackId++;
    State().pausedCallbacks.Add(id, std::move(callback), owner);
    return id;
}

void Tracker::RemoveCallback(int id) {
    TrackerState& s = State();
    // The three lists share one id counter, so an id is in at most one of them and the search can
    // end at the first hit.
    if (!s.initCallbacks.Remove(id) && !s.startedCallbacks.Remove(id)) s.pausedCallbacks.Remove(id);
}

// The started flag is brought up to date mainly in Pump, so the other conditions are tested again
// here for changes made earlier in the frame.
bool Tracker::IsStarted() { return State().started && State().initState == InitState::Ready && AnyCameraEnabled(); }
bool Tracker::IsPaused() { return State().paused; }

void Tracker::SetPaused(bool paused) {
    TrackerState& s = State();
    if (s.paused == paused) return;
    s.paused = paused;
    // A change while no camera runs is kept but not announced.
    if (IsStarted()) s.pausedCallbacks.Call(paused);
}

bool Tracker::SetFocusMode(FocusMode mode) {
    TrackerState& s = State();
    if (!IsRunning()) {
        engine::Log::Warning("Tracker: SetFocusMode(" + std::string(engine::EnumName(mode)) +
                             ") needs a running camera; start the engine and enable the ArCamera first.");
        return false;
    }
    // Normal is accepted even by a refusing device, so there is always a way back to it; a refused
    // mode leaves the last accepted one in place.
    if (s.focusRefused && mode != FocusMode::Normal) return false;
    s.focusMode = mode;
    return true;
}

FocusMode Tracker::focusMode() { return State().focusMode; }
void Tracker::SimulateFocusRefused(bool refused) { State().focusRefused = refused; }

void Tracker::OnSurfaceChanged(int width, int height) {
    if (width < 1 || height < 1) {
        engine::Log::Warning("Tracker: ignored a rendering surface of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels.");
        return;
    }
    State().surfaceWidth = width;
    State().surfaceHeight = height;
    engine::Log::Debug("Tracker: the rendering surface is " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels.");
}

int Tracker::surfaceWidth() { return State().surfaceWidth; }
int Tracker::surfaceHeight() { return State().surfaceHeight; }

void Tracker::SetForcedLost(bool lost) { State().forcedLost = lost; }
bool Tracker::forcedLost() { return State().forcedLost; }

void Tracker::UseCameraFeed(std::unique_ptr<CameraFeed> feed) {
    TrackerState& s = State();
    if (s.feed) s.feed->Stop();
    s.feed = std::move(feed);
    // The new feed needs its own Start, and nothing seen by the old one may pass for its news.
    s.feedStarted = false;
    s.observation = {};
    s.picture.reset();
    s.intrinsics = {};
}

bool Tracker::UsesCamera() { return State().feed != nullptr; }
bool Tracker::CameraDrivesView() { return State().feed && State().picture && State().intrinsics.width > 0; }
std::shared_ptr<const CameraPicture> Tracker::cameraPicture() { return State().picture; }
CameraIntrinsics Tracker::cameraIntrinsics() { return State().intrinsics; }
const CameraObservation& Tracker::cameraObservation() { return State().observation; }

void Tracker::PollCamera(const BoardTargetSpec& target) {
    TrackerState& s = State();
    // While paused the feed is not polled, and the last observation and picture stay as they are.
    if (!s.feed || !IsRunning() || s.feedPolledFrame == engine::Time::frameCount()) return;
    s.feedPolledFrame = engine::Time::frameCount();
    if (!s.feedStarted) {
        s.feedStarted = true;
        engine::Log::Info("Tracker: the camera starts; the board picture is " + target.picture.string() + ".");
        s.feed->Start(target);
    }
    CameraFeed::Update u = s.feed->Poll();
    if (!u.notice.empty()) engine::Log::Info(u.notice);
    // Each part is replaced only when the update brings one, so a poll without news keeps the
    // previous lens, picture and observation.
    if (u.intrinsics.width > 0) s.intrinsics = u.intrinsics;
    if (u.picture) s.picture = std::move(u.picture);
    if (u.hasObservation) s.observation = std::move(u.observation);
    if (!u.failure.empty()) {
        engine::Log::Error("Camera: " + u.failure + ". The game goes on with the simulated tracking.");
        // Stopped before it is freed, since Stop joins the feed's worker. Clearing the rest as
        // well leaves no stale pose or picture behind once the simulation serves.
        s.feed->Stop();
        s.feed.reset();
        s.observation = {};
        s.picture.reset();
        s.intrinsics = {};
    }
}

void Tracker::CameraEnabled(ArCamera& camera) {
    EnsurePumpHook();
    auto& cams = State().cameras;
    // A camera enabled twice is listed once.
    if (std::find(cams.begin(), cams.end(), &camera) == cams.end()) cams.emplace_back(&camera);
    if (State().initState == InitState::NotStarted)
        engine::Log::Info("Tracker: the AR camera was enabled before Init; it runs once the engine has started.");
}

void Tracker::CameraDisabled(ArCamera& camera) {
    std::erase_if(State().cameras, [&](const engine::Ref<ArCamera>& c) { return !c || c.get() == &camera; });
    // Cleared at once rather than in Pump, so a camera switched off and on within one frame still
    // counts as a restart and the started callbacks run again.
    if (!AnyCameraEnabled()) State().started = false;
}

void Tracker::Pump() {
    TrackerState& s = State();
    if (s.pendingResult) {
        int code = *s.pendingResult;
        // Cleared before the callbacks run, so a result queued by a callback that calls Reset and
        // Init is kept for the next Pump.
        s.pendingResult.reset();
        s.initCallbacks.Call(code);
    }
    // Worked out after the init callbacks, so a camera enabled by one of them is announced as
    // started in this same call.
    bool canRun = s.initState == InitState::Ready && AnyCameraEnabled();
    if (canRun && !s.started) {
        // Set before the call, so IsStarted is already true inside the callbacks.
        s.started = true;
        s.startedCallbacks.Call();
    } else if (!canRun) {
        s.started = false;
    }
}

void Tracker::Reset() {
    TrackerState& s = State();
    // The feed must be stopped while it still exists; the assignment below destroys it.
    if (s.feed) s.feed->Stop();
    s.initCallbacks.Clear();
    s.startedCallbacks.Clear();
    s.pausedCallbacks.Clear();
    int nextId = s.nextCallbackId;  // ids stay unique, so a stale id never removes a new callback
    s = TrackerState{};
    s.nextCallbackId = nextId;
}

}  // namespace tracking
