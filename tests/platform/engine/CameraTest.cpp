/*
 * Tests the camera's conversions between screen pixels, world points and rays, and which camera
 * counts as the main one. A table of poses, perspective and orthographic, is run through the
 * screen functions and through the matrices, and the two must agree. The expected pixels assume a
 * screen of 1280 by 720 with its origin at the bottom left. Cameras belong to scene objects, so
 * tests that go through several poses reset the frame loop before making the next camera.
 */
#include <cmath>

#include "EngineFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct Pose {
    const char* what;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
    float fov;
};

const Pose kPoses[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}, false, 60},
    {"over the board looking down", {0, 12, -6}, {60, 0, 0}, false, 45},
    {"turned and rolled", {3, -2, 7}, {-20, 135, 15}, false, 75},
    {"orthographic, turned", {1, 5, 1}, {90, 30, 0}, true, 60},
};

class CameraTest : public EngineFixture {
protected:
    // Sets the pose on the object and the lens on the camera. The orthographic size and clip
    // planes keep their defaults, so the tests ask the camera for the near plane instead of
    // assuming it.
    Camera* MakeCamera(const Pose& p) {
        auto* o = SceneObject::Create("Camera");
        o->transform().position(p.position);
        o->transform().localEulerAngles(p.euler);
        auto* c = o->AddComponent<Camera>();
        c->orthographic = p.orthographic;
        c->fieldOfView = p.fov;
        return c;
    }
};

// Follows a pixel along its ray to a world point, then back to the pixel, then to the world point
// again. The point lies 8 along the ray, which is not its depth except at the centre, so the last
// step relies on the z that WorldToScreenPoint returned.
TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
    const Vector2 screens[] = {{640, 360}, {0, 0}, {1280, 720}, {100, 650}, {1100, 50}};
    for (const Pose& pose : kPoses) {
        FrameLoop::Reset();
        Camera* cam = MakeCamera(pose);
        for (Vector2 s : screens) {
            std::string what = std::string(pose.what) + " at (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")";
            Ray ray = cam->ScreenPointToRay({s.x, s.y, 0});
            EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f) << what;
            Vector3 world = ray.GetPoint(8);
            Vector3 back = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, s.x, 0.01f) << what;
            EXPECT_NEAR(back.y, s.y, 0.01f) << what;
            ExpectNear(cam->ScreenToWorldPoint(back), world, 1e-3f, what);
        }
        Ray centre = cam->ScreenPointToRay({640, 360, 0});
        ExpectNear(centre.direction, cam->transform().forward(), 1e-5f, std::string(pose.what) + ": the centre looks ahead");
        // A point 5 straight ahead must give z = 5 even in turned poses, so z is measured along
        // the camera's forward axis and not a world axis.
        Vector3 ahead = cam->transform().position() + cam->transform().forward() * 5;
        EXPECT_NEAR(cam->WorldToScreenPoint(ahead).z, 5, 1e-4f) << pose.what << ": z is the distance ahead";
    }
}

// Checks the matrices used for drawing against the functions used for pointing; if they drifted
// apart, a click would miss what is drawn under it.
TEST_F(CameraTest, MatricesPlacePointsWhereTheScreenFunctionsDo) {
    const Vector3 points[] = {{0.5f, 0.2f, 6}, {-1, 2, 3}, {2, -1, 10}};
    for (const Pose& pose : kPoses) {
        FrameLoop::Reset();
        Camera* cam = MakeCamera(pose);
        // The view matrix stands on the right because it applies first: world to camera, then
        // camera to clip space.
        Matrix4x4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (Vector3 local : points) {
            Vector3 world = cam->transform().TransformPoint(local);
            Vector3 ndc = viewProj.MultiplyPoint(world);
            Vector3 screen = cam->WorldToScreenPoint(world);
            // Maps the range -1 to 1 onto pixels: on a width of 1280, 0 gives 640 and 1 gives
            // 1280.
            EXPECT_NEAR((ndc.x + 1) / 2 * Screen::width(), screen.x, 0.05f) << pose.what;
            EXPECT_NEAR((ndc.y + 1) / 2 * Screen::height(), screen.y, 0.05f) << pose.what;
            EXPECT_GT(ndc.z, -1) << pose.what << ": in front of the camera is inside the depth range";
            EXPECT_LT(ndc.z, 1) << pose.what;
            // Local points have +z ahead, so one at local z = 6 must come out at -6 in view space.
            EXPECT_NEAR(cam->worldToCameraMatrix().MultiplyPoint3x4(world).z, -local.z, 1e-4f)
                << pose.what << ": the GL view looks down -z";
        }
    }
}

// Uses the pose at the origin without rotation, where camera and world axes coincide, so the signs
// of the direction and the near plane distance can be read straight from world coordinates.
TEST_F(CameraTest, ThePointerAtTheBottomLeftLooksDownAndLeft) {
    Camera* cam = MakeCamera(kPoses[0]);
    Ray r = cam->ScreenPointToRay({0, 0, 0});
    EXPECT_LT(r.direction.x, 0);
    EXPECT_LT(r.direction.y, 0);
    EXPECT_GT(r.direction.z, 0);
    EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-5f) << "rays start on the near plane";
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera* cam = MakeCamera(kPoses[0]);
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
    // The camera was made before the size changed, so the aspect can't be a value fixed at
    // creation.
    Screen::SetSize(1024, 768);
    EXPECT_FLOAT_EQ(cam->aspect(), 1024.0f / 768.0f);
}

TEST_F(CameraTest, MainIsTheFirstUsableTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto make = [](const char* name, const char* tag) {
        auto* o = SceneObject::Create(name);
        o->tag(tag);
        return o->AddComponent<Camera>();
    };
    Camera* untagged = make("Untagged", "Untagged");
    // Each of the two tagged cameras fails in one way: here the component is off, below its object
    // is inactive. Both are made before the usable one, so main() has to pass over them.
    Camera* disabled = make("Disabled", "MainCamera");
    disabled->enabled(false);
    Camera* inactive = make("Inactive", "MainCamera");
    inactive->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = make("Main", "MainCamera");
    EXPECT_EQ(Camera::main(), main);
    // Once enabled, the older camera takes over from Main, so the choice is made again on each
    // call and goes by order, not by the last answer.
    disabled->enabled(true);
    EXPECT_EQ(Camera::main(), disabled);
    (void)untagged;
}

}  // namespace
