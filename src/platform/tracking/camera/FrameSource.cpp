/*
 * Turns a source string into an object that hands out pictures one at a time. OpenFrameSource
 * tries the string as a camera first and as a path second, and the opener it picks tests the
 * source before wrapping it, so a missing camera or an empty folder is reported at opening, not by
 * Next. Each source keeps its own position, which starts at -1 so that the first picture has index
 * 0, and which only moves forward.
 */
#include "platform/tracking/camera/FrameSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

namespace tracking::camera {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// ---- a camera device or a video file, both read through OpenCV's capture ----

class CaptureSource : public FrameSource {
public:
    // `live`: a camera, which fails when it stops sending; otherwise a file, which ends.
    CaptureSource(std::unique_ptr<cv::VideoCapture> capture, std::string name, bool live, double fps)
        : capture_(std::move(capture)), name_(std::move(name)), live_(live), fps_(fps) {}
    Read Next(cv::Mat& picture, std::string& why) override {
        if (capture_->read(picture) && !picture.empty()) {
            ++index_;
            return Read::Picture;
        }
        // The capture gives no reason for a failed read, so for a file any failure counts as the
        // end.
        if (!live_) return Read::End;
        why = name_ + " stopped sending pictures; was it unplugged?";
        return Read::Failed;
    }
    int64_t index() const override { return index_; }
    bool live() const override { return live_; }
    double framesPerSecond() const override { return fps_; }
    std::string name() const override { return name_; }

private:
    std::unique_ptr<cv::VideoCapture> capture_;
    std::string name_;
    bool live_;
    double fps_;
    int64_t index_ = -1;
};

engine::Result<std::unique_ptr<FrameSource>> OpenDevice(int number, const std::string& path) {
    std::string name = "the camera " + path;
    std::error_code ec;
    if (!fs::exists(path, ec)) return engine::Failure{"there is no camera " + path};
    auto capture = std::make_unique<cv::VideoCapture>();
    if (!capture->open(number, cv::CAP_V4L2))
        return engine::Failure{name + " cannot be opened: another program may be using it, or this user may not "
                                      "use it (the video group)"};
    // The size is a request: the driver may settle on another, so users of the pictures must go by
    // their real size.
    capture->set(cv::CAP_PROP_FRAME_WIDTH, 1280);
    capture->set(cv::CAP_PROP_FRAME_HEIGHT, 720);
    // Opening can succeed on a device that delivers nothing, so one picture is read as a test. It
    // is dropped: index 0 is the next one.
    cv::Mat first;
    if (!capture->read(first) || first.empty())
        return engine::Failure{name + " opened but sends no picture: another program may be using it"};
    return std::unique_ptr<FrameSource>(std::make_unique<CaptureSource>(std::move(capture), name, true, 30));
}

// ---- a video file ----

engine::Result<std::unique_ptr<FrameSource>> OpenVideo(const fs::path& file) {
    std::string name = "the video " + file.string();
    std::error_code ec;
    // On an error file_size returns the largest value, not 0, so `ec` is tested too.
    if (fs::file_size(file, ec) == 0 || ec) return engine::Failure{name + " is empty"};
    // Only the file reader: a name is never taken for a stream address or a capture pipeline.
    auto capture = std::make_unique<cv::VideoCapture>();
    if (!capture->open(file.string(), cv::CAP_FFMPEG))
        return engine::Failure{name + " cannot be read as a video; is it damaged?"};
    double fps = capture->get(cv::CAP_PROP_FPS);
    // Written as a negated range so that NaN is caught as well as 0: a reported 0 becomes 30,
    // while 29.97 stays.
    if (!(fps >= 1 && fps <= 240)) fps = 30;
    return std::unique_ptr<FrameSource>(std::make_unique<CaptureSource>(std::move(capture), name, false, fps));
}

// ---- a folder of frames ----

class FolderSource : public FrameSource {
public:
    FolderSource(std::vector<fs::path> files, std::string name) : files_(std::move(files)), name_(std::move(name)) {}
    Read Next(cv::Mat& picture, std::string& why) override {
        if (index_ + 1 >= static_cast<int64_t>(files_.size())) return Read::End;
        // Moves on before reading, so a damaged frame uses up its index and the next call goes
        // past it: with the second of three files broken, the indexes are still 0, 1 and 2.
        ++index_;
        const fs::path& file = files_[static_cast<size_t>(index_)];
        picture = cv::imread(file.string(), cv::IMREAD_COLOR);
        if (picture.empty()) {
            why = "the frame " + file.filename().string() + " cannot be read; is it damaged?";
            return Read::Damaged;
        }
        return Read::Picture;
    }
    int64_t index() const override { return index_; }
    bool live() const override { return false; }
    double framesPerSecond() const override { return 30; }
    std::string name() const override { return name_; }

private:
    std::vector<fs::path> files_;
    std::string name_;
    int64_t index_ = -1;
};

// The number in a frame's name ("frame_0012.png": 12), or none.
std::optional<uint64_t> FrameNumber(const fs::path& file) {
    // Takes the last run of digits in the stem: for "cam2_0012_left", `end` stops after "0012",
    // `begin` before it, and the result is 12.
    std::string stem = file.stem().string();
    size_t end = stem.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(stem[end - 1]))) --end;
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(stem[begin - 1]))) --begin;
    if (begin == end) return std::nullopt;
    uint64_t n = 0;
    auto [p, ec] = std::from_chars(stem.data() + begin, stem.data() + end, n);
    // A number too large for 64 bits counts as none, which leaves the file out of the sequence.
    if (ec != std::errc()) return std::nullopt;
    return n;
}

