// The camera tracking of the printed board on synthetic camera sequences (tools/synthcam): for
// each of the seven kinds of sequence, with frame-to-frame tracking and detector only.
//
// Counters per run (one run = the whole sequence of 1280 x 720 pictures, on one core):
//   p5        precision at 5 px: share of the pictures with the board at least 30 % in view
//             whose four corners are off by less than 5 px on average
//   extended  pictures in which the pose came from the table around the board (extended tracked)
//   find      pictures from the board coming 30 % into view to it being found
//   lose      pictures from the board leaving the view entirely to it being lost
//   jitter    RMS of the corners about their mean while board and camera hold still, px
//   track_ms  mean time of a picture followed by optical flow
//   detect_ms mean time of a picture searched with the detector
//   track_cpu_ms, detect_cpu_ms  the same in the thread's processor time (what one core spends,
//             whatever else the machine runs)
// The sequences are rendered before the timing starts; the time counted is the tracker's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "SequenceFiles.h"
#include "SyntheticCamera.h"
#include "platform/tracking/camera/BoardTarget.h"
#include "platform/tracking/camera/FrameSource.h"
#include "platform/tracking/camera/PlanarTracker.h"

namespace {

using tracking::TargetStatus;
using tracking::camera::BoardTarget;
using tracking::camera::PlanarTracker;

struct Sequence {
    std::vector<cv::Mat> grey;
    std::vector<synthcam::Truth> truth;
};

const BoardTarget& Target() {
    static BoardTarget target = [] {
        cv::Mat picture = cv::imread(std::string(NYXOR_RESOURCE_DIR) + "/pictures/Board.png", cv::IMREAD_COLOR);
        return BoardTarget::FromPicture(picture);
    }();
    return target;
}

const cv::Mat& Picture() {
    static cv::Mat picture = cv::imread(std::string(NYXOR_RESOURCE_DIR) + "/pictures/Board.png", cv::IMREAD_COLOR);
    return picture;
}

// The sequences are rendered once per run, or kept in NYXOR_BENCH_SEQUENCES (a folder with one
// folder a kind, written as nyxor-synthcam writes them) and read from there the next time, through
// the camera's own folder source.
const Sequence& SequenceOf(synthcam::Kind kind) {
    static std::map<synthcam::Kind, std::unique_ptr<Sequence>> made;
    auto& s = made[kind];
    if (s) return *s;
    s = std::make_unique<Sequence>();
    const char* kept = std::getenv("NYXOR_BENCH_SEQUENCES");
    const std::filesystem::path folder = std::filesystem::path(kept ? kept : "") / synthcam::NameOf(kind);
    auto keep = [&](const cv::Mat& frame, const synthcam::Truth& t) {
        cv::Mat grey;
        cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
        s->grey.push_back(grey);
        s->truth.push_back(t);
    };
    std::string why;
    if (kept) {
        const auto truth = synthcam::ReadTruth(folder, why);
        std::unique_ptr<tracking::camera::FrameSource> source;
        if (!truth.empty())
            if (auto opened = tracking::camera::OpenFrameSource(folder.string())) source = std::move(opened).value();
        for (size_t i = 0; source && i < truth.size(); ++i) {
            cv::Mat frame;
            if (source->Next(frame, why) != tracking::camera::FrameSource::Read::Picture) break;
            keep(frame, truth[i]);
        }
        if (!truth.empty() && s->grey.size() == truth.size()) return *s;
        s->grey.clear();
        s->truth.clear();
    }
    synthcam::Options o;
    o.kind = kind;
    synthcam::SyntheticCamera camera(Picture(), o);
    if (kept) {
        why = synthcam::WriteSequence(camera, folder, false, [&](int, const cv::Mat& f, const synthcam::Truth& t) { keep(f, t); });
        if (why.empty()) return *s;
        std::fprintf(stderr, "camera_tracking_bench: %s; the sequence is rendered in memory\n", why.c_str());
        s->grey.clear();
        s->truth.clear();
    }
    for (int i = 0; i < camera.frames(); ++i) {
        synthcam::Truth t;
        const cv::Mat frame = camera.Render(i, t);
        keep(frame, t);
    }
    return *s;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool Found(TargetStatus s) {
    return s == TargetStatus::Detected || s == TargetStatus::Tracked || s == TargetStatus::ExtendedTracked;
}

void Run(benchmark::State& state, synthcam::Kind kind, PlanarTracker::Mode mode) {
    // The sequence is rendered on every core; the tracker is timed on one.
    cv::setNumThreads(-1);
    const Sequence& seq = SequenceOf(kind);
    cv::setNumThreads(1);
    const BoardTarget& target = Target();
    for (auto _ : state) {
        PlanarTracker tracker(target, mode);
        int inView = 0, precise = 0, trackCount = 0, detectCount = 0, extended = 0;
        double trackMs = 0, detectMs = 0, trackCpuMs = 0, detectCpuMs = 0;
        int enteredAt = -1, foundAt = -1, leftAt = -1, lostAt = -1;
        std::vector<std::array<cv::Point2d, 4>> still;
        bool wasIn = false;
        for (size_t i = 0; i < seq.grey.size(); ++i) {
            const synthcam::Truth& t = seq.truth[i];
            const double cpuBegin = ThreadCpuMs();
            auto begin = std::chrono::steady_clock::now();
            PlanarTracker::Result r = tracker.Process(seq.grey[i]);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            (r.detected ? detectMs : trackMs) += ms;
            (r.detected ? detectCpuMs : trackCpuMs) += ThreadCpuMs() - cpuBegin;
            ++(r.detected ? detectCount : trackCount);
            bool found = Found(r.status);
            if (r.status == TargetStatus::ExtendedTracked) ++extended;
            double error = 1e9;
            if (found) {
                auto c = tracker.Corners(r.homography);
                error = 0;
                for (int k = 0; k < 4; ++k) error += cv::norm(c[k] - t.corners[k]) / 4;
                if (t.still) still.push_back(c);
            }
            bool in = t.visible >= 0.3;
            const char* verbose = std::getenv("NYXOR_BENCH_VERBOSE");
            if (verbose && (std::string(verbose) == "all" || (in && error >= 5)))
                std::fprintf(stderr, "%s %zu: status %d detected %d inliers %d error %.1f visible %.2f\n",
                             synthcam::NameOf(kind).c_str(), i, static_cast<int>(r.status), r.detected ? 1 : 0,
                             r.inliers, error > 1e8 ? -1.0 : error, t.visible);
            if (in) {
                ++inView;
                if (error < 5) ++precise;
            }
            int at = static_cast<int>(i);
            if (in && !wasIn && enteredAt < 0) enteredAt = at;
            if (enteredAt >= 0 && foundAt < 0 && found) foundAt = at;
            if (t.visible <= 0 && enteredAt >= 0 && leftAt < 0 && at > enteredAt + 10) leftAt = at;
            if (leftAt >= 0 && lostAt < 0 && !found) lostAt = at;
            wasIn = in;
        }
        double jitter = 0;
        if (still.size() > 1) {
            std::array<cv::Point2d, 4> mean{};
            for (auto& c : still)
                for (int k = 0; k < 4; ++k) mean[k] += c[k] / static_cast<double>(still.size());
            double sum = 0;
            for (auto& c : still)
                for (int k = 0; k < 4; ++k) sum += std::pow(cv::norm(c[k] - mean[k]), 2);
            jitter = std::sqrt(sum / (still.size() * 4.0));
        }
        state.counters["p5"] = inView ? static_cast<double>(precise) / inView : 0;
        state.counters["find"] = foundAt >= 0 ? foundAt - enteredAt : -1;
        state.counters["lose"] = lostAt >= 0 ? lostAt - leftAt : -1;
        state.counters["jitter"] = still.size() > 1 ? jitter : -1;
        state.counters["track_ms"] = trackCount ? trackMs / trackCount : 0;
        state.counters["detect_ms"] = detectCount ? detectMs / detectCount : 0;
        state.counters["track_cpu_ms"] = trackCount ? trackCpuMs / trackCount : 0;
        state.counters["detect_cpu_ms"] = detectCount ? detectCpuMs / detectCount : 0;
        state.counters["frames"] = static_cast<double>(seq.grey.size());
        state.counters["extended"] = extended;
    }
}

void Register() {
    for (synthcam::Kind kind : synthcam::BenchmarkKinds())
        for (auto [mode, name] : {std::pair{PlanarTracker::Mode::DetectAndTrack, "track"},
                                  std::pair{PlanarTracker::Mode::DetectOnly, "detect_only"}})
            benchmark::RegisterBenchmark(("camera/" + synthcam::NameOf(kind) + "/" + name).c_str(),
                                         [kind, mode = mode](benchmark::State& s) { Run(s, kind, mode); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
}

const int registered = (Register(), 0);

}  // namespace

BENCHMARK_MAIN();
