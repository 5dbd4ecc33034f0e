// A lens's distortion taken out of the camera pictures: the board seen through a distorting lens
// is found where an ideal lens puts it, and through the camera backend the image target's corners
// are the ideal lens's.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <unistd.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "ShippedBoard.h"
#include "SyntheticCamera.h"
#include "platform/tracking/camera/BoardTarget.h"
#include "platform/tracking/camera/CameraBackend.h"
#include "platform/tracking/camera/CameraCalibration.h"
#include "platform/tracking/camera/PlanarTracker.h"

namespace {

namespace fs = std::filesystem;
using tracking::TargetStatus;
using tracking::camera::CameraCalibration;
using tracking::camera::PlanarTracker;
using tracking::camera::Undistorter;

using camera_tests::BoardPicture;
using camera_tests::Target;

// A webcam's barrel distortion with a little of the tangential kind: a point at the picture's
// corner is drawn about 40 px nearer the middle than an ideal lens draws it.
constexpr std::array<double, 5> kLens{-0.28, 0.09, 0.0015, -0.001, 0};

synthcam::Options Sequence(bool distorted) {
    synthcam::Options o;
    o.kind = synthcam::Kind::Scale;
    o.noiseSigma = 0;
    o.lighting = false;
    if (distorted) o.distortion = kLens;
    return o;
}

CameraCalibration LensOf(const synthcam::SyntheticCamera& camera, cv::Size size) {
    CameraCalibration c;
    const cv::Matx33d k = camera.intrinsics();
    c.intrinsics = {size.width, size.height, k(0, 0), k(1, 1), k(0, 2), k(1, 2)};
    c.distortion = kLens;
    return c;
}

double CornerError(const std::array<cv::Point2d, 4>& a, const std::array<cv::Point2d, 4>& b) {
    double e = 0;
    for (size_t i = 0; i < 4; ++i) e += cv::norm(a[i] - b[i]) / 4;
    return e;
}

std::optional<std::array<cv::Point2d, 4>> Find(const cv::Mat& bgr) {
    cv::Mat grey;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    PlanarTracker tracker(Target());
    auto r = tracker.Process(grey);
    if (r.status != TargetStatus::Detected) return std::nullopt;
    return tracker.Corners(r.homography);
}

// Pictures of the board far and near, its corners out to the picture's edges: through the lens
// and undistorted, they come out where they are, as near as through the ideal lens (within a
// pixel and a half); left distorted, they are many pixels off near the edges (what the
// undistortion is for).
TEST(Undistorter, TheDistortedViewGivesTheCornersOfTheUndistortedOne) {
    synthcam::SyntheticCamera ideal(BoardPicture(), Sequence(false)), lens(BoardPicture(), Sequence(true));
    const Undistorter undistort(LensOf(lens, {1280, 720}), {1280, 720});
    ASSERT_TRUE(undistort.active());
    double worstLeftDistorted = 0;
    for (int index : {20, 50, 85, 95}) {
        synthcam::Truth truth, distortedTruth;
        const cv::Mat straightPicture = ideal.Render(index, truth);
        const cv::Mat bent = lens.Render(index, distortedTruth);
        cv::Mat straightened;
        undistort.Apply(bent, straightened);
        auto straight = Find(straightPicture), fromLens = Find(straightened), leftBent = Find(bent);
        ASSERT_TRUE(straight && fromLens) << "picture " << index;
        EXPECT_LT(CornerError(*straight, truth.corners), 1.5) << "picture " << index;
        // Undistorted, the board is found as well as in the ideal lens's picture: each is an
        // estimate that may be a pixel off, so both are held to the truth.
        EXPECT_LT(CornerError(*fromLens, truth.corners), 1.5) << "picture " << index;
        if (leftBent) worstLeftDistorted = std::max(worstLeftDistorted, CornerError(*leftBent, truth.corners));
        else worstLeftDistorted = 1e9;
    }
    EXPECT_GT(worstLeftDistorted, 8.0);
}

// A lens without distortion leaves the picture as it is; a picture of another size than the maps'
// is copied, never read outside them.
TEST(Undistorter, AnIdealLensOrAnotherSizeLeavesThePictureAsItIs) {
    CameraCalibration c;
    c.intrinsics = {1280, 720, 1100, 1100, 640, 360};
    cv::Mat picture(720, 1280, CV_8UC3);
    cv::randu(picture, 0, 255);
    cv::Mat out;
    Undistorter none(c, {1280, 720});
    EXPECT_FALSE(none.active());
    none.Apply(picture, out);
    EXPECT_EQ(cv::norm(picture, out, cv::NORM_INF), 0);
    c.distortion = kLens;
    Undistorter bent(c, {640, 360});
    EXPECT_TRUE(bent.active());
    EXPECT_DOUBLE_EQ(bent.intrinsics().fx, 550);
    bent.Apply(picture, out);
    EXPECT_EQ(cv::norm(picture, out, cv::NORM_INF), 0);
}

// The program's way: a folder of pictures through the distorting lens, --camera-calibration with
// that lens; the image target's corners are where the ideal lens puts the board.
TEST(Undistorter, TheCameraBackendGivesTheIdealLensCorners) {
    const fs::path folder = fs::temp_directory_path() / ("nyxor-undistort-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "frames");
    synthcam::SyntheticCamera ideal(BoardPicture(), Sequence(false)), lens(BoardPicture(), Sequence(true));
    const std::array<int, 2> indices{30, 85};
    std::vector<synthcam::Truth> truths;
    for (size_t i = 0; i < indices.size(); ++i) {
        synthcam::Truth truth, bentTruth;
        ideal.Render(indices[i], truth);
        truths.push_back(truth);
        ASSERT_TRUE(cv::imwrite((folder / "frames" / (std::to_string(i) + ".png")).string(), lens.Render(indices[i], bentTruth)));
    }
    ASSERT_TRUE(LensOf(lens, {1280, 720}).Write(folder / "lens.json").ok());

    tracking::camera::CameraBackendOptions options;
    options.source = (folder / "frames").string();
    options.lockstep = true;
    options.pictures = false;
    options.calibration = folder / "lens.json";
    tracking::camera::CameraBackend backend(options);
    backend.Start({fs::path(NYXOR_RESOURCE_DIR) / "pictures" / "Board.png"});
    int compared = 0;
    for (int frame = 0; frame < 4 && compared < static_cast<int>(truths.size()); ++frame) {
        auto u = backend.Poll();
        ASSERT_TRUE(u.failure.empty()) << u.failure;
        if (!u.hasObservation || u.observation.frameIndex < 0) continue;
        const auto& seen = u.observation;
        ASSERT_EQ(seen.corners.size(), 4u) << "picture " << seen.frameIndex;
        const auto& truth = truths[static_cast<size_t>(seen.frameIndex)];
        std::array<cv::Point2d, 4> corners;
        for (size_t k = 0; k < 4; ++k) corners[k] = {seen.corners[k][0], seen.corners[k][1]};
        EXPECT_LT(CornerError(corners, truth.corners), 1.5) << "picture " << seen.frameIndex;
        ++compared;
    }
    EXPECT_EQ(compared, 2);
    backend.Stop();
    fs::remove_all(folder);
}

}  // namespace
