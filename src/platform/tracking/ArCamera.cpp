/*
 * Reports this component's enabling and disabling to Tracker and lets a key toggle the forced loss
 * of targets. That flag is kept in Tracker, so disabling this component doesn't reset it here.
 */
#include "platform/tracking/ArCamera.h"

#include "platform/engine/Log.h"
#include "platform/tracking/Tracker.h"

namespace tracking {

ENGINE_REGISTER_COMPONENT(ArCamera);

ArCamera::ArCamera() { enabled(false); }

void ArCamera::OnEnable() { Tracker::CameraEnabled(*this); }
void ArCamera::OnDisable() { Tracker::CameraDisabled(*this); }

void ArCamera::Update() {
    // KeyCode::None turns the toggle off.
    if (toggleKey == engine::KeyCode::None || !engine::Input::GetKeyDown(toggleKey)) return;
    Tracker::SetForcedLost(!Tracker::forcedLost());
    engine::Log::Debug(Tracker::forcedLost() ? "ArCamera: the board is hidden from the camera."
                                             : "ArCamera: the board can be seen again.");
}

void ArCamera::Reflect(engine::Reflector& r) { r("toggleKey", toggleKey); }

}  // namespace tracking
