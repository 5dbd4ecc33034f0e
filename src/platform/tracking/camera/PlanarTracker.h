// Finds the board picture in camera pictures and follows it from picture to picture.
//
// Detection: ORB features of the camera picture matched against the target's (nearest two,
// ratio test), a homography by RANSAC, refined on its inliers and checked for a sane shape (a
// convex, unmirrored quadrilateral in front of the camera, not too small, not too skewed).
// Tracking: the points of the last homography follow the board by pyramidal optical flow with a
// forward-backward check, starting where the board's last motion carries them; the homography is
// estimated again from them (RANSAC), and every few pictures measured against the board picture
// itself, the measurement kept when the board picture agrees better with the camera's there; the
// board picture's own corners are added as points when too many were lost, and the board is
// detected again when too few survive or the shape fails the check. Corners of the table around
// the board, taken to lie in its plane, are followed with them: while the board's own points are
// too few (covered, or mostly out of the picture) they carry the pose (extended tracked), as long
// as some of the board is in the picture and the pose does not leap from where the motion carries
// it. A detector-only tracker (for comparison) detects in every picture.
#pragma once

#include <array>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include "platform/tracking/TargetStatus.h"
#include "platform/tracking/camera/BoardTarget.h"

namespace tracking::camera {

class PlanarTracker {
public:
    enum class Mode { DetectAndTrack, DetectOnly };

    struct Result {
        TargetStatus status = TargetStatus::NoPose;
        cv::Matx33d homography;      // picture pixels to camera pixels, while there is a pose
        bool detected = false;       // this picture was searched with the detector
        int inliers = 0;             // points that agree with the homography
    };

    explicit PlanarTracker(const BoardTarget& target, Mode mode = Mode::DetectAndTrack);

    // Works on the next camera picture, grey, 8 bits.
    Result Process(const cv::Mat& grey);
    // Forgets the board (the next picture is searched from scratch).
    void Reset();

    // The picture's corners under `h`: top-left, top-right, bottom-right, bottom-left.
    std::array<cv::Point2d, 4> Corners(const cv::Matx33d& h) const;
    // True when `h` maps the picture to a sane quadrilateral in a camera picture of `frame`.
    bool IsSane(const cv::Matx33d& h, cv::Size frame) const;

private:
    bool Detect(const cv::Mat& grey, Result& out);
    bool Track(const cv::Mat& grey, Result& out);
    void Seed(const cv::Mat& grey, const cv::Matx33d& h, const std::vector<cv::Point2f>& known);
    void AddPoints(const cv::Mat& grey);
    // Adds points of the table around the board (corners of the camera picture outside the board,
    // placed on the board's plane by the homography) when few are left; `urgent` while they
    // carry the pose.
    void AddTablePoints(const cv::Mat& grey, bool urgent);
    // True for a point of the board picture, false for one of the table around it.
    bool OnBoard(const cv::Point2f& boardPoint) const;
    int BoardPointCount() const;
    // True when some of the board lies in a camera picture of `frame` under `h`.
    bool InPicture(const cv::Matx33d& h, cv::Size frame) const;
    // How well the board picture under `h` agrees with the camera picture: the correlation of
    // the grey levels at the board's sample points (edges of its drawing), -1 to 1; -2 when too
    // few samples are in the picture. Blind to brightness and contrast; a symmetric blur lowers
    // it but does not move its peak.
    double Agreement(const cv::Mat& grey, const cv::Matx33d& h) const;
    // The board picture's level of about the size at which `h` shows it, and that level's scale
    // (level pixels to picture pixels).
    size_t LevelFor(const cv::Matx33d& h, double& levelScale) const;
    // Measures the homography's error against the board picture itself: the picture drawn
    // where the homography puts it, followed by optical flow into the camera picture. Corrects
    // the drift that following from picture to picture gathers. False when it cannot measure.
    bool Refine(const cv::Mat& grey, cv::Matx33d& h);

    const BoardTarget& target_;
    Mode mode_;
    cv::Ptr<cv::ORB> orb_;
    cv::Ptr<cv::DescriptorMatcher> matcher_;
    // What tracking follows: the previous picture's pyramid, the points there and where they
    // lie on the board picture.
    std::vector<cv::Mat> previousPyramid_;
    // Points outside the board picture's rectangle are the table's, in the board's plane.
    std::vector<cv::Point2f> points_, boardPoints_;
    cv::Matx33d homography_;
    std::vector<cv::Mat> boardLevels_;  // the board picture at the working size, halved and halved
    // Corners of the board picture (picture pixels, the strongest first): where points are added.
    std::vector<cv::Point2f> boardCorners_;
    // Sample points on the board picture's edges (picture pixels) and the grey level there on
    // each level of boardLevels_.
    std::vector<cv::Point2f> samplePoints_;
    std::vector<std::vector<float>> sampleValues_;
    // The homography of the picture before the last, while following: the motion from it to the
    // last one predicts the next.
    cv::Matx33d previousHomography_;
    bool moving_ = false;
    bool extended_ = false;  // the last pose came from the table (the board covered or out of the picture)
    bool tracking_ = false;
    int framesSinceDetect_ = 0;
    int framesSinceTableTopUp_ = 0;
};

}  // namespace tracking::camera
