#include <gtest/gtest.h>

#include <cmath>

#include <opencv2/core.hpp>

#include "platform/tracking/camera/HomographyPose.h"

namespace {

using tracking::BoardPose;
using tracking::CameraIntrinsics;
using tracking::camera::Matrix3;

// A camera `distance` mm from the board point (lookX, lookY), tilted from straight above by
// `tilt` degrees towards `azimuth`, turned by `roll` about its view.
struct View {
    double distance, tilt, azimuth, roll, lookX, lookY;
};

BoardPose PoseOf(const View& v) {
    const double d2r = CV_PI / 180;
    cv::Vec3d toCamera(std::sin(v.tilt * d2r) * std::cos(v.azimuth * d2r),
                       std::sin(v.tilt * d2r) * std::sin(v.azimuth * d2r), -std::cos(v.tilt * d2r));
    cv::Vec3d centre = cv::Vec3d(v.lookX, v.lookY, 0) + v.distance * toCamera;
    cv::Vec3d z = -toCamera, y = cv::Vec3d(0, 1, 0) - z * z[1];
    y /= cv::norm(y);
    cv::Vec3d x = y.cross(z);
    double c = std::cos(v.roll * d2r), s = std::sin(v.roll * d2r);
    cv::Vec3d xr = c * x + s * y, yr = -s * x + c * y;
    cv::Matx33d r(xr[0], xr[1], xr[2], yr[0], yr[1], yr[2], z[0], z[1], z[2]);
    cv::Vec3d t = -(r * centre);
    BoardPose pose;
    for (int i = 0; i < 9; ++i) pose.rotation[static_cast<size_t>(i)] = r.val[i];
    pose.translation = {t[0], t[1], t[2]};
    return pose;
}

// The homography from picture pixels to camera pixels of a board seen under `pose`.
Matrix3 HomographyOf(const BoardPose& pose, const CameraIntrinsics& k, int w, int h, double wMm, double hMm) {
    const auto& r = pose.rotation;
    cv::Matx33d rt(r[0], r[1], pose.translation[0], r[3], r[4], pose.translation[1], r[6], r[7], pose.translation[2]);
    cv::Matx33d kk(k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1);
    cv::Matx33d pictureToMm(wMm / w, 0, -wMm / 2, 0, hMm / h, -hMm / 2, 0, 0, 1);
    cv::Matx33d hm = kk * rt * pictureToMm;
    Matrix3 out;
    for (int i = 0; i < 9; ++i) out[static_cast<size_t>(i)] = hm.val[i] / hm.val[8];
    return out;
}

TEST(HomographyPose, RecoversTheCameraPoseFromTheHomography) {
    const CameraIntrinsics k = CameraIntrinsics::FromFov(1280, 720, 60);
    const View views[] = {
        {900, 0, 0, 0, 0, 0},         // straight above the centre
        {450, 0, 0, 0, 120, -80},     // close, off centre
        {1800, 0, 0, 0, 0, 0},        // far
        {900, 0, 0, 135, 0, 0},       // turned in the picture's plane
        {900, 55, 30, 0, 0, 0},       // steep tilt
        {700, 40, 200, -30, 60, 40},  // all at once
    };
    for (const View& v : views) {
        BoardPose truth = PoseOf(v);
        Matrix3 h = HomographyOf(truth, k, 4096, 3072, 486, 364.5);
        for (double sign : {1.0, -1.0}) {  // a homography is the same up to its scale, sign included
            Matrix3 scaled = h;
            for (auto& e : scaled) e *= sign * 3.7;
            auto pose = tracking::camera::PoseFromHomography(scaled, 4096, 3072, 486, 364.5, k);
            ASSERT_TRUE(pose) << "distance " << v.distance << " tilt " << v.tilt;
            for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(pose->rotation[i], truth.rotation[i], 1e-6) << i;
            for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(pose->translation[i], truth.translation[i], 1e-4) << i;
            // The board's corner lands where the homography puts the picture's corner.
            auto corner = tracking::camera::ProjectBoardPoint(*pose, k, 243, 182.25);
            ASSERT_TRUE(corner);
            cv::Vec3d p = cv::Matx33d(h.data()) * cv::Vec3d(4096, 3072, 1);
            EXPECT_NEAR((*corner)[0], p[0] / p[2], 1e-6);
            EXPECT_NEAR((*corner)[1], p[1] / p[2], 1e-6);
        }
    }
}

TEST(HomographyPose, GivesNoPoseForADegenerateHomography) {
    const CameraIntrinsics k = CameraIntrinsics::FromFov(1280, 720, 60);
    Matrix3 zero{};
    EXPECT_FALSE(tracking::camera::PoseFromHomography(zero, 4096, 3072, 486, 364.5, k));
    // Every picture point onto one line: the board seen edge-on.
    Matrix3 edgeOn{1, 0, 0, 0, 0, 360, 0, 0, 1};
    EXPECT_FALSE(tracking::camera::PoseFromHomography(edgeOn, 4096, 3072, 486, 364.5, k));
    Matrix3 fine = HomographyOf(PoseOf({900, 0, 0, 0, 0, 0}), k, 4096, 3072, 486, 364.5);
    EXPECT_FALSE(tracking::camera::PoseFromHomography(fine, 0, 3072, 486, 364.5, k));
    EXPECT_FALSE(tracking::camera::PoseFromHomography(fine, 4096, 3072, 486, 364.5, CameraIntrinsics{}));
}

}  // namespace
