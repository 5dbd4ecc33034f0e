// A camera's lens, measured from pictures of a chessboard and kept in a small JSON file:
//   {"width": 1280, "height": 720, "fx": 1100.2, "fy": 1101.0, "cx": 640.3, "cy": 359.1,
//    "distortion": [k1, k2, p1, p2, k3], "rms": 0.31}
// nyxor-author calibrate-camera writes it; nyxor --camera-calibration FILE reads it.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/engine/Result.h"
#include "platform/tracking/CameraFeed.h"

namespace tracking::camera {

struct CameraCalibration {
    CameraIntrinsics intrinsics;
    std::array<double, 5> distortion{};  // k1, k2, p1, p2, k3
    double rms = 0;                      // the reprojection error of the calibration, pixels
    int pictures = 0;                    // pictures of the chessboard it was made from

    // Reads a calibration file; a clear message when it is missing, damaged or impossible.
    static engine::Result<CameraCalibration> Read(const std::filesystem::path& file);
    // Writes it (through a temporary file, so a failed write leaves the old one).
    engine::Result<> Write(const std::filesystem::path& file) const;

    // Measures the lens from pictures (files or a folder of them, or a video) showing a
    // chessboard of `columns` x `rows` inner corners with squares of `squareMm`. Needs at least
    // 5 pictures in which the whole chessboard is found.
    static engine::Result<CameraCalibration> FromChessboard(const std::string& source, int columns, int rows,
                                                            double squareMm, std::string* report = nullptr);
};

// Takes a lens's distortion out of its pictures: each picture is redrawn as the ideal pinhole
// lens of the same intrinsics would have taken it, so that the board's homography, its pose and
// the overlays drawn with those intrinsics agree everywhere in the picture, not only near the
// middle. The maps are made once for the picture size.
class Undistorter {
public:
    // For pictures of `size` from the lens of `calibration` (made at any size of the same shape).
    Undistorter(const CameraCalibration& calibration, cv::Size size);
    // The intrinsics of the redrawn pictures (the calibration's, scaled to the picture size).
    const CameraIntrinsics& intrinsics() const { return intrinsics_; }
    // False when the lens has no distortion (Apply would copy the picture).
    bool active() const { return !mapA_.empty(); }
    // The picture as the ideal lens takes it; `out` must not be `in`.
    void Apply(const cv::Mat& in, cv::Mat& out) const;

private:
    CameraIntrinsics intrinsics_;
    cv::Mat mapA_, mapB_;  // fixed-point maps of cv::remap
};

}  // namespace tracking::camera
