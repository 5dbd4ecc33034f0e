#include "platform/tracking/camera/PlanarTracker.h"

#include <algorithm>
#include <cmath>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

namespace tracking::camera {

namespace {

constexpr int kFrameFeatures = 1500;
constexpr float kRatio = 0.8f;
constexpr int kMinMatches = 12;
constexpr int kMinDetectInliers = 15;   // fewer: no pose
constexpr int kGoodDetectInliers = 25;  // fewer: a limited pose
constexpr int kMinTrackPoints = 24;     // fewer survive the flow: detect again
constexpr int kTopUpBelow = 160;        // fewer points: add some inside the board
constexpr int kMaxPoints = 320;
constexpr double kForwardBackward = 1.0;  // pixels
const cv::Size kFlowWindow(21, 21);
constexpr int kFlowLevels = 3;

cv::Point2d Apply(const cv::Matx33d& h, double x, double y) {
    cv::Vec3d p = h * cv::Vec3d(x, y, 1);
    return {p[0] / p[2], p[1] / p[2]};
}

double Cross(cv::Point2d o, cv::Point2d a, cv::Point2d b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

PlanarTracker::PlanarTracker(const BoardTarget& target, Mode mode)
    : target_(target),
      mode_(mode),
      orb_(cv::ORB::create(kFrameFeatures, 1.2f, 8, 31, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12)),
      matcher_(cv::makePtr<cv::FlannBasedMatcher>(cv::makePtr<cv::flann::LshIndexParams>(6, 12, 1),
                                                  cv::makePtr<cv::flann::SearchParams>(32))) {
    if (!target_.descriptors.empty()) {
        matcher_->add(std::vector<cv::Mat>{target_.descriptors});
        matcher_->train();
    }
}

void PlanarTracker::Reset() {
    tracking_ = false;
    points_.clear();
    boardPoints_.clear();
    previousPyramid_.clear();
}

std::array<cv::Point2d, 4> PlanarTracker::Corners(const cv::Matx33d& h) const {
    double w = target_.pictureSize.width, hh = target_.pictureSize.height;
    return {Apply(h, 0, 0), Apply(h, w, 0), Apply(h, w, hh), Apply(h, 0, hh)};
}

bool PlanarTracker::IsSane(const cv::Matx33d& h, cv::Size frame) const {
    double w = target_.pictureSize.width, hh = target_.pictureSize.height;
    const double xs[4] = {0, w, w, 0}, ys[4] = {0, 0, hh, hh};
    // Every corner in front of the camera.
    for (int i = 0; i < 4; ++i)
        if ((h * cv::Vec3d(xs[i], ys[i], 1))[2] <= 0) return false;
    auto c = Corners(h);
    for (auto& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // Convex and turning the picture's way round (a mirrored board is no board).
    for (int i = 0; i < 4; ++i)
        if (Cross(c[i], c[(i + 1) % 4], c[(i + 2) % 4]) <= 0) return false;
    double area = 0.5 * std::abs(Cross(c[0], c[1], c[2]) + Cross(c[0], c[2], c[3]));
    double frameArea = static_cast<double>(frame.area());
    if (area < frameArea * 0.004 || area > frameArea * 60) return false;
    double shortest = 1e300, longest = 0;
    for (int i = 0; i < 4; ++i) {
        double side = cv::norm(c[(i + 1) % 4] - c[i]);
        shortest = std::min(shortest, side);
        longest = std::max(longest, side);
    }
    if (longest > shortest * 8) return false;
    // No corner nearly flat or nearly folded.
    for (int i = 0; i < 4; ++i) {
        cv::Point2d a = c[(i + 3) % 4] - c[i], b = c[(i + 1) % 4] - c[i];
        double cosine = a.dot(b) / (cv::norm(a) * cv::norm(b));
        if (std::abs(cosine) > 0.966) return false;  // under 15 or over 165 degrees
    }
    return true;
}

PlanarTracker::Result PlanarTracker::Process(const cv::Mat& grey) {
    Result out;
    if (grey.empty() || target_.descriptors.empty()) return out;
    if (mode_ == Mode::DetectAndTrack && tracking_ && Track(grey, out)) {
        ++framesSinceDetect_;
        return out;
    }
    tracking_ = false;
    Detect(grey, out);
    return out;
}

bool PlanarTracker::Detect(const cv::Mat& grey, Result& out) {
    out.detected = true;
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    orb_->detectAndCompute(grey, cv::noArray(), keypoints, descriptors);
    if (descriptors.rows < kMinMatches) return false;
    std::vector<std::vector<cv::DMatch>> knn;
    matcher_->knnMatch(descriptors, knn, 2);
    std::vector<cv::Point2f> boardPts, framePts;
    for (const auto& m : knn) {
        if (m.empty()) continue;
        if (m.size() == 2 && m[0].distance > kRatio * m[1].distance) continue;
        if (m[0].distance > 80) continue;
        boardPts.push_back(target_.points[static_cast<size_t>(m[0].trainIdx)]);
        framePts.push_back(keypoints[static_cast<size_t>(m[0].queryIdx)].pt);
    }
    if (static_cast<int>(boardPts.size()) < kMinMatches) return false;
    std::vector<unsigned char> mask;
    // The reprojection threshold is in camera pixels; the board's own points are in picture pixels.
    cv::Mat h = cv::findHomography(boardPts, framePts, cv::RANSAC, 4.0, mask, 2000, 0.995);
    if (h.empty()) return false;
    std::vector<cv::Point2f> inBoard, inFrame;
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) inBoard.push_back(boardPts[i]), inFrame.push_back(framePts[i]);
    if (static_cast<int>(inBoard.size()) < kMinDetectInliers) return false;
    cv::Matx33d hm(h);
    if (!IsSane(hm, grey.size())) return false;
    out.homography = hm;
    out.inliers = static_cast<int>(inBoard.size());
    out.status = out.inliers >= kGoodDetectInliers ? TargetStatus::Detected : TargetStatus::Limited;
    if (mode_ == Mode::DetectAndTrack && out.status == TargetStatus::Detected) Seed(grey, hm, inBoard);
    return true;
}

void PlanarTracker::Seed(const cv::Mat& grey, const cv::Matx33d& h, const std::vector<cv::Point2f>& known) {
    homography_ = h;
    boardPoints_ = known;
    points_.clear();
    // Start from where the homography puts them: it agrees with all the inliers at once.
    cv::perspectiveTransform(boardPoints_, points_, cv::Mat(h));
    cv::buildOpticalFlowPyramid(grey, previousPyramid_, kFlowWindow, kFlowLevels);
    AddPoints(grey);
    tracking_ = true;
    framesSinceDetect_ = 0;
}

void PlanarTracker::AddPoints(const cv::Mat& grey) {
    if (static_cast<int>(points_.size()) >= kTopUpBelow) return;
    auto c = Corners(homography_);
    std::vector<cv::Point> quad;
    for (auto& p : c) quad.emplace_back(cvRound(p.x), cvRound(p.y));
    cv::Mat mask = cv::Mat::zeros(grey.size(), CV_8U);
    cv::fillConvexPoly(mask, quad, cv::Scalar(255));
    for (auto& p : points_) cv::circle(mask, p, 8, cv::Scalar(0), -1);
    std::vector<cv::Point2f> fresh;
    cv::goodFeaturesToTrack(grey, fresh, kMaxPoints - static_cast<int>(points_.size()), 0.01, 8, mask, 5);
    if (fresh.empty()) return;
    std::vector<cv::Point2f> onBoard;
    cv::perspectiveTransform(fresh, onBoard, cv::Mat(homography_.inv()));
    for (size_t i = 0; i < fresh.size(); ++i) {
        points_.push_back(fresh[i]);
        boardPoints_.push_back(onBoard[i]);
    }
}

bool PlanarTracker::Track(const cv::Mat& grey, Result& out) {
    std::vector<cv::Mat> pyramid;
    cv::buildOpticalFlowPyramid(grey, pyramid, kFlowWindow, kFlowLevels);
    std::vector<cv::Point2f> next, back;
    std::vector<unsigned char> ok, okBack;
    std::vector<float> err;
    const cv::TermCriteria stop(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.01);
    cv::calcOpticalFlowPyrLK(previousPyramid_, pyramid, points_, next, ok, err, kFlowWindow, kFlowLevels, stop);
    back = points_;
    cv::calcOpticalFlowPyrLK(pyramid, previousPyramid_, next, back, okBack, err, kFlowWindow, kFlowLevels, stop,
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    previousPyramid_ = std::move(pyramid);
    std::vector<cv::Point2f> keptFrame, keptBoard;
    const cv::Rect inside(0, 0, grey.cols, grey.rows);
    for (size_t i = 0; i < points_.size(); ++i) {
        if (!ok[i] || !okBack[i] || cv::norm(back[i] - points_[i]) > kForwardBackward) continue;
        if (!inside.contains(cv::Point(cvFloor(next[i].x), cvFloor(next[i].y)))) continue;
        keptFrame.push_back(next[i]);
        keptBoard.push_back(boardPoints_[i]);
    }
    if (static_cast<int>(keptFrame.size()) < kMinTrackPoints) return false;
    std::vector<unsigned char> mask;
    cv::Mat h = cv::findHomography(keptBoard, keptFrame, cv::RANSAC, 3.0, mask, 500, 0.995);
    if (h.empty()) return false;
    points_.clear();
    boardPoints_.clear();
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) points_.push_back(keptFrame[i]), boardPoints_.push_back(keptBoard[i]);
    if (static_cast<int>(points_.size()) < kMinTrackPoints ||
        points_.size() * 2 < keptFrame.size())
        return false;
    cv::Matx33d hm(h);
    if (!IsSane(hm, grey.size())) return false;
    homography_ = hm;
    AddPoints(grey);
    out.homography = hm;
    out.inliers = static_cast<int>(points_.size());
    out.status = TargetStatus::Tracked;
    return true;
}

}  // namespace tracking::camera
