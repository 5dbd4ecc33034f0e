// The camera backend as the program drives it: the tracker starts it with the AR camera, the
// board's image target takes one camera picture a frame (lockstep, as in scripted runs), and a
// camera that cannot serve is dropped with a message while the simulated tracking takes over.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <opencv2/imgcodecs.hpp>

#include "EngineFixture.h"
#include "SequenceFiles.h"
#include "SyntheticCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/tracking/ArCamera.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/tracking/Tracker.h"
#include "platform/tracking/camera/CameraBackend.h"
#include "platform/tracking/camera/FrameSource.h"

namespace {

namespace fs = std::filesystem;
using tracking::TargetStatus;
using tracking::Tracker;
using tracking::camera::CameraBackend;
using tracking::camera::CameraBackendOptions;

// A camera that gives a few pictures and then stops, as one pulled out of its socket does.
class UnpluggedCamera : public tracking::camera::FrameSource {
public:
    explicit UnpluggedCamera(int pictures) : left_(pictures) {}
    Read Next(cv::Mat& picture, std::string& why) override {
        if (left_-- <= 0) {
            why = name() + " stopped sending pictures; was it unplugged?";
            return Read::Failed;
        }
        picture = cv::Mat(360, 640, CV_8UC3, cv::Scalar(90, 120, 160));
        ++index_;
        return Read::Picture;
    }
    int64_t index() const override { return index_; }
    bool live() const override { return true; }
    double framesPerSecond() const override { return 30; }
    std::string name() const override { return "the camera /dev/video7"; }

private:
    int left_;
    int64_t index_ = -1;
};

class CameraFeedTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Tracker::Reset();
        folder = fs::temp_directory_path() / ("nyxor-camera-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The shipped scene's arrangement: a 100 x 75 board plane with the board picture, the
        // image target on an object of the same place, a main camera looking down on it.
        auto* plane = engine::SceneObject::Create("Board");
        plane->transform().localScale({100, 1, 75});
        auto* renderer = plane->AddComponent<engine::Renderer>();
        renderer->mesh = "Plane";
        renderer->material().texture = "pictures/Board";
        auto* targetObject = engine::SceneObject::Create("BoardTarget");
        targetObject->transform().localScale({100, 1, 75});
        target = targetObject->AddComponent<tracking::ImageTarget>();
        target->boardPlane = plane;
        auto* camObject = engine::SceneObject::Create("Main Camera");
        camObject->tag("MainCamera");
        camObject->transform().position({0, 120, -1});
        camObject->transform().LookAt({0, 0, 0});
        camera = camObject->AddComponent<engine::Camera>();
        camera->farClipPlane = 500;
        arCamera = camObject->AddComponent<tracking::ArCamera>();
        boardRenderer = renderer;
    }
    void TearDown() override {
        Tracker::Reset();
        EngineFixture::TearDown();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    CameraBackendOptions Options(const std::string& source) {
        CameraBackendOptions o;
        o.source = source;
        o.lockstep = true;
        o.pictures = true;
        o.cacheFolder = folder / "cache";
        return o;
    }
    // Starts the AR engine and its camera as a game does; the camera's first picture comes in
    // the frame after the engine has started.
    void Start() {
        Tracker::Init();
        arCamera->enabled(true);
        Frames(2);
    }
    // A synthetic sequence of the board in view for `in` pictures, then out of view for `out`.
    std::vector<synthcam::Truth> WriteSequence(int in, int out) {
        cv::Mat board = cv::imread(std::string(NYXOR_RESOURCE_DIR) + "/pictures/Board.png", cv::IMREAD_COLOR);
        synthcam::Options o;
        o.kind = synthcam::Kind::Visits;
        o.size = {640, 360};
        o.visits = {in, out};
        synthcam::SyntheticCamera cam(board, o);
        std::vector<synthcam::Truth> truth;
        const std::string why =
            synthcam::WriteSequence(cam, folder, false, [&](int, const cv::Mat&, const synthcam::Truth& t) { truth.push_back(t); });
        EXPECT_EQ(why, "");
        return truth;
    }
    bool Logged(const std::string& part) { return log.Contains(part); }

    fs::path folder;
    tracking::ImageTarget* target = nullptr;
    engine::Camera* camera = nullptr;
    tracking::ArCamera* arCamera = nullptr;
    engine::Renderer* boardRenderer = nullptr;
};

TEST_F(CameraFeedTest, FindsTheBoardFollowsItAndLosesItOnePictureAFrame) {
    auto truth = WriteSequence(4, 3);
    Tracker::UseCameraFeed(std::make_unique<CameraBackend>(Options(folder.string())));
    Frames(2);
    EXPECT_EQ(target->frameIndex(), -1) << "the camera waits for the AR engine";
    Start();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        ASSERT_EQ(target->frameIndex(), i);
        if (i < 4) {
            EXPECT_EQ(target->status(), i == 0 ? TargetStatus::Detected : TargetStatus::Tracked);
            ASSERT_EQ(target->imageCorners().size(), 4u);
            for (size_t c = 0; c < 4; ++c) {
                EXPECT_NEAR(target->imageCorners()[c].x, truth[static_cast<size_t>(i)].corners[c].x, 1.0);
                EXPECT_NEAR(target->imageCorners()[c].y, truth[static_cast<size_t>(i)].corners[c].y, 1.0);
            }
            // The board plane is hidden behind the camera's picture, and the main camera sees
            // the board's corners where the camera's picture shows them (the 640 x 360 picture
            // fills the 1280 x 720 screen: twice the size, y up).
            EXPECT_FALSE(boardRenderer->enabled());
            const engine::Vector3 corners[4] = {{-50, 0, 37.5f}, {50, 0, 37.5f}, {50, 0, -37.5f}, {-50, 0, -37.5f}};
            for (size_t c = 0; c < 4; ++c) {
                engine::Vector3 s = camera->WorldToScreenPoint(corners[c]);
                EXPECT_NEAR(s.x, 2 * target->imageCorners()[c].x, 2.0) << "corner " << c;
                EXPECT_NEAR(s.y, 720 - 2 * target->imageCorners()[c].y, 2.0) << "corner " << c;
            }
        } else {
            EXPECT_EQ(target->status(), TargetStatus::NoPose);
            EXPECT_TRUE(target->imageCorners().empty());
        }
        Frames(1);
    }
    // The sequence does not loop.
    Frames(3);
    EXPECT_TRUE(Logged("ended after 7 pictures"));
    EXPECT_EQ(target->status(), TargetStatus::NoPose);
    EXPECT_TRUE(Tracker::UsesCamera());
}

