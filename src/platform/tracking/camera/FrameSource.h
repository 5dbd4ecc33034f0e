// Where camera pictures come from: a camera device, a video file or a folder of numbered
// PNG/JPEG frames. Opened and read on the camera backend's worker thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <opencv2/core.hpp>

#include "platform/engine/Result.h"

namespace tracking::camera {

class FrameSource {
public:
    virtual ~FrameSource() = default;

    enum class Read { Picture, Damaged, End, Failed };
    // The next picture (BGR, 8 bits) into `picture`: Picture; Damaged when this one cannot be
    // read but later ones may (a broken frame file); End after the last one of a file or folder;
    // Failed when the camera stopped sending (unplugged). `why` says what went wrong.
    virtual Read Next(cv::Mat& picture, std::string& why) = 0;
    // The 0-based index in the sequence of the picture Next gave last.
    virtual int64_t index() const = 0;
    // True for a live camera (its own pace); false for a file or folder (read as fast as asked).
    virtual bool live() const = 0;
    // Pictures per second a file or folder stands for (30 for a folder).
    virtual double framesPerSecond() const = 0;
    // How the source is named in messages.
    virtual std::string name() const = 0;
};

// Opens "auto" (the first camera that gives a picture), a camera device ("/dev/video2", or a
// number), a video file or a folder of frames. A clear message when it cannot.
engine::Result<std::unique_ptr<FrameSource>> OpenFrameSource(const std::string& source);

}  // namespace tracking::camera
