// The board's pose from the homography that maps the board picture into a camera picture, for a
// camera of known intrinsics. No OpenCV types in the interface.
#pragma once

#include <array>
#include <optional>

#include "platform/tracking/CameraFeed.h"

namespace tracking::camera {

// A 3 x 3 matrix, row-major.
using Matrix3 = std::array<double, 9>;

// The pose of a board of `widthMm` x `heightMm` whose picture of `pictureWidth` x `pictureHeight`
// pixels `pictureToCamera` maps into the camera picture. None when the homography is degenerate
// (the board seen edge-on, or a singular matrix).
std::optional<BoardPose> PoseFromHomography(const Matrix3& pictureToCamera, int pictureWidth, int pictureHeight,
                                            double widthMm, double heightMm, const CameraIntrinsics& k);

// Where the camera pictures the board point (X, Y, 0) in millimetres under `pose`; none behind it.
std::optional<std::array<double, 2>> ProjectBoardPoint(const BoardPose& pose, const CameraIntrinsics& k, double xMm,
                                                       double yMm);

}  // namespace tracking::camera
