/*
 * Checks what camera tracking takes in from files and settings: the lens calibration, the board
 * picture with its cached description, and the printed size of the board. The tests write their
 * own files to a temporary folder, and the chessboard pictures come from a synthetic camera whose
 * lens is known, so the right answers can be worked out beforehand. Loaders hand back either a
 * value or an error text, and for unusable files the tests compare part of that text, so rewording
 * a message can break them.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "SyntheticCamera.h"
#include "platform/tracking/PrintedSize.h"
#include "platform/tracking/camera/BoardTarget.h"
#include "platform/tracking/camera/CameraCalibration.h"

namespace {

namespace fs = std::filesystem;
using tracking::PrintedSize;
using tracking::camera::BoardTarget;
using tracking::camera::CameraCalibration;

// The process id keeps test runs in parallel apart. The folder is emptied first because a failed
// ASSERT returns before the clean-up at the end of a test and leaves its files behind.
fs::path TempFolder(const std::string& name) {
    fs::path f = fs::temp_directory_path() / ("nyxor-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(f);
    fs::create_directories(f);
    return f;
}

TEST(CameraCalibration, WritesAndReadsTheLens) {
    fs::path f = TempFolder("lens");
    CameraCalibration c;
    // The two focal lengths and the two centre coordinates differ, so fields swapped in writing or
    // reading would show.
    c.intrinsics = {1280, 720, 1001.5, 1003.25, 641.5, 358.75};
    c.distortion = {0.1, -0.2, 0.001, 0.002, 0.05};
    c.rms = 0.31;
    ASSERT_TRUE(c.Write(f / "lens.json").ok());
    auto read = CameraCalibration::Read(f / "lens.json");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->intrinsics.width, 1280);
    EXPECT_DOUBLE_EQ(read->intrinsics.fy, 1003.25);
    EXPECT_DOUBLE_EQ(read->intrinsics.cx, 641.5);
    EXPECT_DOUBLE_EQ(read->distortion[1], -0.2);
    // The lens of a 1280 x 720 picture serves a 640 x 360 one at half the focal length.
    auto half = read->intrinsics.ScaledTo(640, 360);
    EXPECT_DOUBLE_EQ(half.fx, 1001.5 / 2);
    EXPECT_DOUBLE_EQ(half.cy, 358.75 / 2);
    fs::remove_all(f);
}

// The lens measured from pictures of a chessboard comes out as the synthetic camera's: a 60 degree
// lens across 640 pixels has a focal length of 320 / tan(30 degrees), centred.
TEST(CameraCalibration, MeasuresTheLensFromAChessboardSeenFromSeveralSides) {
    fs::path f = TempFolder("chessboard");
    // 12 x 9 squares of 100 pixels: 10 x 7 black and white in a white frame, 9 x 6 inner corners.
    cv::Mat chessboard(900, 1200, CV_8UC3, cv::Scalar(255, 255, 255));
    // Only the black squares are drawn, where row plus column is even. They start 100 pixels in,
    // which leaves a white margin one square wide that helps the detector tell the outer squares
    // from the background.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 10; ++c)
            if ((r + c) % 2 == 0)
                cv::rectangle(chessboard, cv::Rect(100 + c * 100, 100 + r * 100, 100, 100), cv::Scalar(0, 0, 0), -1);
    synthcam::Options o;
    o.kind = synthcam::Kind::Perspective;
    o.size = {640, 360};
    o.noiseSigma = 1;
    synthcam::SyntheticCamera camera(chessboard, o);
    // Nine moments of the synthetic camera's run serve as views. Calibration needs the board at
    // different angles, since a single view from straight ahead cannot tell a longer lens from a
    // shorter distance.
    for (int i : {40, 48, 56, 64, 72, 80, 88, 96, 104}) {
        synthcam::Truth t;
        ASSERT_TRUE(cv::imwrite((f / (std::to_string(i) + ".png")).string(), camera.Render(i, t)));
    }
    std::string report;
    // The picture is 12 squares wide and stands for 486 mm, so a square is 40.5 mm. This sets the
    // scale of distances; the focal length in pixels does not depend on it.
    const double squareMm = 486.0 / 12;
    auto c = CameraCalibration::FromChessboard(f.string(), 9, 6, squareMm, &report);
    ASSERT_TRUE(c) << c.error();
    // About 554.3 pixels, so the 3 percent allowed below is some 16.6 pixels either way.
    const double fx = 320 / std::tan(30 * CV_PI / 180);
    EXPECT_NEAR(c->intrinsics.fx, fx, fx * 0.03) << report;
    EXPECT_NEAR(c->intrinsics.fy, fx, fx * 0.03);
    EXPECT_NEAR(c->intrinsics.cx, 320, 8);
    EXPECT_NEAR(c->intrinsics.cy, 180, 8);
    EXPECT_LT(c->rms, 3.0);  // the synthetic pictures are drawn from a picture shrunk 3 to 4 times
    EXPECT_GE(c->pictures, 5);
    // Without enough views of the chessboard it says how many it found.
    auto none = CameraCalibration::FromChessboard(f.string(), 11, 8, squareMm);
    // The pictures show 9 x 6 inner corners, so a search for 11 x 8 has too few views to work
    // with.
    ASSERT_FALSE(none);
    EXPECT_NE(none.error().find("at least 5 are needed"), std::string::npos) << none.error();
    fs::remove_all(f);
}

TEST(CameraCalibration, RefusesADamagedOrImpossibleFileWithAMessage) {
    // Each text is paired with a part of the message it must cause. Among them are a width that is
    // no whole number, a centre at 6400 in a picture 1280 wide, and two distortion numbers instead
    // of five.
    const std::pair<const char*, const char*> cases[] = {
        {"", "is no JSON object"},
        {"[1, 2]", "is no JSON object"},
        {R"({"width": 1280, "height": 720, "fx": 1000, "fy": 1000, "cx": 640})", "lacks one of"},
        {R"({"width": 1280.5, "height": 720, "fx": 1000, "fy": 1000, "cx": 640, "cy": 360})", "picture size"},
        {R"({"width": 1280, "height": 720, "fx": 0, "fy": 1000, "cx": 640, "cy": 360})", "focal lengths"},
        {R"({"width": 1280, "height": 720, "fx": 1000, "fy": 1000, "cx": 6400, "cy": 360})", "centre"},
        {R"({"width": 1280, "height": 720, "fx": 1000, "fy": 1000, "cx": 640, "cy": 360, "distortion": [1, 2]})",
         "five numbers"},
    };
    fs::path f = TempFolder("badlens");
    for (auto [contents, message] : cases) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Read opens it.
        std::ofstream(f / "lens.json", std::ios::trunc) << contents;
        auto r = CameraCalibration::Read(f / "lens.json");
        ASSERT_FALSE(r) << contents;
        EXPECT_NE(r.error().find(message), std::string::npos) << r.error();
    }
    EXPECT_NE(CameraCalibration::Read(f / "missing.json").error().find("cannot be read"), std::string::npos);
    // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would hang the
    // test; the kind of file has to be checked first.
    ASSERT_EQ(::mkfifo((f / "fifo.json").c_str(), 0600), 0);
    EXPECT_NE(CameraCalibration::Read(f / "fifo.json").error().find("a FIFO is not read"), std::string::npos)
        << "refused at once, not waited on";
    fs::remove_all(f);
}

// The board picture is described once; the next start reads the description from the cache,
// and a damaged cache file is described again.
TEST(BoardTarget, CachesTheDescriptionByThePicturesHash) {
    fs::path f = TempFolder("target");
    cv::Mat picture(600, 800, CV_8UC3, cv::Scalar(230, 235, 240));
    // The fixed seed draws the same 300 discs on every run, and their overlapping edges give the
    // detector plenty of points.
    cv::RNG rng(3);
    for (int i = 0; i < 300; ++i)
        cv::circle(picture, {rng.uniform(0, 800), rng.uniform(0, 600)}, rng.uniform(4, 30),
                   cv::Scalar(rng.uniform(0, 255), rng.uniform(0, 255), rng.uniform(0, 255)), -1);
    ASSERT_TRUE(cv::imwrite((f / "board.png").string(), picture));
    std::string notice;
    auto first = BoardTarget::Load(f / "board.png", f / "cache", &notice);
    ASSERT_TRUE(first) << first.error();
    EXPECT_NE(notice.find("described the board picture and cached it"), std::string::npos) << notice;
    EXPECT_GT(first->points.size(), 200u);
    // Load reports through the notice which way it went, so the text is cleared before each call;
    // left empty, it means the cache was used.
    notice.clear();
    auto second = BoardTarget::Load(f / "board.png", f / "cache", &notice);
    ASSERT_TRUE(second);
    EXPECT_EQ(notice, "") << "read from the cache";
    // Must stop the test if the counts differ, because cv::norm below needs two matrices of the
    // same size.
    ASSERT_EQ(second->points.size(), first->points.size());
    // A Hamming distance of 0 means that the descriptors agree in every bit.
    EXPECT_EQ(cv::norm(second->descriptors, first->descriptors, cv::NORM_HAMMING), 0);
    EXPECT_EQ(second->pictureSize, cv::Size(800, 600));
    // Cut to 40 bytes, the cache files no longer hold the description while the picture is
    // unchanged. Load must notice this and describe the picture again instead of failing.
    for (const auto& entry : fs::directory_iterator(f / "cache")) fs::resize_file(entry.path(), 40);
    notice.clear();
    auto third = BoardTarget::Load(f / "board.png", f / "cache", &notice);
    ASSERT_TRUE(third);
    EXPECT_NE(notice.find("described the board picture"), std::string::npos);
    EXPECT_EQ(third->points.size(), first->points.size());

    std::ofstream(f / "broken.png") << "not a picture";
    auto broken = BoardTarget::Load(f / "broken.png", f / "cache");
    EXPECT_NE(broken.error().find("is no picture that can be read"), std::string::npos) << broken.error();
    EXPECT_NE(BoardTarget::Load(f / "none.png", f / "cache").error().find("missing or empty"), std::string::npos);
    // A FIFO would block the start for ever, a huge file fill the memory: both are refused at once.
    ASSERT_EQ(::mkfifo((f / "fifo.png").c_str(), 0600), 0);
    EXPECT_NE(BoardTarget::Load(f / "fifo.png", f / "cache").error().find((f / "fifo.png").string() + ": a FIFO is not read"),
              std::string::npos);
    std::ofstream(f / "huge.png") << "x";
    // 3ull << 30 is 3 × 1024 MB = 3072 MB, the figure in the message; the ull matters, as the
    // value does not fit a 32-bit int. On many file systems the added length is a hole that takes
    // up no disk space.
    fs::resize_file(f / "huge.png", 3ull << 30);
    auto huge = BoardTarget::Load(f / "huge.png", f / "cache");
    EXPECT_NE(huge.error().find((f / "huge.png").string() + ": the file holds 3072.0 MB"), std::string::npos) << huge.error();
    fs::remove_all(f);
}

TEST(PrintedSize, ReadsThePaperOrTheWidthAndGivesTheBoardsSize) {
    struct Case {
        const char* text;
        double widthMm, heightMm;  // for a 4 : 3 picture
    };
    // The A2 poster's board is 486 mm wide beside its legend; A3 and A4 scale the page.
    const Case cases[] = {{"A2", 486, 364.5},
                          {"a3", 486 / std::sqrt(2.0), 364.5 / std::sqrt(2.0)},
                          {"A4", 243, 182.25},
                          {"600", 600, 450},
                          {"320mm", 320, 240}};
    // Each step down the A series divides lengths by √2: A3 gives 486 / 1.4142 = 343.7 and A4, two
    // steps down, 486 / 2 = 243. A number, with or without mm, is the width itself. The height
    // follows from the picture's ratio, so 600 gives 600 / (4 / 3) = 450.
    for (const Case& c : cases) {
        auto s = PrintedSize::Parse(c.text);
        ASSERT_TRUE(s) << c.text;
        auto mm = s->BoardMm(4.0 / 3.0);
        EXPECT_NEAR(mm[0], c.widthMm, 1e-9) << c.text;
        EXPECT_NEAR(mm[1], c.heightMm, 1e-9) << c.text;
    }
    // Widths have limits at both ends: 40 and 6000 are refused where 320 and 600 pass. The unit
    // must follow the number directly, so "300 mm" with a space fails although "320mm" is read.
    for (const char* bad : {"", "A5", "big", "40", "6000", "-300", "300 mm"}) EXPECT_FALSE(PrintedSize::Parse(bad)) << bad;
}

}  // namespace
