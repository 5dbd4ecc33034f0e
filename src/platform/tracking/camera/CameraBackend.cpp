/*
 * Runs camera capture and board tracking on one worker thread and passes the results through a
 * mailbox guarded by a mutex. Start launches Run, which opens the source, loads the board's
 * description and then, picture by picture, reads, straightens, tracks and posts an observation;
 * Poll empties the mailbox. In lockstep two counters tie the sides together: Poll raises credits
 * and sleeps until used catches up or the worker has finished. Stop raises a flag, wakes the
 * worker and joins it, which must happen before the Worker is destroyed.
 */
#include "platform/tracking/camera/CameraBackend.h"

#include <chrono>
#include <functional>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <opencv2/imgproc.hpp>

#include "platform/tracking/camera/BoardTarget.h"
#include "platform/tracking/camera/CameraCalibration.h"
#include "platform/tracking/camera/FrameSource.h"
#include "platform/tracking/camera/HomographyPose.h"
#include "platform/tracking/camera/PlanarTracker.h"

namespace tracking::camera {

namespace {

// Pictures of another size than the first, or that cannot be read, in a row before the camera
// is given up.
constexpr int kMaxBadInARow = 30;

}  // namespace

struct CameraBackend::Worker {
    CameraBackendOptions options;
    std::unique_ptr<FrameSource> source;  // given by a test, else opened on the thread
    BoardTargetSpec target;
    std::thread thread;

    std::mutex lock;
    std::condition_variable wake;  // the worker waits for credits or a stop
    std::condition_variable done;  // Poll waits for a credit to be used
    bool stop = false;
    bool finished = false;  // the worker has ended (failure, end of the sequence or stop)
    long credits = 0, used = 0;
    Update mailbox;  // what the next Poll hands back
    std::string sourceName;

