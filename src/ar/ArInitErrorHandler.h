// Hears the AR engine's start-up result and, for any failure, logs the code and shows the panel
// "ArInitError" over whatever is on screen. The app goes on without tracking.
#pragma once

#include "platform/engine/Component.h"

class ArInitErrorHandler : public engine::Component {
    ENGINE_COMPONENT(ArInitErrorHandler)
public:
    // The panel shown over the current one when the engine cannot start.
    static constexpr const char* kErrorPanel = "ArInitError";

    // The engine's start-up result: 0 is success; every other code is shown alike.
    void OnArInitializationError(int initError);

    void Awake() override;
    const engine::MethodTable* Methods() const override;
};
