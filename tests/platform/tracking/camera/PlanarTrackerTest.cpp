// The planar tracker on pictures of the synthetic camera: the same pictures give the same poses
// whatever ran before in the thread, and the board is followed through blur and a hand.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "ShippedBoard.h"
#include "SyntheticCamera.h"
#include "platform/tracking/camera/BoardTarget.h"
#include "platform/tracking/camera/PlanarTracker.h"

namespace {

using tracking::TargetStatus;
using tracking::camera::PlanarTracker;

using camera_tests::BoardPicture;
using camera_tests::Target;

struct Picture {
    cv::Mat grey;
    synthcam::Truth truth;
};

std::vector<Picture> Render(synthcam::Options o, const std::vector<int>& indices) {
    synthcam::SyntheticCamera camera(BoardPicture(), o);
    std::vector<Picture> out;
    for (int i : indices) {
        Picture p;
        cv::cvtColor(camera.Render(i, p.truth), p.grey, cv::COLOR_BGR2GRAY);
        out.push_back(p);
    }
    return out;
}

double CornerError(const std::array<cv::Point2d, 4>& a, const std::array<cv::Point2d, 4>& b) {
    double e = 0;
    for (size_t k = 0; k < 4; ++k) e += cv::norm(a[k] - b[k]) / 4;
    return e;
}

TEST(PlanarTracker, TheSamePicturesGiveTheSamePosesWhateverRanBefore) {
    synthcam::Options o;
    o.kind = synthcam::Kind::Perspective;
    const auto pictures = Render(o, {20, 32, 44});
    auto run = [&] {
        PlanarTracker tracker(Target(), PlanarTracker::Mode::DetectOnly);
        std::vector<std::array<cv::Point2d, 4>> corners;
        for (const auto& p : pictures) {
            auto r = tracker.Process(p.grey);
            EXPECT_NE(r.status, TargetStatus::NoPose);
            corners.push_back(tracker.Corners(r.homography));
        }
        return corners;
    };
    const auto first = run();
    // Other work of the thread draws from OpenCV's generator in between.
    cv::Mat noise(64, 64, CV_32F);
    cv::randu(noise, 0, 1);
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(first[i][k].x, second[i][k].x) << "picture " << i << " corner " << k;
            EXPECT_EQ(first[i][k].y, second[i][k].y) << "picture " << i << " corner " << k;
        }
}

// The board moving fast under a tilt, turning, coming nearer and going away, blurred by the
// shutter, with a hand passing over it: followed from picture to picture, its corners stay
// within 5 px in nearly every picture. (The blur is summed from pictures up to 3 px apart, to
// render quickly.)
TEST(PlanarTracker, FollowsTheBoardThroughMotionBlurAndAHandPassingOverIt) {
    synthcam::Options o;
    o.kind = synthcam::Kind::Free;
    o.blurStepPx = 3;
    synthcam::SyntheticCamera camera(BoardPicture(), o);
    PlanarTracker tracker(Target());
    int seen = 0, precise = 0;
    std::string misses;
    for (int i = 8; i < 97; ++i) {
        synthcam::Truth truth;
        cv::Mat grey;
        cv::cvtColor(camera.Render(i, truth), grey, cv::COLOR_BGR2GRAY);
        auto r = tracker.Process(grey);
        if (truth.visible < 0.3) continue;
        ++seen;
        double error = r.status == TargetStatus::NoPose || r.status == TargetStatus::Limited
                           ? 1e9
                           : CornerError(tracker.Corners(r.homography), truth.corners);
        if (error < 5) ++precise;
        else misses += " " + std::to_string(i) + (error > 1e8 ? " (lost)" : " (" + std::to_string(error) + " px)");
    }
    ASSERT_GT(seen, 80);
    EXPECT_GE(precise, seen * 95 / 100) << "pictures off by 5 px or more:" << misses;
}

// A sheet laid over the whole board while the camera turns: the board's own points are gone, and
// the table around it keeps the pose (extended tracked, counted as found) within 5 px for a dozen
// pictures; later, with nothing to measure it against, it may be given up, but never misplaced.
// The sheet taken away, the board is followed by its own points again.
TEST(PlanarTracker, ACoveredBoardKeepsItsPoseFromTheTableAroundIt) {
    synthcam::Options o;
    o.kind = synthcam::Kind::Rotation;
    synthcam::SyntheticCamera camera(BoardPicture(), o);
    PlanarTracker tracker(Target());
    constexpr int kCoverFrom = 32, kCoverTo = 48, kEnd = 60;
    std::string report;
    int extended = 0;
    for (int i = 8; i < kEnd; ++i) {
        synthcam::Truth truth;
        cv::Mat picture = camera.Render(i, truth), grey;
        const bool covered = i >= kCoverFrom && i < kCoverTo;
        if (covered) {
            std::vector<cv::Point> sheet;
            for (const auto& c : truth.corners) sheet.emplace_back(cvRound(c.x), cvRound(c.y));
            cv::fillConvexPoly(picture, sheet, cv::Scalar(205, 210, 214));
        }
        cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
        auto r = tracker.Process(grey);
        const bool found = r.status == TargetStatus::Detected || r.status == TargetStatus::Tracked ||
                           r.status == TargetStatus::ExtendedTracked;
        const double error = found ? CornerError(tracker.Corners(r.homography), truth.corners) : -1;
        report += " " + std::to_string(i) + ":" + std::to_string(static_cast<int>(r.status));
        if (found) report += "(" + std::to_string(error).substr(0, 4) + ")";
        if (i < 14) continue;  // coming into the picture
        SCOPED_TRACE("picture " + std::to_string(i) + ", statuses and errors" + report);
        if (r.status == TargetStatus::ExtendedTracked) ++extended;
        if (found) EXPECT_LT(error, 5.0);
        if (!covered && (i < kCoverFrom || i >= kCoverTo + 2)) EXPECT_EQ(r.status, TargetStatus::Tracked);
        if (covered && i > kCoverFrom && i < kCoverFrom + 12) EXPECT_EQ(r.status, TargetStatus::ExtendedTracked);
    }
    EXPECT_GE(extended, 11);
}

// The board taken out of the picture slowly, the table still in it: lost in the first picture
// without the board, not kept from the table.
TEST(PlanarTracker, ABoardThatLeavesThePictureIsLostThoughTheTableIsSeen) {
    synthcam::Options o;
    o.kind = synthcam::Kind::Scale;
    synthcam::SyntheticCamera camera(BoardPicture(), o);
    PlanarTracker tracker(Target());
    bool wasFound = false;
    int lostAt = -1, leftAt = -1;
    for (int i = camera.frames() - 16; i < camera.frames(); ++i) {
        synthcam::Truth truth;
        cv::Mat grey;
        cv::cvtColor(camera.Render(i, truth), grey, cv::COLOR_BGR2GRAY);
        auto r = tracker.Process(grey);
        if (r.status != TargetStatus::NoPose) wasFound = true;
        if (truth.visible <= 0 && leftAt < 0) leftAt = i;
        if (wasFound && r.status == TargetStatus::NoPose && lostAt < 0) lostAt = i;
        if (truth.visible <= 0) EXPECT_EQ(r.status, TargetStatus::NoPose) << "picture " << i;
    }
    EXPECT_TRUE(wasFound);
    ASSERT_GE(leftAt, 0);
    EXPECT_LE(lostAt, leftAt);
}

}  // namespace