engine::Result<std::unique_ptr<FrameSource>> OpenFolder(const fs::path& folder) {
    std::string name = "the frames in " + folder.string();
    std::vector<std::pair<uint64_t, fs::path>> numbered;
    std::error_code ec;
    // A failed step also ends the loop, with `ec` still set, so the test below can tell an
    // unreadable folder from one without frames.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = Lower(it->path().extension().string());
        if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
        if (auto n = FrameNumber(it->path())) numbered.emplace_back(*n, it->path());
    }
    if (ec) return engine::Failure{"the folder " + folder.string() + " cannot be read"};
    if (numbered.empty())
        return engine::Failure{"the folder " + folder.string() + " holds no numbered PNG or JPEG frames (such as 0001.png)"};
    // Directory order is unspecified. Sorting by number puts frame_2 before frame_10, which
    // sorting by name would not; equal numbers fall back to the path.
    std::sort(numbered.begin(), numbered.end());
    std::vector<fs::path> files;
    for (auto& [n, p] : numbered) files.push_back(p);
    return std::unique_ptr<FrameSource>(std::make_unique<FolderSource>(std::move(files), name));
}

// False for an empty string, so "/dev/video" without a number is not taken for a device and stoi
// never gets an empty string.
bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

engine::Result<std::unique_ptr<FrameSource>> OpenFrameSource(const std::string& source) {
    if (source.empty()) return engine::Failure{"no camera was named"};
    if (source == "auto") {
        for (int i = 0; i < 10; ++i) {
            std::string path = "/dev/video" + std::to_string(i);
            std::error_code ec;
            if (!fs::exists(path, ec)) continue;
            // A device that exists but fails its test picture is passed over and its message
            // dropped; the search goes on with the next number.
            if (auto source = OpenDevice(i, path)) return source;
        }
        return engine::Failure{"no camera was found that gives a picture (looked at /dev/video0 to /dev/video9)"};
    }
    // At most three digits, so stoi cannot overflow. This comes before the path checks: a folder
    // called "12" is reached as "./12", while "0012" is already treated as a path.
    if (AllDigits(source) && source.size() < 4) return OpenDevice(std::stoi(source), "/dev/video" + source);
    if (source.starts_with("/dev/video") && AllDigits(source.substr(10)) && source.size() < 14)
        return OpenDevice(std::stoi(source.substr(10)), source);
    std::error_code ec;
    fs::path path(source);
    if (fs::is_directory(path, ec)) return OpenFolder(path);
    if (fs::is_regular_file(path, ec)) return OpenVideo(path);
    if (fs::exists(path, ec)) return engine::Failure{source + " is neither a camera, a video file nor a folder of frames"};
    return engine::Failure{"there is no camera, video file or folder " + source};
}

}  // namespace tracking::camera
