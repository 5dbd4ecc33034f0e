// A synthetic camera over the printed board: renders the board picture lying on a cluttered
// table under known camera poses, with lighting change and sensor noise, and gives the true
// corners of the board in every picture. For the tracking benchmark and the camera scenario.
//
// Kinds of sequence (as planar-tracking benchmarks use them): the board seen at changing
// scale, turned in the picture's plane, tilted in perspective, under motion blur, partly
// covered by a hand, partly out of the picture, and moving freely with all of these at once.
// Every sequence starts with the board out of the picture, brings it in, holds still for a
// while, moves as its kind says, and takes it out again.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace synthcam {

enum class Kind { Scale, Rotation, Perspective, Blur, Occlusion, OutOfView, Free, Visits };

// "scale", "rotation", "perspective", "blur", "occlusion", "out-of-view", "free", "visits".
std::optional<Kind> KindFromName(const std::string& name);
std::string NameOf(Kind kind);
// The seven kinds of the benchmark, in order.
std::vector<Kind> BenchmarkKinds();

struct Truth {
    std::array<cv::Point2d, 4> corners;  // top-left, top-right, bottom-right, bottom-left
    double visible = 0;                  // share of the board's area inside the picture, 0 to 1
    bool still = false;                  // in the still hold: the camera does not move
};

struct Options {
    Kind kind = Kind::Free;
    cv::Size size{1280, 720};
    double horizontalFovDegrees = 60;
    double boardWidthMm = 486, boardHeightMm = 364.5;  // the A2 poster's board
    unsigned seed = 1;
    double noiseSigma = 3.0;  // grey levels
    bool lighting = true;     // brightness and its gradient change over the sequence
    // Motion blur: the most a point of the board moves between two of the pictures summed over
    // the shutter's time, pixels (larger: quicker to render, coarser).
    double blurStepPx = 0.75;
    // The lens's distortion (k1, k2, p1, p2, k3 of the usual radial and tangential model, for
    // the pinhole lens above); zero: an ideal lens. Pictures and truth come out distorted.
    std::array<double, 5> distortion{};
    // Visits: frames in view, out of view, in view, ... (the board held near the middle).
    std::vector<int> visits{20, 110, 30};
};

class SyntheticCamera {
public:
    // `picture`: the board picture (BGR).
    SyntheticCamera(const cv::Mat& picture, Options options);

    // Pictures in the sequence.
    int frames() const;
    // Renders picture `index` (BGR) and its truth.
    cv::Mat Render(int index, Truth& truth) const;
    // The still hold's first and last picture (empty for Visits).
    std::pair<int, int> stillHold() const;
    // The camera matrix of the pictures (the pinhole lens of the field of view, centred).
    cv::Matx33d intrinsics() const;
    // Where the lens draws a point that an ideal lens draws at `ideal` (pixels).
    cv::Point2d Distort(cv::Point2d ideal) const;

private:
    struct Pose {
        double lookX = 0, lookY = 0;  // the board point looked at, mm from the centre
        double distance = 900;        // mm
        double tilt = 0, tiltAzimuth = 0, roll = 0;  // degrees
        double exposure = 0;          // share of the time between pictures the shutter is open
        double hand = -1;             // where the hand is across the picture, 0 to 1; <0 none
    };
    // The pose at a time given in pictures (fractions: while the shutter is open).
    Pose PoseAt(double index) const;
    // The picture under one pose: table, board and hand, before blur, lighting and noise.
    cv::Mat RenderPose(const Pose& p) const;
    cv::Matx33d BoardToImage(const Pose& p) const;  // board mm (centre origin, y down) to pixels
    std::array<cv::Point2d, 4> IdealCorners(const Pose& p) const;
    bool distorted() const;
    void PrepareLens();

    Options o_;
    std::vector<cv::Mat> pyramid_;  // the board picture at full, half, quarter ... size
    cv::Mat table_;                 // the table around the board, kTableScale times its size
    double tableMmPerPixel_ = 1;
    cv::Rect canvas_;  // where the ideal picture is drawn, in the picture's pixels
    cv::Mat lensMap_;  // distorted picture's pixels to the canvas's (with a distortion only)
    int intro_ = 5, enter_ = 8, hold_ = 15, motion_ = 90, leave_ = 8, outro_ = 5;
};

}  // namespace synthcam
