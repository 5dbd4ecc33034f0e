// The AR tracking engine, simulated from the 3D board view: its start-up and the result code it
// reports, the camera's run and pause, the camera's focus mode and the rendering surface.
//
// Life of the engine:
//   NotStarted --Init()--> Ready, or Failed when a failure was simulated (SimulateInitError).
//   The result code (0 for success) reaches the init callbacks at the end of the frame in which
//   Init ran, so that whatever the caller shows in that frame is already there.
//   Started: the engine is Ready and an ArCamera is enabled. The started callbacks run at the end
//   of the frame in which that first becomes true, and again after every camera restart.
//   Paused: set by the front end when the app goes to the background; the pause callbacks hear
//   each change while the camera runs. Image targets see nothing while paused.
//
// The simulation's own switches: SimulateInitError (the --ar-init-error option), SetForcedLost
// (the script runner's `tracking lost` and `tracking found`; the ArCamera's toggle key), and
// SimulateFocusRefused. Main thread only.
//
// Backends: the simulation is the default. A camera feed given with UseCameraFeed (the
// program's --camera) takes its place: it starts when the AR camera first runs, image targets
// take their status and corners from its newest observation, and the main camera follows the
// board's pose. A feed that fails is dropped with a message, and the simulation serves again.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/tracking/CameraFeed.h"

namespace tracking {

class ArCamera;

// Where the engine's start stands: not begun, done, or failed with a result code.
enum class InitState { NotStarted, Ready, Failed };

// How the camera focuses: fixed at its default, once when asked, all the time, far, or close up.
enum class FocusMode { Normal, TriggerAuto, ContinuousAuto, Infinity, Macro };

class Tracker {
public:
    using InitCallback = std::function<void(int resultCode)>;
    using StartedCallback = std::function<void()>;
    using PausedCallback = std::function<void(bool paused)>;

    // The result code of a successful start.
    static constexpr int kSuccess = 0;

    // Where the engine's start stands.
    static InitState initState();
    // True once Init has been called (whether it succeeded or not).
    static bool HasBegunInit() { return initState() != InitState::NotStarted; }
    // The result code of the start: kSuccess, the simulated failure, or kSuccess before Init.
    static int initResult();
    // Starts the engine; a second call logs a warning and changes nothing.
    static void Init();
    // Makes the next Init fail with `code` (kSuccess: succeed again). Any other code is a failure.
    static void SimulateInitError(int code);

    // Registers a callback for the start's result code; returns an id for RemoveCallback. With an
    // owner, the callback is dropped once the owner is destroyed.
    static int AddInitCallback(InitCallback callback, const engine::Object* owner = nullptr);
    // Registers a callback for the camera having started.
    static int AddStartedCallback(StartedCallback callback, const engine::Object* owner = nullptr);
    // Registers a callback for pause (true) and resume (false) while the camera runs.
    static int AddPausedCallback(PausedCallback callback, const engine::Object* owner = nullptr);
    // Removes a callback of any kind; an unknown id is ignored.
    static void RemoveCallback(int id);

    // True while the engine is Ready and an ArCamera is enabled.
    static bool IsStarted();
    // True while started and not paused: the only time targets can be seen.
    static bool IsRunning() { return IsStarted() && !IsPaused(); }
    static bool IsPaused();
    // Pauses or resumes the camera (the front end calls this when the app leaves or returns).
    static void SetPaused(bool paused);

    // Sets the camera's focus mode; true when the device accepts it. Only a running camera can
    // focus: otherwise the call logs a warning and returns false.
    static bool SetFocusMode(FocusMode mode);
    // The focus mode last accepted (Normal at first).
    static FocusMode focusMode();
    // Makes the simulated device refuse every focus mode but Normal.
    static void SimulateFocusRefused(bool refused);

    // Tells the rendering surface the screen's size in pixels; sizes below 1 are logged and ignored.
    static void OnSurfaceChanged(int width, int height);
    // The last size told, or 0 x 0.
    static int surfaceWidth();
    static int surfaceHeight();

    // Hides every target from the camera (true) or lets them be seen again (false).
    static void SetForcedLost(bool lost);
    static bool forcedLost();

    // Makes `feed` the backend from now on (null: the simulation). Call before the camera runs.
    static void UseCameraFeed(std::unique_ptr<CameraFeed> feed);
    // True while a camera feed serves (it has not failed).
    static bool UsesCamera();
    // True while the camera's picture is the AR view: the feed serves and has sent a picture.
    // The board plane is then hidden and the main camera follows the tracked pose.
    static bool CameraDrivesView();
    // The newest camera picture (null before the first), its lens and the newest observation.
    static std::shared_ptr<const CameraPicture> cameraPicture();
    static CameraIntrinsics cameraIntrinsics();
    static const CameraObservation& cameraObservation();
    // Starts the feed for `target` on the first call while the tracker runs, then takes what
    // the feed has; once per frame, later calls in the same frame change nothing. Called by the
    // image target in LateUpdate.
    static void PollCamera(const BoardTargetSpec& target);

    // Called by ArCamera when it is enabled or disabled.
    static void CameraEnabled(ArCamera& camera);
    static void CameraDisabled(ArCamera& camera);
    // Delivers what is pending: the start's result and the started callbacks. Runs at the end of
    // every frame once the tracker is in use; tests may call it directly.
    static void Pump();
    // Back to NotStarted with no callbacks, cameras, camera feed or simulated failures (for tests
    // and restarts); a camera feed is stopped.
    static void Reset();
};

}  // namespace tracking

ENGINE_ENUM_NAMES(tracking::InitState, {tracking::InitState::NotStarted, "NotStarted"},
                  {tracking::InitState::Ready, "Ready"}, {tracking::InitState::Failed, "Failed"});
ENGINE_ENUM_NAMES(tracking::FocusMode, {tracking::FocusMode::Normal, "Normal"},
                  {tracking::FocusMode::TriggerAuto, "TriggerAuto"},
                  {tracking::FocusMode::ContinuousAuto, "ContinuousAuto"},
                  {tracking::FocusMode::Infinity, "Infinity"}, {tracking::FocusMode::Macro, "Macro"});
