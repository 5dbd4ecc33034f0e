/*
 * Recovers a board's pose by taking the intrinsics out of its homography, which leaves two
 * rotation axes and the translation up to one common scale. ProjectBoardPoint goes the other way,
 * from a pose to camera pixels. Both measure the board in millimetres from its centre, y down, and
 * keep no state.
 */
#include "platform/tracking/camera/HomographyPose.h"

#include <cmath>

#include <opencv2/core.hpp>

namespace tracking::camera {

std::optional<BoardPose> PoseFromHomography(const Matrix3& pictureToCamera, int pictureWidth, int pictureHeight,
                                            double widthMm, double heightMm, const CameraIntrinsics& k) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || widthMm <= 0 || heightMm <= 0 || k.fx <= 0 || k.fy <= 0)
        return std::nullopt;
    cv::Matx33d h(pictureToCamera.data());
    // Board millimetres (from the centre, y down) to picture pixels.
    cv::Matx33d boardToPicture(pictureWidth / widthMm, 0, pictureWidth / 2.0, 0, pictureHeight / heightMm,
                               pictureHeight / 2.0, 0, 0, 1);
    cv::Matx33d kInv = cv::Matx33d(k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1).inv();
    cv::Matx33d m = kInv * h * boardToPicture;
    cv::Vec3d m1(m(0, 0), m(1, 0), m(2, 0)), m2(m(0, 1), m(1, 1), m(2, 1)), m3(m(0, 2), m(1, 2), m(2, 2));
    double n1 = cv::norm(m1), n2 = cv::norm(m2);
    if (!(n1 > 1e-12 && n2 > 1e-12) || !std::isfinite(n1) || !std::isfinite(n2)) return std::nullopt;
    // Rotation axes have length 1, so the mean of the two lengths fixes the scale: 0.0019 and
    // 0.0021 give 2 / 0.004 = 500.
    double scale = 2.0 / (n1 + n2);
    // The board lies in front of the camera: its centre has a positive depth.
    if (m3[2] < 0) scale = -scale;
    cv::Vec3d r1 = m1 * scale, r2 = m2 * scale, t = m3 * scale;
    cv::Vec3d r3 = r1.cross(r2);
    if (cv::norm(r3) < 1e-9) return std::nullopt;
    // The nearest rotation to [r1 r2 r3].
    cv::Matx33d r(r1[0], r2[0], r3[0], r1[1], r2[1], r3[1], r1[2], r2[2], r3[2]);
    // Noise leaves r1 and r2 not quite perpendicular or of equal length; dropping the singular
    // values keeps only the rotation.
    cv::SVD svd(cv::Mat(r), cv::SVD::FULL_UV);
    cv::Mat rot = svd.u * svd.vt;
    if (cv::determinant(rot) < 0) return std::nullopt;
    BoardPose pose;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) pose.rotation[i * 3 + j] = rot.at<double>(i, j);
    pose.translation = {t[0], t[1], t[2]};
    for (double v : pose.rotation)
        if (!std::isfinite(v)) return std::nullopt;
    return pose;
}

std::optional<std::array<double, 2>> ProjectBoardPoint(const BoardPose& pose, const CameraIntrinsics& k, double xMm,
                                                       double yMm) {
    // The board's points have Z = 0, so the third column of the rotation (r[2], r[5], r[8]) plays
    // no part.
    const auto& r = pose.rotation;
    double x = r[0] * xMm + r[1] * yMm + pose.translation[0];
    double y = r[3] * xMm + r[4] * yMm + pose.translation[1];
    double z = r[6] * xMm + r[7] * yMm + pose.translation[2];
    if (z <= 1e-9) return std::nullopt;
    return std::array<double, 2>{k.fx * x / z + k.cx, k.fy * y / z + k.cy};
}

}  // namespace tracking::camera
