/*
 * Obtains a camera's intrinsics and lens distortion and uses them to straighten pictures. A
 * calibration is either computed by FromChessboard from views of a printed chessboard or read back
 * from the JSON that Write produces. An Undistorter scales it to the size of the pictures in use
 * and prepares lookup maps once, so that Apply has only a remap to do for each picture. Failures
 * are returned as a text for the user.
 */
#include "platform/tracking/camera/CameraCalibration.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/engine/Resources.h"
#include "platform/tracking/camera/FrameSource.h"

namespace tracking::camera {

engine::Result<CameraCalibration> CameraCalibration::Read(const std::filesystem::path& file) {
    // Through the one reader of files: a FIFO or a device named here would hang the start.
    auto text = engine::Resources::Read(file, engine::Resources::Kind::Text);
    if (!text) return engine::Failure{"the camera calibration " + file.string() + " cannot be read (" + text.error() + ")"};
    // With exceptions turned off, text that is not JSON gives a discarded value, which is tested
    // below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    const std::string bad = "the camera calibration " + file.string();
    if (j.is_discarded() || !j.is_object()) return engine::Failure{bad + " is no JSON object; write it again with nyxor-author calibrate-camera"};
    // False for a key that is missing, not a number or not finite. The caller decides whether that
    // matters: the six values below are required, rms is not.
    auto number = [&](const char* key, double& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number()) return false;
        out = it->get<double>();
        return std::isfinite(out);
    };
    CameraCalibration c;
    double w = 0, h = 0;
    CameraIntrinsics& k = c.intrinsics;
    if (!number("width", w) || !number("height", h) || !number("fx", k.fx) || !number("fy", k.fy) ||
        !number("cx", k.cx) || !number("cy", k.cy))
        return engine::Failure{bad + " lacks one of width, height, fx, fy, cx, cy"};
    // JSON numbers arrive as doubles, so 640.5 has to be refused here before the casts to int.
    if (w < 16 || h < 16 || w > 16384 || h > 16384 || w != std::floor(w) || h != std::floor(h))
        return engine::Failure{bad + " has a picture size that cannot be"};
    k.width = static_cast<int>(w);
    k.height = static_cast<int>(h);
    // The focal lengths and the centre are in pixels of the picture size above; a centre exactly
    // on the edge is still accepted.
    if (!(k.fx > 1 && k.fy > 1 && k.fx < 1e6 && k.fy < 1e6 && k.cx >= 0 && k.cx <= w && k.cy >= 0 && k.cy <= h))
        return engine::Failure{bad + " has focal lengths or a centre that cannot be"};
    // Distortion may be left out, and the defaults then stand. If present it needs exactly five
    // numbers, in OpenCV's order k1, k2, p1, p2, k3.
    if (auto it = j.find("distortion"); it != j.end()) {
        if (!it->is_array() || it->size() != 5) return engine::Failure{bad + ": \"distortion\" needs five numbers"};
        for (size_t i = 0; i < 5; ++i) {
            if (!(*it)[i].is_number()) return engine::Failure{bad + ": \"distortion\" needs five numbers"};
            c.distortion[i] = (*it)[i].get<double>();
        }
    }
    number("rms", c.rms);
    return c;
}

engine::Result<> CameraCalibration::Write(const std::filesystem::path& file) const {
    nlohmann::json j = {{"width", intrinsics.width}, {"height", intrinsics.height}, {"fx", intrinsics.fx},
                        {"fy", intrinsics.fy},       {"cx", intrinsics.cx},         {"cy", intrinsics.cy},
                        {"distortion", distortion},  {"rms", rms},                  {"pictures", pictures}};
    // The new file takes the old one's place only by the rename, so a calibration already there
    // survives a write that could not be opened. The inner block closes the stream before that.
    std::filesystem::path temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return engine::Failure{file.string() + " cannot be written"};
        out << j.dump(2) << "\n";
        if (!out) return engine::Failure{file.string() + " cannot be written"};
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Reusing ec is harmless here, as the failure is returned whatever the removal gives.
        std::filesystem::remove(temp, ec);
        return engine::Failure{file.string() + " cannot be written"};
    }
    return {};
}

