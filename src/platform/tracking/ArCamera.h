// The AR camera behaviour: while it is enabled (and the engine has started) the camera runs and
// image targets can be seen. It starts disabled; the app enables it when it needs tracking.
// In the simulation the camera's view is the main camera's, and a key hides the board from it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"

namespace tracking {

class ArCamera : public engine::Component {
    ENGINE_COMPONENT(ArCamera)
public:
    // Disabled until the app switches it on.
    ArCamera();

    // The key that switches the simulated loss of every target on and off (Tracker::SetForcedLost).
    engine::KeyCode toggleKey = engine::KeyCode::T;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tracking