    void Run();
    // Waits for the next credit in lockstep; false when asked to stop.
    bool WaitForCredit();
    void UseCredit();
    // The change runs with the lock held, and the mutex is not recursive: calling Notice or Post
    // from inside it would deadlock.
    void Post(const std::function<void(Update&)>& change) {
        std::lock_guard g(lock);
        change(mailbox);
    }
    // Adds a line for the log; lines wait together until the next Poll.
    void Notice(const std::string& line) {
        std::lock_guard g(lock);
        if (!mailbox.notice.empty()) mailbox.notice += "\n";
        mailbox.notice += line;
    }
};

CameraBackend::CameraBackend(CameraBackendOptions options) : worker_(std::make_unique<Worker>()) {
    worker_->options = std::move(options);
    // Until the source is open, name() answers with the text of the option, such as "auto". It is
    // read from the worker because the parameter has been moved from.
    worker_->sourceName = worker_->options.source;
}

CameraBackend::CameraBackend(CameraBackendOptions options, std::unique_ptr<FrameSource> source)
    : CameraBackend(std::move(options)) {
    worker_->source = std::move(source);
}

// The thread holds a bare pointer to the Worker, and destroying a joinable std::thread ends the
// program, so the join has to come first.
CameraBackend::~CameraBackend() { Stop(); }

std::string CameraBackend::name() const {
    std::lock_guard g(worker_->lock);
    return worker_->sourceName;
}

void CameraBackend::Start(const BoardTargetSpec& target) {
    // A thread that has ended by itself stays joinable until Stop, so a second Start before that
    // does nothing.
    if (worker_->thread.joinable()) return;
    worker_->target = target;
    worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

void CameraBackend::Stop() {
    if (!worker_->thread.joinable()) return;
    {
        // Set under the lock so that the worker cannot miss the wake between testing the flag and
        // going to sleep. The lock is released before the join, because the worker needs it to
        // finish its current picture.
        std::lock_guard g(worker_->lock);
        worker_->stop = true;
    }
    worker_->wake.notify_all();
    worker_->thread.join();
}

CameraFeed::Update CameraBackend::Poll() {
    Worker& w = *worker_;
    std::unique_lock g(w.lock);
    // Without a running worker nobody would use the credit and the wait would not end. With
    // credits at 4, this Poll makes it 5 and sleeps until used reaches 5 or the worker finishes.
    if (w.options.lockstep && w.thread.joinable() && !w.finished) {
        long wanted = ++w.credits;
        w.wake.notify_all();
        w.done.wait(g, [&] { return w.used >= wanted || w.finished; });
    }
    Update out = std::move(w.mailbox);
    w.mailbox = Update{};
    // The worker posts the intrinsics once, with the first usable picture, so they are carried
    // over for later Polls to return as well.
    w.mailbox.intrinsics = out.intrinsics;
    return out;
}

// Only waits; the credit is counted as used by UseCredit after the picture is dealt with. A stop
// wins over credits still open.
bool CameraBackend::Worker::WaitForCredit() {
    std::unique_lock g(lock);
    if (!options.lockstep) return !stop;
    wake.wait(g, [&] { return stop || credits > used; });
    return !stop;
}

void CameraBackend::Worker::UseCredit() {
    {
        std::lock_guard g(lock);
        if (options.lockstep) ++used;
    }
    done.notify_all();
}

void CameraBackend::Worker::Run() {
    // Ends the worker: the reason goes into the mailbox, and finished releases a Poll that is
    // waiting for its credit. A stop before the opening passes an empty reason.
    auto fail = [this](const std::string& why) {
        std::lock_guard g(lock);
        mailbox.failure = why;
        finished = true;
        done.notify_all();
    };
    // In lockstep the first Poll waits for the opening too, so the first picture is frame 0.
    if (!WaitForCredit()) return fail("");

    std::optional<CameraCalibration> calibration;
    if (options.calibration) {
        auto c = CameraCalibration::Read(*options.calibration);
        if (!c) return fail(c.error());
        calibration = c.value();
    }
    if (!source) {
        auto opened = OpenFrameSource(options.source);
        if (!opened) return fail(opened.error());
        source = std::move(opened).value();
    }
    std::string notice;
    if (target.picture.empty()) return fail("the board's image target has no picture to look for (no board plane)");
    auto loaded = BoardTarget::Load(target.picture, options.cacheFolder, &notice);
    if (!loaded) return fail(loaded.error());
    if (!notice.empty()) Notice("Camera: " + notice + ".");
    const BoardTarget& board = loaded.value();
    // The cast comes before the division: a picture of 1500 x 1000 has the ratio 1.5, where
    // integers would give 1.
    const auto boardMm = options.printed.BoardMm(static_cast<double>(board.pictureSize.width) / board.pictureSize.height);

    {
        std::lock_guard g(lock);
        sourceName = source->name();
    }

    PlanarTracker tracker(board, options.detectOnly ? PlanarTracker::Mode::DetectOnly
                                                    : PlanarTracker::Mode::DetectAndTrack);
    CameraIntrinsics k;
    cv::Size size;
    std::optional<Undistorter> lens;  // with a calibration: its distortion taken out of every picture
    int badInARow = 0;
    bool reportedSize = false;
    auto next = std::chrono::steady_clock::now();
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / source->framesPerSecond()));
    bool first = true;
    while (first || WaitForCredit()) {
        // The first picture runs on the credit already waited for before the opening.
        first = false;
        if (!options.lockstep && !source->live()) {
            std::this_thread::sleep_until(next);
            // Counted from the planned time, not from now, so a slow picture is caught up: at 30
            // pictures a second, one that takes 50 ms is followed by the next without a sleep.
            next += period;
        }
        cv::Mat picture;
        std::string why;
        auto read = source->Next(picture, why);
        if (read == FrameSource::Read::End) {
            Notice("Camera: " + source->name() + " ended after " + std::to_string(source->index() + 1) +
                   " pictures; the board is no longer seen.");
            // An empty observation replaces the last one, so that the board does not stay at its
            // final pose after the sequence ends.
            Post([&](Update& u) {
                u.hasObservation = true;
                u.observation = CameraObservation{};
                u.observation.frameIndex = source->index();
            });
            std::lock_guard g(lock);
            finished = true;
            done.notify_all();
            return;
        }
        if (read == FrameSource::Read::Failed) return fail(why);
        bool bad = read == FrameSource::Read::Damaged;
        // The first readable picture fixes the size and the intrinsics for the whole run; later
        // ones must match, since k and the lens maps hold for that size only.
        if (!bad && size.width == 0) {
            size = picture.size();
            if (calibration) {
                lens.emplace(*calibration, size);
                k = lens->intrinsics();
            } else {
                k = CameraIntrinsics::FromFov(size.width, size.height, options.horizontalFovDegrees);
            }
            Post([&](Update& u) { u.intrinsics = k; });
        } else if (!bad && picture.size() != size) {
            bad = true;
            why = "picture " + std::to_string(source->index()) + " of " + source->name() + " is " +
                  std::to_string(picture.cols) + " x " + std::to_string(picture.rows) + " pixels, not " +
                  std::to_string(size.width) + " x " + std::to_string(size.height) + " as before; it is skipped";
            // A wrong size is put in the log once, but each such picture still counts towards
            // kMaxBadInARow.
            if (reportedSize) why.clear();
            reportedSize = true;
        }
        if (bad) {
            if (!why.empty()) Notice("Camera: " + why + ".");
            if (++badInARow >= kMaxBadInARow)
                return fail(source->name() + " gave " + std::to_string(kMaxBadInARow) +
                            " pictures in a row that cannot be used");
            // A skipped picture uses its credit too, otherwise the Poll in lockstep would go on
            // waiting. 29 bad pictures followed by a good one set the count back to 0; the 30th in
            // a row ends the worker.
            UseCredit();
            continue;
        }
        badInARow = 0;
        if (lens && lens->active()) {
            cv::Mat straight;
            lens->Apply(picture, straight);
            // From here on both the tracker and the view's background get the straightened
            // picture, which is the one k describes.
            picture = straight;
        }

        cv::Mat grey;
        cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
        PlanarTracker::Result r = tracker.Process(grey);
        CameraObservation seen;
        seen.frameIndex = source->index();
        seen.status = r.status;
        seen.boardWidthMm = boardMm[0];
        seen.boardHeightMm = boardMm[1];
        if (r.status != TargetStatus::NoPose) {
            for (const auto& c : tracker.Corners(r.homography)) seen.corners.push_back({c.x, c.y});
            Matrix3 h;
            for (int i = 0; i < 9; ++i) h[static_cast<size_t>(i)] = r.homography.val[i];
            // When no pose comes out of the homography, the corners are still reported and the
            // status drops to Limited.
            if (auto pose = PoseFromHomography(h, board.pictureSize.width, board.pictureSize.height, boardMm[0], boardMm[1],
                                               k))
                seen.pose = *pose;
            else
                seen.status = TargetStatus::Limited;
        }
        std::shared_ptr<CameraPicture> shown;
        if (options.pictures) {
            shown = std::make_shared<CameraPicture>();
            shown->width = picture.cols;
            shown->height = picture.rows;
            shown->frameIndex = seen.frameIndex;
            shown->rgb.resize(static_cast<size_t>(picture.cols) * picture.rows * 3);
            // A header over the vector's own memory: cvtColor writes straight into it because size
            // and type already match. 640 x 480 pixels take 921600 bytes.
            cv::Mat rgb(picture.rows, picture.cols, CV_8UC3, shown->rgb.data());
            cv::cvtColor(picture, rgb, cv::COLOR_BGR2RGB);
        }
        // Observation and picture go in under one lock, so a Poll gets both from the same frame.
        Post([&](Update& u) {
            u.hasObservation = true;
            u.observation = std::move(seen);
            if (shown) u.picture = std::move(shown);
        });
        // Must follow the Post: the Poll woken by it takes the mailbox at once.
        UseCredit();
    }
}

}  // namespace tracking::camera
