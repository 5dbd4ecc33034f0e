// Keeps the AR camera in continuous auto-focus: asks for it once the camera has started and
// again each time the app resumes. A device that refuses it keeps its default focus; only the
// log says so.
#pragma once

#include "platform/engine/Component.h"

class AutoFocus : public engine::Component {
    ENGINE_COMPONENT(AutoFocus)
public:
    // The camera has started: asks for continuous auto-focus.
    void OnArStarted();
    // The app pauses (true) or resumes (false); a resume asks for continuous auto-focus again.
    void OnPaused(bool paused);

    void Start() override;
    const engine::MethodTable* Methods() const override;

private:
    void RequestContinuousFocus();
};
