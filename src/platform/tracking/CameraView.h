// How the camera's picture and the 3D view line up in the AR view: the picture fills the screen
// (cut at two sides when the shapes differ) with the lens's centre at the screen's centre, and
// the main camera takes the lens's field of view and the tracked pose, so that what stands on
// the board in the scene stands on the printed board in the picture.
#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/tracking/CameraFeed.h"

namespace tracking {

struct CameraViewLayout {
    double scale = 1;                 // screen pixels per camera pixel
    double left = 0, top = 0;         // where the picture's top-left corner lies, screen pixels from the top-left
    float verticalFovDegrees = 60;    // the main camera's field of view
};

// The layout for a screen of that size; a lens without a size gives the defaults.
CameraViewLayout LayoutCameraView(int screenWidth, int screenHeight, const CameraIntrinsics& k);

// Places `camera` where the tracked camera is, for a board target whose object is `target`
// (the board a rectangle of `size` in its local x-z plane, the picture's top towards +z) and
// a pose measured on a board of `widthMm` x `heightMm`.
void PlaceCameraAtPose(engine::Camera& camera, const engine::Transform& target, engine::Vector2 size,
                       const BoardPose& pose, double widthMm, double heightMm);

}  // namespace tracking
