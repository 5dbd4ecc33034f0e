// Orbiting the camera about the board: the board stays in view, the limits hold, and drags that
// begin on the UI leave the camera alone.
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "frontend/WindowOrbit.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TapArea.h"
#include "platform/toolkit/UiRoot.h"

using engine::Vector2;
using engine::Vector3;
using frontend::WindowOrbit;

namespace {

// Checks the camera's movement at three levels. The pose arithmetic runs on plain numbers without
// a scene; the static calls that orbit, pan and zoom run on a real camera above a board; and a
// WindowOrbit object is fed presses, moves and releases in the order a pointer would send them.
// The scene tests judge the result mostly by projecting world points through the camera and
// comparing pixels. They rely on the fixture's 1280 by 720 screen, whose middle is (640, 360), and
// its board centred at (1, 0, 2), so changing either means changing the numbers in the tests.
struct PoseCase {
    const char* name;
    WindowOrbit::Pose pose;
};

class PoseRoundTripTest : public ::testing::TestWithParam<PoseCase> {};

// The centre lies off the origin on every axis, so a conversion that forgot to add or subtract it
// would fail here.
TEST_P(PoseRoundTripTest, APoseSurvivesTheTripThroughAPosition) {
    Vector3 centre{3, 0.5f, -2};
    WindowOrbit::Pose p = GetParam().pose;
    WindowOrbit::Pose back = WindowOrbit::PoseOf(WindowOrbit::PositionOf(p, centre), centre);
    EXPECT_NEAR(back.distance, p.distance, 1e-3f);
    EXPECT_NEAR(back.elevation, p.elevation, 1e-2f);
    // The same direction can come back a full turn away: -170 returned as 190 differs by 360,
    // which the remainder turns into 0.
    EXPECT_NEAR(std::remainder(back.azimuth - p.azimuth, 360.0f), 0, 1e-2f);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Poses, PoseRoundTripTest,
                         ::testing::Values(PoseCase{"South", {0, 45, 10}}, PoseCase{"East", {90, 30, 4}},
                                           PoseCase{"Behind", {-170, 80, 25}}, PoseCase{"Low", {33, 12, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins down the direction itself: the round trip above would also pass if both conversions shared
// the same wrong sign or axis. At azimuth 0 the camera stands at z = -10 and so faces +z.
TEST(WindowOrbitTest, AzimuthZeroLooksAlongPlusZ) {
    Vector3 p = WindowOrbit::PositionOf({0, 0, 10}, {0, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.z, -10, 1e-4f);
}

struct MoveCase {
    const char* name;
    float turn, tilt, zoom;
    float elevation, distanceFactor;  // expected, distance as a share of the fitting distance
};

class MoveLimitTest : public ::testing::TestWithParam<MoveCase> {};

// Each case starts at elevation 45 and the fitting distance, so TiltDown expects 45 - 20 = 25,
// while a tilt of -90 would reach -45 and is held at the minimum. The distance is divided by the
// fit because the distance limits are shares of it, not world units. The azimuth is not compared.
TEST_P(MoveLimitTest, TiltAndZoomStayInsideTheirLimits) {
    const float radius = 5, fov = 60;
    float fit = WindowOrbit::FitDistance(radius, fov);
    WindowOrbit::Pose start{0, 45, fit};
    WindowOrbit::Pose p = WindowOrbit::Moved(start, GetParam().turn, GetParam().tilt, GetParam().zoom, radius, fov);
    EXPECT_NEAR(p.elevation, GetParam().elevation, 1e-3f);
    EXPECT_NEAR(p.distance / fit, GetParam().distanceFactor, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveLimitTest,
    ::testing::Values(MoveCase{"Nothing", 0, 0, 1, 45, 1}, MoveCase{"TiltDown", 0, -20, 1, 25, 1},
                      MoveCase{"TiltBelowTheBoard", 0, -90, 1, WindowOrbit::kMinElevation, 1},
                      MoveCase{"TiltPastOverhead", 0, 90, 1, WindowOrbit::kMaxElevation, 1},
                      MoveCase{"ZoomIn", 0, 0, 0.5f, 45, 0.5f},
                      MoveCase{"ZoomIntoTheBoard", 0, 0, 0.001f, 45, WindowOrbit::kMinDistance},
                      MoveCase{"ZoomFarAway", 0, 0, 100, 45, WindowOrbit::kMaxDistance},
                      MoveCase{"TurnKeepsTheRest", 720, 0, 1, 45, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class OrbitSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
        auto* board = engine::SceneObject::Create("Board");
        // With the position below, the board covers x from -5 to 7 and z from -2 to 6.
        board->transform().localScale({12, 1, 8});
        board->transform().position({1, 0, 2});
        board->AddComponent<engine::Renderer>()->mesh = "Plane";
        // A second plane, left at its default size, gives the search for the board something to
        // reject.
        auto* small = engine::SceneObject::Create("Tile");
        small->AddComponent<engine::Renderer>()->mesh = "Plane";
        auto* cam = engine::SceneObject::Create("Main Camera");
        cam->tag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        // The offset from the board's centre is (0, 8, -8), so the tests start at elevation 45 and
        // a distance of about 11.3.
        cam->transform().position({1, 8, -6});
        cam->transform().LookAt({1, 0, 2});
    }
    void TearDown() override {
        // The screen size is set through a static call and would otherwise carry over into later
        // tests.
        engine::Screen::Reset();
        EngineFixture::TearDown();
    }
    // True when all four corners of the board are on the screen.
    bool WholeBoardInView() const {
        for (float x : {-6.0f, 6.0f})
            for (float z : {-4.0f, 4.0f}) {
                Vector3 s = camera->WorldToScreenPoint({1 + x, 0, 2 + z});
                // The depth has to be checked too, since a point behind the camera can still
                // project to x and y inside the screen.
                if (s.z <= 0 || s.x < 0 || s.x > 1280 || s.y < 0 || s.y > 720) return false;
            }
        return true;
    }
    Vector3 CentreOnScreen() const { return camera->WorldToScreenPoint({1, 0, 2}); }

    engine::Camera* camera = nullptr;
};

TEST_F(OrbitSceneTest, TheBoardIsTheLargestPlane) {
    auto board = WindowOrbit::FindBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->centre, (Vector3{1, 0, 2}));
    // The radius is half the board's diagonal: half sides of 6 and 4 give the root of 52, about
    // 7.21.
    EXPECT_NEAR(board->radius, std::sqrt(36.0f + 16.0f), 1e-4f);
}

TEST_F(OrbitSceneTest, ZoomingAllTheWayOutShowsTheWholeBoardAndInKeepsItsCentre) {
    // 200 steps of 1.3 go far past any useful distance, so this also shows that a call still
    // returns true once the limit holds the camera.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(WindowOrbit::Apply(0, 0, 1.3f));
    EXPECT_TRUE(WholeBoardInView());
    for (int i = 0; i < 200; ++i) WindowOrbit::Apply(0, 0, 0.7f);
    Vector3 c = CentreOnScreen();
    EXPECT_GT(c.z, 0);
    EXPECT_NEAR(c.x, 640, 1);
    EXPECT_NEAR(c.y, 360, 1);
    EXPECT_GT(camera->transform().position().y, 0);
}

TEST_F(OrbitSceneTest, TurningAndTiltingKeepTheCameraAboveAndAimedAtTheBoard) {
    // The steps add up to 1850 degrees of turn, over five full rounds, and 450 degrees of downward
    // tilt, so the lower limit has to hold over many calls.
    for (int i = 0; i < 50; ++i) {
        WindowOrbit::Apply(37, -9, 1);
        Vector3 c = CentreOnScreen();
        ASSERT_NEAR(c.x, 640, 1);
        ASSERT_NEAR(c.y, 360, 1);
        Vector3 offset = camera->transform().position() - Vector3{1, 0, 2};
        // The height over the distance is the sine of the elevation; the starting offset gives 8 /
        // 11.3, which is 45 degrees.
        float elevation = std::asin(offset.y / offset.magnitude()) * engine::kRad2Deg;
        ASSERT_GE(elevation, WindowOrbit::kMinElevation - 0.01f);
    }
}

TEST_F(OrbitSceneTest, AViewOfPartOfTheBoardTurnsAndZoomsAboutThePointItLooksAt) {
    // As the framing of the fugitive's options leaves it: looking at a point off the centre.
    const Vector3 part{-3, 0, 4.5f};
    // The point looked at is on the board but about 4.7 from its centre, and the camera stands 5
    // away from it.
    camera->transform().position(part + Vector3{0, 4, -3});
    camera->transform().LookAt(part);
    // The steps build on each other: the tilt starts from the turned view and the zoom from the
    // tilted one.
    for (auto [turn, tilt, zoom] : {std::tuple{25.0f, 0.0f, 1.0f}, {0.0f, 10.0f, 1.0f}, {0.0f, 0.0f, 0.8f}}) {
        ASSERT_TRUE(WindowOrbit::Apply(turn, tilt, zoom));
        Vector3 s = camera->WorldToScreenPoint(part);
        EXPECT_NEAR(s.x, 640, 1) << "the view jumped away from the part it showed";
        EXPECT_NEAR(s.y, 360, 1);
    }
    // A camera that looks past the board turns about the board's centre, which it then faces.
    camera->transform().position({1, 8, -30});
    // The view meets the ground at z = -60, 62 units from the board's centre and far outside its
    // radius.
    camera->transform().LookAt({1, 0, -60});
    ASSERT_TRUE(WindowOrbit::Apply(10, 0, 1));
    Vector3 c = CentreOnScreen();
    EXPECT_NEAR(c.x, 640, 1);
    EXPECT_NEAR(c.y, 360, 1);
}

TEST_F(OrbitSceneTest, WithoutABoardOrACameraNothingMoves) {
    // Only the camera goes; the board is still there. The fixture's camera pointer must not be
    // used after this line.
    engine::DestroyImmediate(camera->gameObject());
    EXPECT_FALSE(WindowOrbit::Apply(10, 10, 0.5f));
}

TEST_F(OrbitSceneTest, ADragOnTheBoardOrbitsAndATapDoesNot) {
    WindowOrbit orbit;
    Vector3 before = camera->transform().position();
    orbit.Press({600, 300});
    // This move is about 3.6 pixels long, the later one 100.
    orbit.Move({603, 302});  // under the drag threshold: still a tap
    orbit.Release();
    EXPECT_EQ(camera->transform().position(), before);
    orbit.Press({600, 300});
    orbit.Move({700, 300});
    EXPECT_TRUE(orbit.dragging());
    orbit.Release();
    EXPECT_NE(camera->transform().position(), before);
    EXPECT_FALSE(orbit.dragging());
}

TEST_F(OrbitSceneTest, ADragThatBeginsOnAControlLeavesTheCameraAlone) {
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<toolkit::UiRoot>();
    canvas->AddComponent<toolkit::EventSystem>();
    auto* button = engine::SceneObject::Create("Button", canvas);
    button->AddComponent<toolkit::Sprite>()->size({200, 200});
    button->AddComponent<toolkit::TapArea>();
    Frames(1);
    WindowOrbit orbit;
    Vector3 before = camera->transform().position();
    orbit.Press({640, 360});  // the button's centre
    // The pointer ends outside the button, whose right edge is at 740: where the press began
    // decides, not where the pointer is now.
    orbit.Move({800, 360});
    EXPECT_FALSE(orbit.dragging());
    orbit.Release();
    orbit.Wheel(3, {640, 360});
    EXPECT_EQ(camera->transform().position(), before);
    // The same wheel step away from the button does move the camera, so the check before it did
    // not pass merely because the wheel has no effect.
    orbit.Wheel(3, {100, 100});
    EXPECT_NE(camera->transform().position(), before);
}

// ---- panning and zooming about the pointer ----

// The board's point under a screen point.
Vector3 BoardPointAt(const engine::Camera& camera, Vector2 screen) {
    engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0});
    // Solves origin.y + t * direction.y = 0, the height of the board's surface. From a height of 8
    // with a direction.y of -0.707, t is about 11.3. The ray must point downwards: a level one
    // divides by zero, and a rising one gives a point behind the camera.
    return ray.GetPoint(-ray.origin.y / ray.direction.y);
}

Vector2 OnScreen(const engine::Camera& camera, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

// How far the camera's aim (where it looks on the board) lies from the board's centre.
float AimFromCentre(const engine::Camera& camera) {
    // The middle of the screen is where the camera looks. The distance is measured in x and z
    // only, against the centre (1, 2).
    Vector3 aim = BoardPointAt(camera, {640, 360});
    return Vector2::Distance({aim.x, aim.z}, {1, 2});
}

struct PanCase {
    const char* name;
    Vector2 from, to;
};

// The fixture already derives from gtest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PanTest : public OrbitSceneTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(PanTest, TheBoardPointUnderThePointerFollowsIt) {
    const PanCase& c = GetParam();
    // The held point and the rotation must be taken before the pan, since they describe the view
    // that the pan changes.
    const Vector3 held = BoardPointAt(*camera, c.from);
    const engine::Quaternion turned = camera->transform().rotation();
    ASSERT_TRUE(WindowOrbit::Pan(c.from, c.to));
    Vector2 now = OnScreen(*camera, held);
    EXPECT_NEAR(now.x, c.to.x, 0.5f);
    EXPECT_NEAR(now.y, c.to.y, 0.5f);
    EXPECT_EQ(camera->transform().rotation(), turned) << "a pan turned the view";
}

INSTANTIATE_TEST_SUITE_P(Pans, PanTest,
                         ::testing::Values(PanCase{"Right", {640, 360}, {760, 360}},
                                           PanCase{"Up", {500, 300}, {500, 420}},
                                           PanCase{"Diagonal", {700, 250}, {620, 330}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitSceneTest, PanningNeverTakesTheBoardOutOfView) {
    // Each loop drags much farther than the board is wide, the second from wherever the first
    // stopped. The bound is a circle of the board's radius, so the aim may pass an edge: along x
    // the board ends 6 from the centre, the circle at 7.21.
    for (int i = 0; i < 100; ++i) WindowOrbit::Pan({640, 200}, {640, 500});
    EXPECT_LE(AimFromCentre(*camera), std::sqrt(36.0f + 16.0f) + 1e-3f);
    for (int i = 0; i < 100; ++i) WindowOrbit::Pan({300, 360}, {1000, 360});
    EXPECT_LE(AimFromCentre(*camera), std::sqrt(36.0f + 16.0f) + 1e-3f);
}

struct ZoomCase {
    const char* name;
    Vector2 pointer;
    float factor;
};

class ZoomAtTest : public OrbitSceneTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomAtTest, ThePointUnderThePointerStaysWhereItIs) {
    const ZoomCase& c = GetParam();
    const Vector3 under = BoardPointAt(*camera, c.pointer);
    // The distance is taken to the point under the pointer, not to the board's centre, because
    // that is the point the zoom closes in on.
    const float before = (camera->transform().position() - under).magnitude();
    ASSERT_TRUE(WindowOrbit::ZoomAt(c.pointer, c.factor));
    Vector2 now = OnScreen(*camera, under);
    EXPECT_NEAR(now.x, c.pointer.x, 0.5f);
    EXPECT_NEAR(now.y, c.pointer.y, 0.5f);
    const float after = (camera->transform().position() - under).magnitude();
    if (c.factor < 1) EXPECT_LT(after, before);
    else EXPECT_GT(after, before);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomAtTest,
                         ::testing::Values(ZoomCase{"InAtTheCentre", {640, 360}, 0.8f},
                                           ZoomCase{"InOffCentre", {300, 200}, 0.7f},
                                           ZoomCase{"OutOffCentre", {900, 500}, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitSceneTest, ZoomingAboutThePointerStopsAtTheLimits) {
    const float fit = WindowOrbit::FitDistance(std::sqrt(36.0f + 16.0f), camera->fieldOfView);
    // Reads the camera afresh at each call, so it gives the distance along the view's middle after
    // whichever loop ran last.
    auto aimDistance = [&] { return (BoardPointAt(*camera, {640, 360}) - camera->transform().position()).magnitude(); };
    // The pointer is off the middle, so zooming also shifts the aim; the final check makes sure
    // that these shifts cannot carry it off the board's circle.
    for (int i = 0; i < 100; ++i) WindowOrbit::ZoomAt({400, 300}, 0.5f);
    EXPECT_NEAR(aimDistance(), WindowOrbit::kMinDistance * fit, 1e-2f * fit);
    for (int i = 0; i < 100; ++i) WindowOrbit::ZoomAt({800, 400}, 2.0f);
    EXPECT_NEAR(aimDistance(), WindowOrbit::kMaxDistance * fit, 1e-2f * fit);
    EXPECT_LE(AimFromCentre(*camera), std::sqrt(36.0f + 16.0f) + 1e-3f);
}

TEST_F(OrbitSceneTest, TheRightButtonPansAndTwoFingersPanAndPinch) {
    WindowOrbit orbit;
    // The right button: the board follows once the drag has begun.
    Vector3 held = BoardPointAt(*camera, {600, 300});
    orbit.PanPress({600, 300});
    orbit.PanMove({603, 300});  // under the drag threshold: nothing moves
    EXPECT_NEAR(OnScreen(*camera, held).x, 600, 0.5f);
    orbit.PanMove({680, 340});
    EXPECT_TRUE(orbit.dragging());
    // The point reaches the pointer exactly, so the 3 pixels held back by the threshold are made
    // up once the drag begins.
    EXPECT_NEAR(OnScreen(*camera, held).x, 680, 0.5f);
    EXPECT_NEAR(OnScreen(*camera, held).y, 340, 0.5f);
    orbit.PanRelease();
    EXPECT_FALSE(orbit.dragging());

    // One finger orbits; a second finger ends that and the pair pans and pinches.
    orbit.Press({640, 360});
    orbit.Move({700, 360});
    ASSERT_TRUE(orbit.dragging());
    orbit.TwoFingersDown({640, 360}, 100);
    EXPECT_FALSE(orbit.dragging());
    // Taken after the second finger lands, so that it includes the orbit already made and shows
    // only what the next move does.
    const engine::Quaternion turned = camera->transform().rotation();
    orbit.Move({800, 360});  // the first finger's pointer moves on: no orbit any more
    EXPECT_EQ(camera->transform().rotation(), turned);
    // The orbit has changed the view, so the point under the fingers' midpoint has to be looked up
    // again.
    held = BoardPointAt(*camera, {640, 360});
    // The spacing stays at 100, so this is a pan alone; the next move keeps the midpoint and
    // changes the spacing, so it is a pinch alone.
    orbit.TwoFingersMove({700, 400}, 100);
    EXPECT_NEAR(OnScreen(*camera, held).x, 700, 0.5f);
    EXPECT_NEAR(OnScreen(*camera, held).y, 400, 0.5f);
    const float before = (camera->transform().position() - held).magnitude();
    orbit.TwoFingersMove({700, 400}, 150);  // spread apart: closer, about their midpoint
    EXPECT_LT((camera->transform().position() - held).magnitude(), before);
    EXPECT_NEAR(OnScreen(*camera, held).x, 700, 0.5f);
    orbit.TwoFingersUp();
    const Vector3 resting = camera->transform().position();
    // Both the midpoint and the spacing change here, so either a pan or a pinch after the fingers
    // lift would show.
    orbit.TwoFingersMove({500, 500}, 300);
    EXPECT_EQ(camera->transform().position(), resting);
}

}  // namespace
