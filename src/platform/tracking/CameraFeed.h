// A camera backend: what the tracker asks of a real camera that follows the printed board.
// The simulated tracking needs none; the camera backend (camera/CameraBackend) serves this with
// OpenCV on a worker thread, and tests may serve it with a double.
//
// Life: the tracker calls Start once the AR camera runs, then Poll once per frame, and Stop when
// the program ends. A feed that fails (no camera, a damaged file, a camera unplugged) says so
// through Poll; the tracker then drops it and the game goes on with the simulated tracking.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/tracking/TargetStatus.h"

namespace tracking {

// The pinhole model of a camera picture, in pixels.
struct CameraIntrinsics {
    int width = 0, height = 0;  // the picture's size
    double fx = 0, fy = 0;      // focal lengths
    double cx = 0, cy = 0;      // the principal point
    // A camera of `horizontalFovDegrees` across a picture of that size, centred.
    static CameraIntrinsics FromFov(int width, int height, double horizontalFovDegrees);
    // The same lens for a picture of another size (the calibration was made at another one).
    CameraIntrinsics ScaledTo(int newWidth, int newHeight) const;
};

// Where the board is: the camera from the printed board. A point (X, Y, 0) on the board in
// millimetres, from its centre with X to the right and Y down the picture as printed, is at
// rotation * (X, Y, 0) + translation in the camera's frame (x right, y down, z forward).
struct BoardPose {
    std::array<double, 9> rotation{1, 0, 0, 0, 1, 0, 0, 0, 1};  // row-major
    std::array<double, 3> translation{0, 0, 0};                 // millimetres
};

// What the camera saw in one of its pictures.
struct CameraObservation {
    TargetStatus status = TargetStatus::NoPose;
    // The corners of the board picture in camera-picture pixels: top-left, top-right,
    // bottom-right, bottom-left of the picture as printed; empty without a pose.
    std::vector<std::array<double, 2>> corners;
    BoardPose pose;           // meaningful while corners are given
    int64_t frameIndex = -1;  // 0-based index of the camera picture in its sequence
    double boardWidthMm = 0, boardHeightMm = 0;  // the printed board the pose is measured on
};

// A camera picture for the AR view's background: RGB, 3 bytes a pixel, rows from the top.
struct CameraPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    int64_t frameIndex = -1;
};

// What the feed is to look for.
struct BoardTargetSpec {
    std::filesystem::path picture;  // the board picture, the same file as the board plane's
};

class CameraFeed {
public:
    virtual ~CameraFeed() = default;

    // What Poll hands back: the newest observation and picture since the last Poll, if any, and
    // a failure message once the feed has given up (then nothing more comes).
    struct Update {
        bool hasObservation = false;
        CameraObservation observation;
        std::shared_ptr<const CameraPicture> picture;  // null: no new picture
        std::string failure;                           // empty: still running
        std::string notice;                            // a line for the log, or empty
        CameraIntrinsics intrinsics;                   // width 0 until the first picture
    };

    // Begins capture and tracking of `target`. Fast: the camera opens on the worker; an error
    // there comes back through Poll.
    virtual void Start(const BoardTargetSpec& target) = 0;
    // Main thread, once per frame: what happened since the last call. A feed that steps in lock
    // with the frames (scripted runs) works on exactly one camera picture per call.
    virtual Update Poll() = 0;
    // Ends capture; joins the worker.
    virtual void Stop() = 0;
    // A short description for the log ("the camera /dev/video0", "the frames in DIR").
    virtual std::string name() const = 0;
};

}  // namespace tracking
