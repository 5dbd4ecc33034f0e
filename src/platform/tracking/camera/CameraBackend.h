// The camera backend: capture and tracking of the printed board on a worker thread, the newest
// pose and picture handed to the main thread at each Poll (older ones are dropped: the view
// wants the newest, never a queue). Serves CameraFeed; no OpenCV types in this header.
//
// In lockstep (scripted runs) each Poll has the worker read and track exactly one camera picture
// and waits for it, so that a run is the same every time. Otherwise the worker runs at the
// camera's pace (a file or folder at its frame rate) and Poll never waits.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/tracking/CameraFeed.h"
#include "platform/tracking/PrintedSize.h"

namespace tracking::camera {

class FrameSource;

struct CameraBackendOptions {
    std::string source = "auto";  // "auto", "/dev/videoN", a video file or a folder of frames
    bool lockstep = false;        // one camera picture per Poll
    bool pictures = true;         // hand pictures back for the view's background
    double horizontalFovDegrees = 60;
    std::optional<std::filesystem::path> calibration;  // a file of nyxor-author calibrate-camera
    std::filesystem::path cacheFolder;                 // for the board's description; empty: none
    PrintedSize printed;                               // how large the board is printed
    bool detectOnly = false;                           // no tracking from picture to picture
};

class CameraBackend : public CameraFeed {
public:
    explicit CameraBackend(CameraBackendOptions options);
    // For tests: a source of one's own instead of options.source.
    CameraBackend(CameraBackendOptions options, std::unique_ptr<FrameSource> source);
    ~CameraBackend() override;

    void Start(const BoardTargetSpec& target) override;
    Update Poll() override;
    void Stop() override;
    std::string name() const override;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace tracking::camera
