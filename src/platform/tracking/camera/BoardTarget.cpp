/*
 * Turns the picture of the board into ORB features for tracking and keeps them on disk between
 * runs. Load decodes the picture, names the cache file by a hash of its bytes and tries ReadCache;
 * if that does not fit, FromPicture scales the picture through WorkCopy, Describe finds the
 * features and WriteCache stores them. Features are searched at the working scale but kept in
 * pixels of the full picture, with workToPicture linking the two. A cache that cannot be used does
 * not make Load fail.
 */
#include "platform/tracking/camera/BoardTarget.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include <opencv2/features2d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/engine/Resources.h"

namespace tracking::camera {

namespace {

// The description's version: a change of the detector's settings changes it, so old caches are
// computed again.
constexpr uint32_t kFormat = 0x4e594201;
constexpr int kTargetFeatures = 3000;

// Each byte is mixed in by XOR and then a multiplication that wraps at 64 bits, so the order of
// the bytes matters.
uint64_t Fnv1a(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Fills from the last digit back, four bits at a time, so leading zeros stay and the length is
// fixed: 0x1f gives 000000000000001f.
std::string Hex(uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

// Raw bytes in the machine's own order; ReadCache must Get the same types in the same sequence as
// WriteCache Puts them.
template <class T>
void Put(std::ostream& out, T v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
bool Get(std::istream& in, T& v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

}  // namespace

std::filesystem::path BoardTarget::DefaultCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is passed over. With no usable variable the path returned is
    // empty, which Load takes as no cache.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "nyxor";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / "nyxor";
    return {};
}

BoardTarget BoardTarget::Describe(const cv::Mat& grey, cv::Size pictureSize, double workToPicture) {
    BoardTarget t;
    t.pictureSize = pictureSize;
    t.workImage = grey;
    t.workToPicture = workToPicture;
    auto orb = cv::ORB::create(kTargetFeatures, 1.2f, 8, 31, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12);
    std::vector<cv::KeyPoint> keypoints;
    orb->detectAndCompute(grey, cv::noArray(), keypoints, t.descriptors);
    t.points.reserve(keypoints.size());
    // Row i of the descriptors belongs to point i, so no keypoint may be dropped or reordered
    // here. With workToPicture = 2, a keypoint at x = 100 is stored as x = 200.
    for (const auto& k : keypoints)
        t.points.emplace_back(static_cast<float>(k.pt.x * workToPicture), static_cast<float>(k.pt.y * workToPicture));
    return t;
}

cv::Mat BoardTarget::WorkCopy(const cv::Mat& grey, double& workToPicture) {
    workToPicture = 1;
    // A narrow picture comes back sharing its pixels, not as a copy. One of 2048 x 1001 gets the
    // scale 2 and a height of 500.5, rounded to 501.
    if (grey.cols <= kWorkWidth) return grey;
    workToPicture = static_cast<double>(grey.cols) / kWorkWidth;
    cv::Mat work;
    cv::resize(grey, work, cv::Size(kWorkWidth, static_cast<int>(std::lround(grey.rows / workToPicture))), 0, 0,
               cv::INTER_AREA);
    return work;
}

BoardTarget BoardTarget::FromPicture(const cv::Mat& picture) {
    cv::Mat grey;
    if (picture.channels() == 1) grey = picture;
    else cv::cvtColor(picture, grey, picture.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
    double scale = 1;
    cv::Mat work = WorkCopy(grey, scale);
    return Describe(work, grey.size(), scale);
}

engine::Result<BoardTarget> BoardTarget::Load(const std::filesystem::path& picture,
                                              const std::filesystem::path& cacheFolder, std::string* notice) {
    std::error_code ec;
    if (!std::filesystem::exists(picture, ec))
        return engine::Failure{"the board picture " + picture.string() + " is missing or empty"};
    // Through the one reader of resource files: a regular file within the size of a picture.
    auto read = engine::Resources::Read(picture, engine::Resources::Kind::Picture);
    if (!read) return engine::Failure{"the board picture cannot be read: " + read.error()};
    std::string bytes = std::move(*read);
    if (bytes.empty()) return engine::Failure{"the board picture " + picture.string() + " is missing or empty"};
    cv::Mat decoded = cv::imdecode(cv::Mat(1, static_cast<int>(bytes.size()), CV_8U, bytes.data()), cv::IMREAD_GRAYSCALE);
    if (decoded.empty() || decoded.cols < 64 || decoded.rows < 64)
        return engine::Failure{"the board picture " + picture.string() + " is no picture that can be read"};

    std::filesystem::path cacheFile;
    if (!cacheFolder.empty()) cacheFile = cacheFolder / ("board-" + Hex(Fnv1a(bytes) ^ kFormat) + ".features");
    BoardTarget target;
    if (!cacheFile.empty() && ReadCache(cacheFile, target) && target.pictureSize == decoded.size()) {
        // The grey working copy is not cached: scaling it down is quick beside describing it.
        double scale = 1;
        target.workImage = WorkCopy(decoded, scale);
        // The stored scale must match the one just derived: with another kWorkWidth the cached
        // points would come from a different working picture than workImage.
        if (std::abs(scale - target.workToPicture) < 1e-9) return target;
    }
    // Replaces the whole target, including what a ReadCache that failed halfway left in it.
    target = FromPicture(decoded);
    if (!cacheFile.empty()) {
        if (WriteCache(cacheFile, target)) {
            if (notice) *notice = "described the board picture and cached it in " + cacheFile.string();
        } else if (notice) {
            *notice = "described the board picture; the cache folder " + cacheFolder.string() + " cannot be written";
        }
    }
    return target;
}

bool BoardTarget::ReadCache(const std::filesystem::path& file, BoardTarget& target) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    uint32_t format = 0;
    int32_t w = 0, h = 0, n = 0, cols = 0;
    double scale = 0;
    if (!Get(in, format) || format != kFormat || !Get(in, w) || !Get(in, h) || !Get(in, scale) || !Get(in, n) ||
        !Get(in, cols))
        return false;
    // Checked before anything is allocated, so a damaged count cannot ask for a huge buffer. The
    // test of scale is written so that NaN fails it too; 32 is the length in bytes of an ORB
    // descriptor.
    if (w < 1 || h < 1 || w > 65536 || h > 65536 || !(scale >= 1 && scale < 1000) || n < 0 || n > 100000 || cols != 32)
        return false;
    target.pictureSize = cv::Size(w, h);
    target.workToPicture = scale;
    target.points.resize(static_cast<size_t>(n));
    for (auto& p : target.points)
        if (!Get(in, p.x) || !Get(in, p.y) || !(p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h)) return false;
    target.descriptors.create(n, cols, CV_8U);
    if (n > 0 && !in.read(reinterpret_cast<char*>(target.descriptors.data), static_cast<std::streamsize>(n) * cols))
        return false;
    // The format repeated at the end shows that the file was not cut short.
    uint32_t end = 0;
    return Get(in, end) && end == kFormat;
}

bool BoardTarget::WriteCache(const std::filesystem::path& file, const BoardTarget& target) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside the final file and renamed once the stream is closed, so that a half-written
    // cache does not appear under the final name.
    std::filesystem::path temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        Put(out, kFormat);
        Put(out, static_cast<int32_t>(target.pictureSize.width));
        Put(out, static_cast<int32_t>(target.pictureSize.height));
        Put(out, target.workToPicture);
        Put(out, static_cast<int32_t>(target.points.size()));
        Put(out, static_cast<int32_t>(target.descriptors.cols));
        for (const auto& p : target.points) Put(out, p.x), Put(out, p.y);
        if (!target.descriptors.empty())
            out.write(reinterpret_cast<const char*>(target.descriptors.data),
                      static_cast<std::streamsize>(target.descriptors.total()));
        Put(out, kFormat);
        if (!out) return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace tracking::camera
