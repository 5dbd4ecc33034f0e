// The board picture as an image target: its features, described once and cached.
//
// The description (ORB keypoints with their descriptors, and a grey copy of the picture at the
// working size) is computed from the picture that the board plane loads, at most kWorkWidth
// pixels wide, and cached in the user's cache folder under a name made of the picture's hash, so
// that the next start reads it instead of computing it. A damaged or stale cache file is
// computed again and replaced.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/engine/Result.h"

namespace tracking::camera {

class BoardTarget {
public:
    // The widest the picture is worked on; larger pictures are scaled down first.
    static constexpr int kWorkWidth = 1024;

    // Reads the picture, then the cached description or, failing that, computes and caches it.
    // `cacheFolder` empty: no cache. `notice` receives a line about the cache, if any.
    static engine::Result<BoardTarget> Load(const std::filesystem::path& picture,
                                            const std::filesystem::path& cacheFolder, std::string* notice = nullptr);
    // Describes a picture in memory (BGR or grey), without a cache.
    static BoardTarget FromPicture(const cv::Mat& picture);

    // The user's cache folder for the descriptions: $XDG_CACHE_HOME/nyxor or ~/.cache/nyxor.
    static std::filesystem::path DefaultCacheFolder();

    // The picture's size in its own pixels (the corners reported are this picture's).
    cv::Size pictureSize;
    // The picture at the working size, grey.
    cv::Mat workImage;
    // Working pixels to picture pixels.
    double workToPicture = 1;
    // Keypoint positions in picture pixels, and their descriptors, row by row.
    std::vector<cv::Point2f> points;
    cv::Mat descriptors;

private:
    static cv::Mat WorkCopy(const cv::Mat& grey, double& workToPicture);
    static BoardTarget Describe(const cv::Mat& grey, cv::Size pictureSize, double workToPicture);
    static bool ReadCache(const std::filesystem::path& file, BoardTarget& target);
    static bool WriteCache(const std::filesystem::path& file, const BoardTarget& target);
};

}  // namespace tracking::camera
