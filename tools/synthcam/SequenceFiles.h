// A synthetic camera sequence on disk, as the program's --camera FOLDER reads it: the pictures
// 0000.png (or .jpg), 0001.png, ... beside truth.csv, one line a picture:
//   index,visible,x0,y0,x1,y1,x2,y2,x3,y3,still
// (the share of the board inside the picture; the top-left, top-right, bottom-right and
// bottom-left corners; 1 in the still hold, else 0). The tool, the benchmark's kept sequences and
// the tests write it this one way; the pictures are read back through the camera's own folder
// source.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "SyntheticCamera.h"

namespace synthcam {

// Renders every picture of `camera` into `folder` (made if need be) with truth.csv; `each`, when
// given, sees each picture (BGR) and its truth as it is written. Empty, or what went wrong.
std::string WriteSequence(const SyntheticCamera& camera, const std::filesystem::path& folder, bool jpeg,
                          const std::function<void(int, const cv::Mat&, const Truth&)>& each = {});

// The truth.csv of `folder`; empty with `why` set when it is missing or damaged.
std::vector<Truth> ReadTruth(const std::filesystem::path& folder, std::string& why);

}  // namespace synthcam