engine::Result<CameraCalibration> CameraCalibration::FromChessboard(const std::string& source, int columns, int rows,
                                                                    double squareMm, std::string* report) {
    if (columns < 3 || rows < 3 || columns > 40 || rows > 40)
        return engine::Failure{"the chessboard needs 3 to 40 inner corners each way"};
    if (!(squareMm > 0 && squareMm < 1000)) return engine::Failure{"the chessboard's squares need a size in millimetres"};
    auto opened = OpenFrameSource(source);
    if (!opened) return engine::Failure{opened.error()};
    FrameSource& frames = *opened.value();
    const cv::Size pattern(columns, rows);
    // The corners' places on the flat board in millimetres, row by row as findChessboardCorners
    // lists them. With 9 columns and squares of 25 mm, row 1, column 2 is entry 11 at (50, 25, 0).
    std::vector<cv::Point3f> board;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            board.emplace_back(static_cast<float>(c * squareMm), static_cast<float>(r * squareMm), 0.f);
    std::vector<std::vector<cv::Point2f>> found;
    std::vector<std::vector<cv::Point3f>> boards;
    cv::Size size;
    int seen = 0;
    std::ostringstream log;
    // The limit counts reads, not views found, so a live camera that never shows the chessboard
    // still comes to an end.
    for (int i = 0; i < 2000; ++i) {
        cv::Mat picture;
        std::string why;
        auto r = frames.Next(picture, why);
        // A source that fails midway ends the reading like a normal end; the views found so far
        // are used if there are enough.
        if (r == FrameSource::Read::End || r == FrameSource::Read::Failed) break;
        if (r == FrameSource::Read::Damaged) {
            log << why << "\n";
            continue;
        }
        // A live camera: every tenth picture, so that the chessboard can be moved between them.
        if (frames.live() && i % 10 != 0) continue;
        if (frames.live() && found.size() >= 25) break;
        ++seen;
        if (size.width == 0) size = picture.size();
        if (picture.size() != size) {
            log << "picture " << frames.index() << " is " << picture.cols << " x " << picture.rows
                << ", not the first one's size; it is left out\n";
            continue;
        }
        cv::Mat grey;
        cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
        std::vector<cv::Point2f> corners;
        if (!cv::findChessboardCorners(grey, pattern, corners,
                                       cv::CALIB_CB_ADAPTIVE_THRESH | cv::CALIB_CB_NORMALIZE_IMAGE))
            continue;
        // Refines the corners to fractions of a pixel, stopping after 30 rounds or once a step is
        // below 0.01 px.
        cv::cornerSubPix(grey, corners, cv::Size(11, 11), cv::Size(-1, -1),
                         cv::TermCriteria(cv::TermCriteria::EPS | cv::TermCriteria::COUNT, 30, 0.01));
        // Both lists grow together, because calibrateCamera pairs them by index.
        found.push_back(corners);
        boards.push_back(board);
    }
    if (found.size() < 5)
        return engine::Failure{"the chessboard of " + std::to_string(columns) + " x " + std::to_string(rows) +
                               " inner corners was found in " + std::to_string(found.size()) + " of " +
                               std::to_string(seen) + " pictures; at least 5 are needed"};
    cv::Mat k, dist;
    std::vector<cv::Mat> rvecs, tvecs;
    // The size of the squares scales only the distances in tvecs, not the focal lengths or the
    // centre kept below. The value returned is the reprojection error in pixels.
    double rms = cv::calibrateCamera(boards, found, size, k, dist, rvecs, tvecs);
    CameraCalibration c;
    c.intrinsics.width = size.width;
    c.intrinsics.height = size.height;
    c.intrinsics.fx = k.at<double>(0, 0);
    c.intrinsics.fy = k.at<double>(1, 1);
    c.intrinsics.cx = k.at<double>(0, 2);
    c.intrinsics.cy = k.at<double>(1, 2);
    // The bound on dist's own length guards against a result with fewer than five coefficients.
    for (int i = 0; i < 5 && i < dist.cols * dist.rows; ++i) c.distortion[static_cast<size_t>(i)] = dist.at<double>(i);
    c.rms = rms;
    c.pictures = static_cast<int>(found.size());
    log << "the chessboard was found in " << found.size() << " of " << seen << " pictures; reprojection error "
        << rms << " px\n";
    if (report) *report = log.str();
    return c;
}

Undistorter::Undistorter(const CameraCalibration& calibration, cv::Size size)
    : intrinsics_(calibration.intrinsics.ScaledTo(size.width, size.height)) {
    bool any = false;
    for (double d : calibration.distortion) any = any || d != 0;
    // Without distortion, or for an empty size, the maps stay empty; the scaled intrinsics are set
    // all the same.
    if (!any || size.area() == 0) return;
    const cv::Matx33d k(intrinsics_.fx, 0, intrinsics_.cx, 0, intrinsics_.fy, intrinsics_.cy, 0, 0, 1);
    // The coefficients are those of the lens's normalised coordinates, the same at every scale.
    const cv::Mat distortion(1, 5, CV_64F, const_cast<double*>(calibration.distortion.data()));
    // The same k serves as the new camera matrix, so intrinsics_ also describes the straightened
    // picture. CV_16SC2 gives fixed-point maps: whole pixels in mapA_, the fractions for
    // interpolation in mapB_.
    cv::initUndistortRectifyMap(k, distortion, cv::noArray(), k, size, CV_16SC2, mapA_, mapB_);
}

void Undistorter::Apply(const cv::Mat& in, cv::Mat& out) const {
    // The maps hold for one size only; a picture of another size is copied unchanged.
    if (!active() || in.size() != mapA_.size()) {
        in.copyTo(out);
        return;
    }
    // Pixels whose source lies outside the picture come out black. remap cannot work in place, so
    // out must not share its pixels with in.
    cv::remap(in, out, mapA_, mapB_, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
}

}  // namespace tracking::camera
