// Framing the fugitive's options: after the framing, each point projects through a real camera
// inside the free part of the screen, for a location in every corner of the shipped board and
// for both free parts of the fugitive's screen; the view found is the closest that fits.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "board/BoardFraming.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The shipped board lies over scene x 0..75 and z 0..100; the main camera looks along -x,
// tilted 30 degrees from straight down, with a vertical field of 45 degrees.
const engine::Quaternion kShippedTurn = engine::Quaternion::Euler(60, 270, 0);
constexpr float kFov = 45;

struct FreePart {
    const char* name;
    Vector2 min, max;  // layout pixels from the top-left corner
};
// The fugitive's screen with the drawer out, and with it in (main_board.json's values).
const FreePart kDrawerOut{"DrawerOut", {512, 128}, {1212, 540}};
const FreePart kDrawerIn{"DrawerIn", {32, 352}, {732, 540}};

struct Corner {
    const char* name;
    Vector3 location;
};
// A location near each corner of the board, with options up to about six units around it.
const Corner kCorners[] = {
    {"TopLeft", {3, 0, 3}}, {"TopRight", {3, 0, 97}}, {"BottomLeft", {72, 0, 3}}, {"BottomRight", {72, 0, 97}}};

std::vector<Vector3> OptionsAround(Vector3 at) {
    // The options stay on the board, as they do in play.
    auto on = [](Vector3 p) { return Vector3{std::clamp(p.x, 0.5f, 74.5f), 0, std::clamp(p.z, 0.5f, 99.5f)}; };
    return {at, on(at + Vector3{4, 0, 1}), on(at + Vector3{-2, 0, 5}), on(at + Vector3{5, 0, -6}),
            on(at + Vector3{-6, 0, -2})};
}

class BoardFramingTest : public EngineFixture, public ::testing::WithParamInterface<std::tuple<Corner, FreePart>> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
        auto* o = engine::SceneObject::Create("Main Camera");
        o->tag("MainCamera");
        camera = o->AddComponent<engine::Camera>();
        camera->fieldOfView = kFov;
        o->transform().rotation(kShippedTurn);
    }
    void TearDown() override {
        engine::Screen::Reset();
        EngineFixture::TearDown();
    }
    // Puts the camera at a frame and returns where each point shows (screen pixels, y up).
    std::vector<Vector3> ShownAt(const BoardFraming::Frame& f, const std::vector<Vector3>& points) {
        Vector3 forward = kShippedTurn * Vector3::forward();
        camera->transform().position(f.pivot - forward * f.distance);
        std::vector<Vector3> out;
        for (const Vector3& p : points) out.push_back(camera->WorldToScreenPoint(p));
        return out;
    }
    engine::Camera* camera = nullptr;
};

