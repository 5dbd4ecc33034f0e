// The printed board as an image target.
//
// With the simulated tracking its status follows what the main camera sees: the board is
// Tracked while any part of it lies in the main camera's view, and NoPose when it leaves the
// view, when the tracker is not running, or while Tracker::forcedLost() holds.
// With a camera feed (Tracker::UseCameraFeed) the status, the corners and the frame index are
// those of the feed's newest observation; the target's picture is the one its `boardPlane`
// draws (the same file), that plane is hidden while the camera's picture is the view, and the
// main camera follows the board's pose so that what stands on the board stands on the print.
// The status is worked out once per frame, in LateUpdate, after the camera has moved.
//
// The board is a rectangle of `size` in the object's local x-z plane, centred on its origin
// (a "Plane" renderer is 1 x 1 before its object's scale), the picture's top towards +z.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tracking/TargetStatus.h"

namespace engine {
class SceneObject;
class Renderer;
}  // namespace engine

namespace tracking {

class TargetStatusHandler;

class ImageTarget : public engine::Component {
    ENGINE_COMPONENT(ImageTarget)
public:
    // The board's width (local x) and depth (local z) in local units.
    engine::Vector2 size{1, 1};
    // The board plane whose picture is the target's picture; it is hidden while the camera's
    // picture is the AR view. Unset: a camera feed has no picture to look for.
    engine::Ref<engine::SceneObject> boardPlane;

    // The status as last worked out (NoPose until the first frame).
    TargetStatus status() const { return status_; }
    // The board picture's corners in the camera picture's pixels (top-left, top-right,
    // bottom-right, bottom-left as printed); empty without a pose or without a camera feed.
    const std::vector<engine::Vector2>& imageCorners() const { return corners_; }
    // The index of the camera picture the status comes from; -1 without a camera feed.
    int frameIndex() const { return frameIndex_; }
    // The file of the board plane's picture, or empty.
    std::filesystem::path PictureFile() const;

    // Registers a handler for status changes and calls it once at once with the current status.
    // A handler that is a component or scene object is dropped once it is destroyed.
    void RegisterHandler(TargetStatusHandler& handler);
    // Stops calling a handler; one that was never registered is ignored.
    void UnregisterHandler(TargetStatusHandler& handler);

    // True when some part of the board lies in the main camera's view, between its clip planes.
    bool IsInView() const;

    void LateUpdate() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    struct HandlerEntry {
        TargetStatusHandler* handler = nullptr;
        std::shared_ptr<bool> ownerLife;  // null when the handler is no engine object
        bool removed = false;
        bool Live() const { return !removed && (!ownerLife || *ownerLife); }
    };

    void SetStatus(TargetStatus next);
    TargetStatus CameraStatus();
    void ShowBoardPlane(bool shown);

    TargetStatus status_ = TargetStatus::NoPose;
    std::vector<std::shared_ptr<HandlerEntry>> handlers_;
    std::vector<engine::Vector2> corners_;
    int frameIndex_ = -1;
    engine::Ref<engine::Renderer> hiddenPlane_;  // the plane's renderer this target switched off
};

}  // namespace tracking
