#include "platform/tracking/camera/PlanarTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

namespace tracking::camera {
namespace {

constexpr int kFrameFeatures = 1000;
constexpr unsigned kMatcherSeed = 20261225;
constexpr float kRatio = 0.8f;
constexpr int kMinMatches = 12;
constexpr int kMinDetectInliers = 15;   // fewer: no pose
constexpr int kGoodDetectInliers = 25;  // fewer: a limited pose
constexpr int kMinTrackPoints = 24;     // fewer survive the flow: detect again
constexpr int kTopUpBelow = 120;        // fewer points: add some inside the board
constexpr int kMaxPoints = 240;
constexpr double kForwardBackward = 1.0;  // pixels
const cv::Size kFlowWindow(21, 21);
constexpr int kHalfSizeRefineArea = 600000;  // camera pixels
constexpr double kLargeBoardArea = 300000;   // camera pixels
constexpr int kFlowLevels = 3;
constexpr int kBoardCorners = 2000;  // candidates for new points
constexpr int kSamples = 2500;       // for the agreement of a homography with the picture
constexpr int kMinSamples = 200;
// The table around the board: corners of the camera picture within half the board's size of it,
// taken to lie in the board's plane, follow the board with its own points and keep the pose
// while the board itself is covered or mostly out of the picture.
constexpr int kTablePoints = 48;
constexpr int kTableTopUpBelow = 24;
constexpr int kTableTopUpEvery = 5;
constexpr double kMostTableLeap = 6;  // pixels at the corners, from where the motion carries them  // pictures at the least between two searches for them

cv::Point2d Apply(const cv::Matx33d& h, double x, double y) {
    cv::Vec3d p = h * cv::Vec3d(x, y, 1);
    return {p[0] / p[2], p[1] / p[2]};
}

double Cross(cv::Point2d o, cv::Point2d a, cv::Point2d b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

bool PlanarTracker::InPicture(const cv::Matx33d& h, cv::Size frame) const {
    auto c = Corners(h);
    std::vector<cv::Point2f> quad, rect{{0.f, 0.f},
                                        {static_cast<float>(frame.width), 0.f},
                                        {static_cast<float>(frame.width), static_cast<float>(frame.height)},
                                        {0.f, static_cast<float>(frame.height)}},
                                   common;
    for (auto& p : c) quad.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
    return cv::intersectConvexConvex(quad, rect, common) > 0;
}

PlanarTracker::PlanarTracker(const BoardTarget& target, Mode mode)
    : target_(target),
      mode_(mode),
      orb_(cv::ORB::create(kFrameFeatures, 1.2f, 8, 31, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12)),
      matcher_(cv::makePtr<cv::FlannBasedMatcher>(cv::makePtr<cv::flann::LshIndexParams>(6, 12, 1),
                                                  cv::makePtr<cv::flann::SearchParams>(32))) {
    if (!target_.workImage.empty()) {
        boardLevels_.push_back(target_.workImage);
        while (boardLevels_.back().cols > 200) {
            cv::Mat half;
            cv::pyrDown(boardLevels_.back(), half);
            boardLevels_.push_back(half);
        }
        const float toPicture = static_cast<float>(target_.workToPicture);
        cv::goodFeaturesToTrack(target_.workImage, boardCorners_, kBoardCorners, 0.005, 4, cv::noArray(), 5);
        for (auto& p : boardCorners_) p *= toPicture;
        // Samples: the strongest edge pixel of each 8 x 8 cell of the half-size picture.
        const size_t sampleLevel = boardLevels_.size() > 1 ? 1 : 0;
        const cv::Mat& at = boardLevels_[sampleLevel];
        cv::Mat gx, gy, magnitude;
        cv::Sobel(at, gx, CV_32F, 1, 0);
        cv::Sobel(at, gy, CV_32F, 0, 1);
        cv::magnitude(gx, gy, magnitude);
        std::vector<std::pair<float, cv::Point2f>> edges;
        for (int y = 4; y + 12 <= at.rows; y += 8)
            for (int x = 4; x + 12 <= at.cols; x += 8) {
                double best = 0;
                cv::Point where;
                cv::minMaxLoc(magnitude(cv::Rect(x, y, 8, 8)), nullptr, &best, nullptr, &where);
                if (best > 40)
                    edges.emplace_back(static_cast<float>(best),
                                       cv::Point2f(static_cast<float>(x + where.x), static_cast<float>(y + where.y)));
            }
        std::stable_sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (edges.size() > static_cast<size_t>(kSamples)) edges.resize(static_cast<size_t>(kSamples));
        const float sampleScale = toPicture * static_cast<float>(1 << sampleLevel);
        for (auto& e : edges) samplePoints_.push_back(e.second * sampleScale);
        for (size_t level = 0; level < boardLevels_.size(); ++level) {
            const float toLevel = 1.f / (toPicture * static_cast<float>(1 << level));
            std::vector<float> v(samplePoints_.size());
            if (!samplePoints_.empty()) {
                cv::Mat map(1, static_cast<int>(samplePoints_.size()), CV_32FC2), values;
                for (size_t i = 0; i < samplePoints_.size(); ++i)
                    map.at<cv::Vec2f>(0, static_cast<int>(i)) = cv::Vec2f(samplePoints_[i].x * toLevel, samplePoints_[i].y * toLevel);
                cv::remap(boardLevels_[level], values, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
                for (size_t i = 0; i < v.size(); ++i) v[i] = values.at<uchar>(0, static_cast<int>(i));
            }
            sampleValues_.push_back(std::move(v));
        }
    }
    if (!target_.descriptors.empty()) {
        // The hash tables of the matcher are shuffled with OpenCV's generator of this thread (the
        // C library's in some builds): seeded, the same pictures give the same poses in every
        // run and every tracker, whatever ran before. The thread's generator is put back after.
        const cv::RNG before = cv::theRNG();
        cv::theRNG().state = kMatcherSeed;
        std::srand(kMatcherSeed);
        matcher_->add(std::vector<cv::Mat>{target_.descriptors});
        matcher_->train();
        cv::theRNG() = before;
    }
}

void PlanarTracker::Reset() {
    tracking_ = false;
    moving_ = false;
    extended_ = false;
    framesSinceTableTopUp_ = kTableTopUpEvery;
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
    if (mode_ == Mode::DetectAndTrack && out.status == TargetStatus::Detected) {
        boardPoints_ = inBoard;
        cv::Matx33d refined = hm;
        if (Refine(grey, refined) && Agreement(grey, refined) >= Agreement(grey, hm)) hm = refined;
        out.homography = hm;
        Seed(grey, hm, inBoard);
    }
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
    framesSinceTableTopUp_ = kTableTopUpEvery;
    AddTablePoints(grey, false);
    tracking_ = true;
    moving_ = false;
    extended_ = false;
    framesSinceDetect_ = 0;
}

bool PlanarTracker::OnBoard(const cv::Point2f& p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(target_.pictureSize.width) &&
           p.y <= static_cast<float>(target_.pictureSize.height);
}

int PlanarTracker::BoardPointCount() const {
    return static_cast<int>(std::count_if(boardPoints_.begin(), boardPoints_.end(), [&](const cv::Point2f& p) { return OnBoard(p); }));
}

void PlanarTracker::AddPoints(const cv::Mat& grey) {
    int onBoard = BoardPointCount();
    if (onBoard >= kTopUpBelow || boardCorners_.empty()) return;
    // The board picture's own corners where the homography puts them, spread out: a point is
    // never a corner of something in front of the board (a hand), which would move its own way.
    constexpr int kCell = 10;
    const int cols = grey.cols / kCell + 1, rows = grey.rows / kCell + 1;
    std::vector<unsigned char> taken(static_cast<size_t>(cols) * rows, 0);
    auto cell = [&](const cv::Point2f& p) {
        return static_cast<size_t>(cvFloor(p.y / kCell)) * cols + static_cast<size_t>(cvFloor(p.x / kCell));
    };
    const cv::Rect2f inside(8.f, 8.f, static_cast<float>(grey.cols - 16), static_cast<float>(grey.rows - 16));
    for (const auto& p : points_)
        if (inside.contains(p)) taken[cell(p)] = 1;
    std::vector<cv::Point2f> projected;
    cv::perspectiveTransform(boardCorners_, projected, cv::Mat(homography_));
    for (size_t i = 0; i < projected.size() && onBoard < kMaxPoints; ++i) {
        const cv::Point2f& p = projected[i];
        if (!inside.contains(p) || taken[cell(p)]) continue;
        taken[cell(p)] = 1;
        points_.push_back(p);
        boardPoints_.push_back(boardCorners_[i]);
        ++onBoard;
    }
}

void PlanarTracker::AddTablePoints(const cv::Mat& grey, bool urgent) {
    // While the table carries the pose, in every picture with a quarter of them lost.
    const int table = static_cast<int>(points_.size()) - BoardPointCount();
    if (++framesSinceTableTopUp_ < kTableTopUpEvery && !urgent) return;
    // Twice as many while they carry the pose.
    const int most = urgent ? 2 * kTablePoints : kTablePoints;
    if (table >= (urgent ? most * 3 / 4 : kTableTopUpBelow)) return;
    framesSinceTableTopUp_ = 0;
    // Half the board's size around it, inside the picture, the board itself left out.
    auto c = Corners(homography_);
    std::vector<cv::Point> quad;
    double x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        quad.emplace_back(cvRound(p.x), cvRound(p.y));
    }
    const double mx = (x1 - x0) / 2, my = (y1 - y0) / 2;
    const cv::Rect picture(8, 8, grey.cols - 16, grey.rows - 16);
    const cv::Rect around = cv::Rect(cvFloor(std::max(x0 - mx, -1e5)), cvFloor(std::max(y0 - my, -1e5)),
                                     cvCeil(std::min(x1 - x0 + 2 * mx, 2e5)), cvCeil(std::min(y1 - y0 + 2 * my, 2e5))) &
                            picture;
    if (around.width < 16 || around.height < 16) return;
    cv::Mat mask(around.size(), CV_8U, cv::Scalar(255));
    for (auto& p : quad) p -= around.tl();
    // Nor next to it: a corner there may be one of whatever covers the board.
    cv::fillConvexPoly(mask, quad, cv::Scalar(0));
    cv::polylines(mask, quad, true, cv::Scalar(0), 41);
    for (const auto& p : points_) cv::circle(mask, cv::Point(cvRound(p.x), cvRound(p.y)) - around.tl(), 10, cv::Scalar(0), -1);
    if (cv::countNonZero(mask) < 256) return;
    // Only clear corners (the table's grain and stripes would let the flow slide along them),
    // sought at half size: a quarter of the work.
    cv::Mat half, halfMask;
    cv::pyrDown(grey(around), half);
    cv::resize(mask, halfMask, half.size(), 0, 0, cv::INTER_NEAREST);
    std::vector<cv::Point2f> found;
    cv::goodFeaturesToTrack(half, found, most - table, 0.03, 5, halfMask, 5);
    if (found.empty()) return;
    for (auto& p : found) p = p * 2.f + cv::Point2f(static_cast<float>(around.x), static_cast<float>(around.y));
    std::vector<cv::Point2f> onPlane;
    cv::perspectiveTransform(found, onPlane, cv::Mat(homography_.inv()));
    for (size_t i = 0; i < found.size(); ++i) {
        if (!std::isfinite(onPlane[i].x) || !std::isfinite(onPlane[i].y) || OnBoard(onPlane[i])) continue;
        points_.push_back(found[i]);
        boardPoints_.push_back(onPlane[i]);
    }
}

size_t PlanarTracker::LevelFor(const cv::Matx33d& h, double& levelScale) const {
    auto c = Corners(h);
    double area = 0.5 * std::abs(Cross(c[0], c[1], c[2]) + Cross(c[0], c[2], c[3]));
    double onScreen = std::sqrt(area / static_cast<double>(target_.pictureSize.area()));
    size_t level = 0;
    levelScale = target_.workToPicture;
    while (level + 1 < boardLevels_.size() && onScreen * levelScale * 2 <= 1.0) ++level, levelScale *= 2;
    return level;
}

double PlanarTracker::Agreement(const cv::Mat& grey, const cv::Matx33d& h) const {
    if (samplePoints_.empty()) return -2;
    double levelScale = 1;
    const std::vector<float>& board = sampleValues_[LevelFor(h, levelScale)];
    std::vector<cv::Point2f> at;
    cv::perspectiveTransform(samplePoints_, at, cv::Mat(h));
    const float maxX = static_cast<float>(grey.cols - 2), maxY = static_cast<float>(grey.rows - 2);
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    int n = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        const cv::Point2f& p = at[i];
        if (!(p.x >= 0 && p.y >= 0 && p.x < maxX && p.y < maxY)) continue;
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const float fx = p.x - x, fy = p.y - y;
        const uchar* r0 = grey.ptr<uchar>(y) + x;
        const uchar* r1 = r0 + grey.step;
        const double b = (1 - fy) * ((1 - fx) * r0[0] + fx * r0[1]) + fy * ((1 - fx) * r1[0] + fx * r1[1]);
        const double a = board[i];
        sa += a, sb += b, saa += a * a, sbb += b * b, sab += a * b, ++n;
    }
    if (n < kMinSamples) return -2;
    const double va = saa - sa * sa / n, vb = sbb - sb * sb / n, cov = sab - sa * sb / n;
    if (va <= 1e-6 || vb <= 1e-6) return -2;
    return cov / std::sqrt(va * vb);
}

bool PlanarTracker::Refine(const cv::Mat& grey, cv::Matx33d& h) {
    // Measured at the board's own points; the table's are not in the board picture.
    std::vector<cv::Point2f> onBoard;
    for (const auto& p : boardPoints_)
        if (OnBoard(p)) onBoard.push_back(p);
    if (boardLevels_.empty() || onBoard.size() < static_cast<size_t>(kMinTrackPoints)) return false;
    // The part of the camera picture the board covers.
    auto c = Corners(h);
    double x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (auto& p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    x0 = std::max(x0 - 16, 0.0), y0 = std::max(y0 - 16, 0.0);
    x1 = std::min(x1 + 16, static_cast<double>(grey.cols)), y1 = std::min(y1 + 16, static_cast<double>(grey.rows));
    if (x1 - x0 < 32 || y1 - y0 < 32) return false;
    cv::Rect roi = cv::Rect(cvFloor(x0), cvFloor(y0), cvFloor(x1 - x0), cvFloor(y1 - y0)) & cv::Rect(0, 0, grey.cols, grey.rows);
    if (roi.width < 32 || roi.height < 32) return false;
    // The board picture drawn from a level that is not shrunk much, into the box.
    double levelScale = 1;  // level pixels to picture pixels
    size_t level = LevelFor(h, levelScale);
    // A board that fills much of the picture is compared at half size: as precise, a quarter
    // of the work.
    const bool half = roi.area() > kHalfSizeRefineArea;
    const double k = half ? 0.5 : 1.0;
    if (half && level + 1 < boardLevels_.size()) ++level, levelScale *= 2;
    cv::Matx33d levelToPicture(levelScale, 0, 0, 0, levelScale, 0, 0, 0, 1);
    cv::Matx33d shift(k, 0, -roi.x * k, 0, k, -roi.y * k, 0, 0, 1);
    cv::Mat seen;
    if (half) cv::resize(grey(roi), seen, cv::Size(roi.width / 2, roi.height / 2), 0, 0, cv::INTER_AREA);
    else seen = grey(roi);
    // Around the board the drawn picture is the camera's own.
    cv::Mat drawn = seen.clone();
    cv::warpPerspective(boardLevels_[level], drawn, cv::Mat(shift * h * levelToPicture), seen.size(), cv::INTER_LINEAR,
                        cv::BORDER_TRANSPARENT);
    std::vector<cv::Point2f> at, moved;
    cv::perspectiveTransform(onBoard, at, cv::Mat(shift * h));
    // The camera's picture is darker or brighter than the print, and of less contrast: the drawn
    // one is given the mean and spread of the camera's grey levels at the points (the spread,
    // not the correlation, so that a blurred or shifted picture is matched as well).
    double sumD = 0, sumS = 0, sumDD = 0, sumSS = 0;
    int n = 0;
    for (const auto& p : at) {
        cv::Point q(cvRound(p.x), cvRound(p.y));
        if (q.x < 0 || q.y < 0 || q.x >= seen.cols || q.y >= seen.rows) continue;
        double d = drawn.at<uchar>(q), e = seen.at<uchar>(q);
        sumD += d, sumS += e, sumDD += d * d, sumSS += e * e, ++n;
    }
    if (n < kMinTrackPoints) return false;
    double varD = sumDD / n - (sumD / n) * (sumD / n), varS = sumSS / n - (sumS / n) * (sumS / n);
    if (varD < 1 || varS < 1) return false;
    double gain = std::clamp(std::sqrt(varS / varD), 0.3, 3.0), offset = sumS / n - gain * sumD / n;
    cv::Mat matched;
    drawn.convertTo(matched, CV_8U, gain, offset);
    seen.copyTo(matched, drawn == seen);  // the camera's own pixels stay as they are

    std::vector<unsigned char> ok;
    std::vector<float> err;
    const cv::TermCriteria stop(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.01);
    cv::calcOpticalFlowPyrLK(matched, seen, at, moved, ok, err, kFlowWindow, 2, stop);
    std::vector<cv::Point2f> from, to;
    for (size_t i = 0; i < at.size(); ++i) {
        if (!ok[i] || cv::norm(moved[i] - at[i]) > 12 * k) continue;
        from.push_back(onBoard[i]);
        to.push_back(moved[i] * static_cast<float>(1 / k) + cv::Point2f(static_cast<float>(roi.x), static_cast<float>(roi.y)));
    }
    if (static_cast<int>(from.size()) < kMinTrackPoints) return false;
    std::vector<unsigned char> inliers;
    cv::Mat refined = cv::findHomography(from, to, cv::RANSAC, 2.0, inliers, 500, 0.995);
    if (refined.empty() || cv::countNonZero(inliers) < kMinTrackPoints) return false;
    cv::Matx33d r(refined);
    if (!IsSane(r, grey.size())) return false;
    h = r;
    return true;
}

bool PlanarTracker::Track(const cv::Mat& grey, Result& out) {
    std::vector<cv::Mat> pyramid;
    cv::buildOpticalFlowPyramid(grey, pyramid, kFlowWindow, kFlowLevels);
    std::vector<cv::Point2f> next, back;
    std::vector<unsigned char> ok, okBack;
    std::vector<float> err;
    const cv::TermCriteria stop(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.01);
    // The points start where the board's motion of the last picture would carry them.
    int flags = 0;
    if (moving_) {
        cv::perspectiveTransform(points_, next, cv::Mat(homography_ * previousHomography_.inv()));
        flags = cv::OPTFLOW_USE_INITIAL_FLOW;
    }
    cv::calcOpticalFlowPyrLK(previousPyramid_, pyramid, points_, next, ok, err, kFlowWindow, kFlowLevels, stop, flags);
    back = points_;
    cv::calcOpticalFlowPyrLK(pyramid, previousPyramid_, next, back, okBack, err, kFlowWindow, kFlowLevels, stop,
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    previousPyramid_ = std::move(pyramid);
    std::vector<cv::Point2f> keptFrame, keptBoard, carried, carriedTo;
    const cv::Rect inside(0, 0, grey.cols, grey.rows);
    for (size_t i = 0; i < points_.size(); ++i) {
        if (!ok[i] || !okBack[i] || cv::norm(back[i] - points_[i]) > kForwardBackward) continue;
        if (!inside.contains(cv::Point(cvFloor(next[i].x), cvFloor(next[i].y)))) continue;
        // After a picture in which the board was covered, its points came from the cover: the
        // table alone gives this homography (and the board's points are kept for the next).
        if (extended_ && OnBoard(boardPoints_[i])) {
            carried.push_back(boardPoints_[i]);
            carriedTo.push_back(next[i]);
            continue;
        }
        keptFrame.push_back(next[i]);
        keptBoard.push_back(boardPoints_[i]);
    }
    if (static_cast<int>(keptFrame.size()) < kMinTrackPoints) return false;
    // With enough of them, the board's own points alone give the homography (they are measured
    // against the board picture; the table's only follow), and a table point stays while it
    // agrees with it. With too few, all of them do.
    std::vector<cv::Point2f> fitBoard, fitFrame;
    for (size_t i = 0; i < keptBoard.size(); ++i)
        if (OnBoard(keptBoard[i])) fitBoard.push_back(keptBoard[i]), fitFrame.push_back(keptFrame[i]);
    const bool byBoard = static_cast<int>(fitBoard.size()) >= kMinTrackPoints;
    if (!byBoard) fitBoard = keptBoard, fitFrame = keptFrame;
    std::vector<unsigned char> mask;
    cv::Mat h = cv::findHomography(fitBoard, fitFrame, cv::RANSAC, 3.0, mask, 500, 0.995);
    if (h.empty()) return false;
    points_.clear();
    boardPoints_.clear();
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) points_.push_back(fitFrame[i]), boardPoints_.push_back(fitBoard[i]);
    if (static_cast<int>(points_.size()) < kMinTrackPoints ||
        points_.size() * 2 < fitFrame.size())
        return false;
    if (byBoard) {
        std::vector<cv::Point2f> tableBoard, tableAt;
        for (size_t i = 0; i < keptBoard.size(); ++i)
            if (!OnBoard(keptBoard[i])) tableBoard.push_back(keptBoard[i]), tableAt.push_back(keptFrame[i]);
        if (!tableBoard.empty()) {
            std::vector<cv::Point2f> expected;
            cv::perspectiveTransform(tableBoard, expected, h);
            for (size_t i = 0; i < tableBoard.size(); ++i)
                if (cv::norm(expected[i] - tableAt[i]) < 3) points_.push_back(tableAt[i]), boardPoints_.push_back(tableBoard[i]);
        }
    }
    cv::Matx33d hm(h);
    if (!IsSane(hm, grey.size())) return false;
    // Those of the board's points that the flow took where the table's homography puts them are
    // the board seen again.
    int boardSeen = 0;
    for (size_t i = 0; i < carried.size(); ++i) {
        const cv::Vec3d at = hm * cv::Vec3d(carried[i].x, carried[i].y, 1);
        const cv::Point2f p(static_cast<float>(at[0] / at[2]), static_cast<float>(at[1] / at[2]));
        if (cv::norm(p - carriedTo[i]) < 3) ++boardSeen;
        points_.push_back(p);
        boardPoints_.push_back(carried[i]);
    }
    // The board followed by its own points is tracked; by the table's mostly, extended tracked,
    // as long as some of it is still in the picture (a board that has left it is lost).
    const bool extended = (extended_ ? boardSeen : BoardPointCount()) < kMinTrackPoints;
    if (extended && !InPicture(hm, grey.size())) return false;
    // Nothing measures the table's homography against the board: one that leaps from where the
    // board's motion was carrying it is not trusted (lost rather than misplaced).
    if (extended && moving_) {
        const auto predicted = Corners(homography_ * previousHomography_.inv() * homography_), now = Corners(hm);
        double leap = 0;
        for (size_t k = 0; k < 4; ++k) leap += cv::norm(predicted[k] - now[k]) / 4;
        if (leap > kMostTableLeap) return false;
    }
    // Every other picture is measured against the board picture itself (every third while the
    // board fills much of the picture); between them the drift of the flow stays far below a
    // pixel.
    auto c = Corners(hm);
    double area = 0.5 * std::abs(Cross(c[0], c[1], c[2]) + Cross(c[0], c[2], c[3]));
    int every = area > kLargeBoardArea ? 3 : 2;
    // While the table carries the pose, every picture: the board seen again (a hand or a sheet
    // taken away) is measured at once.
    if (framesSinceDetect_ % every == 1 || extended) {
        cv::Matx33d r = hm;
        // The measured homography is taken when the board picture agrees better with it.
        if (Refine(grey, r) && Agreement(grey, r) >= Agreement(grey, hm)) hm = r;
    }
    previousHomography_ = homography_;
    moving_ = true;
    extended_ = extended;
    homography_ = hm;
    // The board's points start again from where the corrected homography puts them; the table's
    // stay where the flow found them (nothing measures the homography against the table, so
    // putting them back would carry its error on from picture to picture).
    std::vector<cv::Point2f> projected;
    cv::perspectiveTransform(boardPoints_, projected, cv::Mat(hm));
    for (size_t i = 0; i < points_.size(); ++i)
        if (OnBoard(boardPoints_[i])) points_[i] = projected[i];
    AddPoints(grey);
    AddTablePoints(grey, extended);
    out.homography = hm;
    out.inliers = static_cast<int>(points_.size());
    out.status = extended ? TargetStatus::ExtendedTracked : TargetStatus::Tracked;
    return true;
}

}  // namespace tracking::camera
