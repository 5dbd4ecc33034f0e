// Tells the AR engine's rendering surface the screen's size once, a second after the main scene
// starts, so that the AR view is laid out for the screen the app really has.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class AndroidScreenBugfix : public engine::Component {
    ENGINE_COMPONENT(AndroidScreenBugfix)
public:
    // Seconds of game time between the start and the notice.
    static constexpr float kDelaySeconds = 1;

    // Waits kDelaySeconds, then tells the rendering surface the current screen size.
    engine::Routine DelayedAndroidScreenFix();

    void Start() override;
};
