// The printed board as an image target. Its status follows what the simulated camera sees: the
// board is Tracked while any part of it lies in the main camera's view, and NoPose when it
// leaves the view, when the tracker is not running, or while Tracker::forcedLost() holds.
// The status is worked out once per frame, in LateUpdate, after the camera has moved.
//
// The board is a rectangle of `size` in the object's local x-z plane, centred on its origin
// (a "Plane" renderer is 1 x 1 before its object's scale).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tracking/TargetStatus.h"

namespace tracking {

class TargetStatusHandler;

class ImageTarget : public engine::Component {
    ENGINE_COMPONENT(ImageTarget)
public:
    // The board's width (local x) and depth (local z) in local units.
    engine::Vector2 size{1, 1};

    // The status as last worked out (NoPose until the first frame).
    TargetStatus status() const { return status_; }
    // Registers a handler for status changes and calls it once at once with the current status.
    // A handler that is a component or scene object is dropped once it is destroyed.
    void RegisterHandler(TargetStatusHandler& handler);
    // Stops calling a handler; one that was never registered is ignored.
    void UnregisterHandler(TargetStatusHandler& handler);

    // True when some part of the board lies in the main camera's view, between its clip planes.
    bool IsInView() const;

    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    struct HandlerEntry {
        TargetStatusHandler* handler = nullptr;
        std::shared_ptr<bool> ownerLife;  // null when the handler is no engine object
        bool removed = false;
        bool Live() const { return !removed && (!ownerLife || *ownerLife); }
    };

    void SetStatus(TargetStatus next);

    TargetStatus status_ = TargetStatus::NoPose;
    std::vector<std::shared_ptr<HandlerEntry>> handlers_;
};

}  // namespace tracking
