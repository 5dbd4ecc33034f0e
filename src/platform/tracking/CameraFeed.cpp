/*
 * Builds pinhole intrinsics from a horizontal field of view and rescales them to another picture
 * size.
 */
#include "platform/tracking/CameraFeed.h"

#include <cmath>
#include <numbers>

namespace tracking {

CameraIntrinsics CameraIntrinsics::FromFov(int width, int height, double horizontalFovDegrees) {
    CameraIntrinsics k;
    k.width = width;
    k.height = height;
    // Halves the angle and turns it into radians in one step: 90 degrees gives pi/4, so a 640
    // pixel wide picture gets fx = 320.
    double half = horizontalFovDegrees * std::numbers::pi / 360.0;
    k.fx = k.fy = (width / 2.0) / std::tan(half);
    k.cx = width / 2.0;
    k.cy = height / 2.0;
    return k;
}

CameraIntrinsics CameraIntrinsics::ScaledTo(int newWidth, int newHeight) const {
    if (width <= 0 || height <= 0) return *this;
    CameraIntrinsics k = *this;
    double sx = static_cast<double>(newWidth) / width, sy = static_cast<double>(newHeight) / height;
    k.width = newWidth;
    k.height = newHeight;
    k.fx *= sx;
    k.cx *= sx;
    k.fy *= sy;
    k.cy *= sy;
    return k;
}

}  // namespace tracking