TEST_F(CameraFeedTest, ABadCameraSaysWhatIsWrongAndTheSimulatedTrackingTakesOver) {
    struct Case {
        const char* what;
        std::function<std::string(const fs::path&)> make;  // the --camera value
        std::string message;
        const char* calibration = nullptr;  // contents of a lens file, if any
    };
    auto write = [](const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    };
    const Case cases[] = {
        {"no such camera", [](const fs::path&) { return std::string("/dev/video97"); }, "there is no camera /dev/video97"},
        {"no such file", [](const fs::path& d) { return (d / "gone.mp4").string(); }, "there is no camera, video file or folder"},
        {"an empty video", [&](const fs::path& d) { return write(d / "empty.mp4", ""); }, "is empty"},
        {"a damaged video", [&](const fs::path& d) { return write(d / "clip.mp4", std::string(5000, '\x5a')); },
         "cannot be read as a video"},
        {"a folder without frames", [&](const fs::path& d) { write(d / "notes.txt", "x"); return d.string(); },
         "holds no numbered PNG or JPEG frames"},
        {"every frame damaged",
         [&](const fs::path& d) {
             for (int i = 0; i < 31; ++i) write(d / (std::to_string(1000 + i) + ".png"), "not a picture");
             return d.string();
         },
         "30 pictures in a row that cannot be used"},
        {"a damaged lens file", [&](const fs::path& d) { return d.string(); }, "is no JSON object", "{\"fx\": 1"},
        {"an impossible lens", [&](const fs::path& d) { return d.string(); }, "focal lengths or a centre that cannot be",
         R"({"width": 640, "height": 360, "fx": -5, "fy": 500, "cx": 320, "cy": 180})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        log.Clear();
        fs::path d = folder / "in";
        fs::create_directories(d);
        CameraBackendOptions o = Options(c.make(d));
        if (c.calibration) {
            WriteSequence(1, 0);
            o.source = folder.string();
            o.calibration = write(folder / "lens.json", c.calibration);
        }
        Tracker::UseCameraFeed(std::make_unique<CameraBackend>(o));
        Start();
        Frames(40);
        EXPECT_TRUE(Logged(c.message)) << "wanted: " << c.message;
        EXPECT_TRUE(Logged("The game goes on with the simulated tracking."));
        EXPECT_FALSE(Tracker::UsesCamera());
        // The board lies in the main camera's view: the simulation finds it, on its plane.
        EXPECT_EQ(target->status(), TargetStatus::Tracked);
        EXPECT_TRUE(boardRenderer->enabled());
        EXPECT_EQ(target->frameIndex(), -1);
        TearDown();
    }
}

TEST_F(CameraFeedTest, ACameraUnpluggedInTheGameIsDroppedWithAMessage) {
    Tracker::UseCameraFeed(std::make_unique<CameraBackend>(Options("unused"), std::make_unique<UnpluggedCamera>(3)));
    Start();
    EXPECT_TRUE(Tracker::UsesCamera());
    EXPECT_EQ(target->frameIndex(), 0);
    Frames(4);
    EXPECT_TRUE(Logged("the camera /dev/video7 stopped sending pictures; was it unplugged?"));
    EXPECT_FALSE(Tracker::UsesCamera());
    EXPECT_EQ(target->status(), TargetStatus::Tracked);  // the simulation's
}

TEST_F(CameraFeedTest, APictureOfAnotherSizeIsSkippedAndTheCameraGoesOn) {
    WriteSequence(3, 0);
    cv::imwrite((folder / "0001.png").string(), cv::Mat(200, 320, CV_8UC3, cv::Scalar(0, 0, 0)));
    Tracker::UseCameraFeed(std::make_unique<CameraBackend>(Options(folder.string())));
    Start();
    EXPECT_EQ(target->status(), TargetStatus::Detected);
    Frames(1);
    EXPECT_TRUE(Logged("picture 1 of the frames in " + folder.string() + " is 320 x 200 pixels, not 640 x 360"));
    Frames(1);
    EXPECT_EQ(target->frameIndex(), 2);
    EXPECT_TRUE(target->status() == TargetStatus::Tracked || target->status() == TargetStatus::Detected);
    EXPECT_TRUE(Tracker::UsesCamera());
}

}  // namespace
