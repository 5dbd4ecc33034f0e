/*
 * Works out the board's status once per frame and tells the registered handlers when it changes.
 * While a camera feed serves, LateUpdate takes the status from CameraStatus, which also polls the
 * feed, hides the board plane and moves the main camera. Without a feed, or when it fails in that
 * very poll, the status comes from the view test instead. Both paths end in SetStatus, so handlers
 * hear of changes the same way from either source.
 */
#include "platform/tracking/ImageTarget.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/tracking/CameraView.h"
#include "platform/tracking/TargetStatusHandler.h"
#include "platform/tracking/Tracker.h"
#include "platform/tracking/simulated/BoardInView.h"

namespace tracking {

ENGINE_REGISTER_COMPONENT(ImageTarget);

void ImageTarget::RegisterHandler(TargetStatusHandler& handler) {
    auto entry = std::make_shared<HandlerEntry>();
    entry->handler = &handler;
    // A handler that is no engine object has no life token and counts as live until it is
    // unregistered, so it must unregister before it is destroyed: the entry holds only a raw
    // pointer.
    if (auto* object = dynamic_cast<const engine::Object*>(&handler)) entry->ownerLife = object->lifeToken();
    handlers_.push_back(entry);
    handler.OnStatusChanged(status_, status_);
}

void ImageTarget::UnregisterHandler(TargetStatusHandler& handler) {
    std::erase_if(handlers_, [&](const std::shared_ptr<HandlerEntry>& e) {
        if (e->handler != &handler) return false;
        // SetStatus may be walking a snapshot that still shares this entry; the mark keeps it from
        // calling the handler after removal.
        e->removed = true;
        return true;
    });
}

bool ImageTarget::IsInView() const { return simulated::BoardInView(transform(), size); }

std::filesystem::path ImageTarget::PictureFile() const {
    if (!boardPlane) return {};
    auto* renderer = boardPlane->GetComponent<engine::Renderer>();
    if (!renderer) return {};
    const std::string& texture = renderer->material().texture;
    if (texture.empty() || !engine::Resources::IsSafeRelativePath(texture)) return {};
    return engine::Resources::Root() / (texture + ".png");
}

TargetStatus ImageTarget::CameraStatus() {
    Tracker::PollCamera(BoardTargetSpec{PictureFile()});
    if (!Tracker::UsesCamera()) return TargetStatus::NoPose;  // the feed failed in this poll
    const CameraObservation& seen = Tracker::cameraObservation();
    frameIndex_ = static_cast<int>(seen.frameIndex);
    corners_.clear();
    for (const auto& c : seen.corners)
        corners_.push_back({static_cast<float>(c[0]), static_cast<float>(c[1])});
    ShowBoardPlane(!Tracker::CameraDrivesView());
    if (!Tracker::IsRunning() || Tracker::forcedLost()) return TargetStatus::NoPose;
    bool found = seen.status == TargetStatus::Detected || seen.status == TargetStatus::Tracked ||
                 seen.status == TargetStatus::ExtendedTracked;
    // With Limited or NoPose the main camera stays where the last good pose put it.
    if (found && Tracker::CameraDrivesView())
        if (engine::Camera* camera = engine::Camera::main()) {
            CameraViewLayout layout =
                LayoutCameraView(engine::Screen::width(), engine::Screen::height(), Tracker::cameraIntrinsics());
            camera->fieldOfView = layout.verticalFovDegrees;
            PlaceCameraAtPose(*camera, transform(), size, seen.pose, seen.boardWidthMm, seen.boardHeightMm);
        }
    return seen.status;
}

void ImageTarget::ShowBoardPlane(bool shown) {
    if (shown) {
        if (hiddenPlane_) hiddenPlane_->enabled(true);
        hiddenPlane_ = nullptr;
        return;
    }
    // Only a renderer found enabled is switched off and remembered, so showing the plane again
    // never turns on one that was already off.
    if (hiddenPlane_ || !boardPlane) return;
    if (auto* renderer = boardPlane->GetComponent<engine::Renderer>(); renderer && renderer->enabled()) {
        renderer->enabled(false);
        hiddenPlane_ = renderer;
    }
}

// The plane is an object of its own and may outlive this target, so it must not be left hidden.
void ImageTarget::OnDestroy() { ShowBoardPlane(true); }

void ImageTarget::LateUpdate() {
    if (Tracker::UsesCamera()) {
        TargetStatus seen = CameraStatus();
        if (Tracker::UsesCamera()) {
            SetStatus(seen);
            return;
        }
        // Reached only in the frame whose poll dropped the feed; the simulated path below then
        // gives that frame its status.
        engine::Log::Info("ImageTarget: the board is looked for in the 3D view again.", this);
    }
    corners_.clear();
    frameIndex_ = -1;
    ShowBoardPlane(true);
    bool seen = Tracker::IsRunning() && !Tracker::forcedLost() && IsInView();
    SetStatus(seen ? TargetStatus::Tracked : TargetStatus::NoPose);
}

void ImageTarget::SetStatus(TargetStatus next) {
    if (next == status_) return;
    TargetStatus previous = status_;
    // Stored before the handlers run, so one that reads status() gets the new value.
    status_ = next;
    std::erase_if(handlers_, [](const std::shared_ptr<HandlerEntry>& e) { return !e->Live(); });
    auto snapshot = handlers_;  // handlers may register or unregister while being called
    for (auto& e : snapshot)
        if (e->Live()) e->handler->OnStatusChanged(previous, next);
}

void ImageTarget::Reflect(engine::Reflector& r) {
    r("size", size);
    r("boardPlane", boardPlane);
    r.Property("status", [this] { return status_; }, [](TargetStatus) {});
    // The names scripts read; they cannot be set.
    r.Property("m_Status", [this] { return status_; }, [](TargetStatus) {});
    r.Property("m_ImageCorners", [this] { return corners_; }, [](const std::vector<engine::Vector2>&) {});
    r.Property("m_FrameIndex", [this] { return frameIndex_; }, [](int) {});
}

}  // namespace tracking
