// The shipped board picture and its description, made once for all the camera tests.
#pragma once

#include <string>

#include <opencv2/imgcodecs.hpp>

#include "platform/tracking/camera/BoardTarget.h"

namespace camera_tests {

inline const cv::Mat& BoardPicture() {
    static const cv::Mat picture = cv::imread(std::string(NYXOR_RESOURCE_DIR) + "/pictures/Board.png", cv::IMREAD_COLOR);
    return picture;
}

inline const tracking::camera::BoardTarget& Target() {
    static const tracking::camera::BoardTarget target = tracking::camera::BoardTarget::FromPicture(BoardPicture());
    return target;
}

}  // namespace camera_tests
