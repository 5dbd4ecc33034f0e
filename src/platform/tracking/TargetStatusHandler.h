// What a class implements to hear an image target's status changes (see ImageTarget).
#pragma once

#include "platform/tracking/TargetStatus.h"

namespace tracking {

class TargetStatusHandler {
public:
    virtual ~TargetStatusHandler() = default;

    // The target's status went from `previous` to `current`; at registration both are the
    // status it has then.
    virtual void OnStatusChanged(TargetStatus previous, TargetStatus current) = 0;
};

}  // namespace tracking
