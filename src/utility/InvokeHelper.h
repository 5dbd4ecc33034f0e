// Delayed calls as routines.
#pragma once

#include <functional>

#include "platform/engine/Routine.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class InvokeHelper {
public:
    // A routine that waits `delay` seconds of game time, then calls `callback` once (nothing
    // when it is empty). Run it with Component::StartRoutine; it ends early with its component.
    static engine::Routine InvokeDelayed(float delay, std::function<void()> callback);
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