TEST_P(BoardFramingTest, TheOptionsLieInTheFreePartAndTheViewIsTheClosestThatFits) {
    const auto& [corner, part] = GetParam();
    const std::vector<Vector3> points = OptionsAround(corner.location);
    const float margin = 36;
    const BoardFraming::Area area = BoardFraming::AreaOf(part.min, part.max, margin, 1280, 720);
    const Vector3 forward = kShippedTurn * Vector3::forward();
    const float aspect = 1280.0f / 720.0f;

    auto frame = BoardFraming::FrameOn(points, forward, 0, kFov, aspect, area, 1, 400);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->pivot.y, 0, 1e-4f) << "the pivot lies on the board";
    // Screen pixels of the free part, the margin kept (y measured from the bottom).
    const float left = part.min.x + margin, right = part.max.x - margin;
    const float bottom = 720 - (part.max.y - margin), top = 720 - (part.min.y + margin);
    for (const Vector3& s : ShownAt(*frame, points)) {
        ASSERT_GT(s.z, 0) << "in front of the camera";
        EXPECT_GE(s.x, left - 0.5f);
        EXPECT_LE(s.x, right + 0.5f);
        EXPECT_GE(s.y, bottom - 0.5f);
        EXPECT_LE(s.y, top + 0.5f);
    }
    // Closer in, the points no longer fit: nothing is found a little nearer.
    EXPECT_FALSE(BoardFraming::FrameOn(points, forward, 0, kFov, aspect, area, 0.97f * frame->distance,
                                       0.97f * frame->distance));
    // A lower limit on the distance is kept, and the points still fit there.
    const float floor = 1.5f * frame->distance;
    auto farther = BoardFraming::FrameOn(points, forward, 0, kFov, aspect, area, floor, 400);
    ASSERT_TRUE(farther);
    EXPECT_NEAR(farther->distance, floor, 1e-3f);
    for (const Vector3& s : ShownAt(*farther, points)) {
        EXPECT_GE(s.x, left - 0.5f);
        EXPECT_LE(s.x, right + 0.5f);
        EXPECT_GE(s.y, bottom - 0.5f);
        EXPECT_LE(s.y, top + 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(CornersAndDrawer, BoardFramingTest,
                         ::testing::Combine(::testing::ValuesIn(kCorners), ::testing::Values(kDrawerOut, kDrawerIn)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST(BoardFramingAreaTest, TheLayoutMapsOntoTheScreenAsTheUiFitsIt) {
    struct Case {
        float width, height;
        BoardFraming::Area expected;
    };
    // The whole layout, and its middle quarter, on a screen of the layout's shape and on wider and
    // taller ones (the layout is fitted whole and centred).
    const Case cases[] = {
        {1280, 720, {-1, 1, -1, 1}},
        {1920, 1080, {-1, 1, -1, 1}},
        {1440, 720, {-1280.0f / 1440, 1280.0f / 1440, -1, 1}},
        {1280, 1024, {-1, 1, -720.0f / 1024, 720.0f / 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        BoardFraming::Area a = BoardFraming::AreaOf({0, 0}, {1280, 720}, 0, c.width, c.height);
        EXPECT_NEAR(a.left, c.expected.left, 1e-5f);
        EXPECT_NEAR(a.right, c.expected.right, 1e-5f);
        EXPECT_NEAR(a.bottom, c.expected.bottom, 1e-5f);
        EXPECT_NEAR(a.top, c.expected.top, 1e-5f);
        BoardFraming::Area q = BoardFraming::AreaOf({320, 180}, {960, 540}, 0, c.width, c.height);
        EXPECT_NEAR(q.left, c.expected.left / 2, 1e-5f);
        EXPECT_NEAR(q.top, c.expected.top / 2, 1e-5f);
    }
    // The margin is kept inside: the top-left quarter, 36 pixels in from each side.
    BoardFraming::Area m = BoardFraming::AreaOf({0, 0}, {640, 360}, 36, 1280, 720);
    EXPECT_NEAR(m.left, -1 + 72.0f / 1280, 1e-5f);
    EXPECT_NEAR(m.right, -72.0f / 1280, 1e-5f);
    EXPECT_NEAR(m.top, 1 - 72.0f / 720, 1e-5f);
    EXPECT_NEAR(m.bottom, 72.0f / 720, 1e-5f);
}

TEST(BoardFramingLimitTest, NothingIsFramedWithoutPointsOrWhenTheyCannotFit) {
    const Vector3 forward = kShippedTurn * Vector3::forward();
    const BoardFraming::Area area = BoardFraming::AreaOf(kDrawerIn.min, kDrawerIn.max, 36, 1280, 720);
    EXPECT_FALSE(BoardFraming::FrameOn({}, forward, 0, kFov, 16.0f / 9, area, 1, 400));
    // Two points across the whole board in a strip of the screen, with the camera kept close.
    EXPECT_FALSE(BoardFraming::FrameOn({{0, 0, 0}, {75, 0, 100}}, forward, 0, kFov, 16.0f / 9, area, 1, 60));
    // A camera looking level never frames the board.
    EXPECT_FALSE(BoardFraming::FrameOn({{10, 0, 10}}, {1, 0, 0}, 0, kFov, 16.0f / 9, area, 1, 400));
}

}  // namespace
