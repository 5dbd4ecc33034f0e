#include "frontend/WindowOrbit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/EventSystem.h"

namespace frontend {

using engine::Vector2;
using engine::Vector3;

namespace {
// Screen heights of drag for a half turn, and for a full tilt range.
constexpr float kTurnPerHeight = 180;
constexpr float kTiltPerHeight = 90;
// Pixels the pointer must move before a press becomes a drag (a tap stays a tap).
constexpr float kDragStart = 8;
}  // namespace

bool WindowOrbit::Apply(float turn, float tilt, float zoom) {
    engine::Camera* cam = engine::Camera::main();
    auto board = FindBoard();
    if (!cam || !board || board->radius <= 0) return false;
    engine::Transform& t = cam->transform();
    // The pivot is what the camera looks at on the board; a camera that looks past the board's
    // circle (or over it) turns about the centre instead, so that the board stays in view.
    Vector3 pivot = board->centre;
    if (auto at = CameraOrbit::PivotOf(t.position(), t.forward(), board->centre.y);
        at && (*at - board->centre).magnitude() <= board->radius)
        pivot = *at;
    Pose p = Moved(PoseOf(t.position(), pivot), turn, tilt, zoom, board->radius, cam->fieldOfView);
    t.position(PositionOf(p, pivot));
    t.LookAt(pivot);
    return true;
}

bool WindowOrbit::BoardOpenAt(Vector2 screen) {
    engine::Camera* cam = engine::Camera::main();
    auto board = FindBoard();
    if (!cam || !board) return false;
    if (cam->WorldToScreenPoint(board->centre).z <= 0) return false;
    return toolkit::EventSystem::HitTest(screen) == nullptr;
}

void WindowOrbit::Drag::Press(Vector2 screen) {
    armed = BoardOpenAt(screen);
    moving = false;
    start = last = screen;
}

bool WindowOrbit::Drag::Follows(Vector2 screen) {
    if (!armed) return false;
    if (!moving && Vector2::Distance(screen, start) < kDragStart) return false;
    moving = true;
    return true;
}

void WindowOrbit::Press(Vector2 screen) { orbit_.Press(screen); }

void WindowOrbit::Move(Vector2 screen) {
    if (!orbit_.Follows(screen)) return;
    Vector2 d = screen - orbit_.last;
    orbit_.last = screen;
    auto h = static_cast<float>(std::max(1, engine::Screen::height()));
    // The board follows the finger: dragging right swings it to the right, which moves the camera
    // the other way round; dragging up tilts the view towards the horizon.
    Apply(-d.x / h * kTurnPerHeight, -d.y / h * kTiltPerHeight, 1);
}

void WindowOrbit::Release() { orbit_.Release(); }

void WindowOrbit::Wheel(float steps, Vector2 screen) {
    if (steps == 0 || !BoardOpenAt(screen)) return;
    ZoomAt(screen, std::pow(kZoomPerStep, steps));
}

void WindowOrbit::Pinch(float fraction, Vector2 screen) {
    if (fraction == 0) return;
    ZoomAt(screen, std::clamp(1 - 2 * fraction, 0.5f, 1.5f));
}

void WindowOrbit::PanPress(Vector2 screen) { pan_.Press(screen); }

void WindowOrbit::PanMove(Vector2 screen) {
    if (!pan_.Follows(screen)) return;
    // A step that cannot be made (the pointer left the board's plane) is tried again from the
    // same point, so that the board catches up with the pointer when it comes back.
    if (Pan(pan_.last, screen)) pan_.last = screen;
}

void WindowOrbit::PanRelease() { pan_.Release(); }

void WindowOrbit::TwoFingersDown(Vector2 centre, float spread) {
    Release();  // the first finger's orbit ends: two fingers pan and pinch
    twoFingers_ = BoardOpenAt(centre);
    fingersLast_ = centre;
    spreadLast_ = spread;
}

void WindowOrbit::TwoFingersUp() { twoFingers_ = false; }

void WindowOrbit::TwoFingersMove(Vector2 centre, float spread) {
    if (!twoFingers_) return;
    if (Pan(fingersLast_, centre)) fingersLast_ = centre;
    if (spread > 1 && spreadLast_ > 1 && spread != spreadLast_) {
        ZoomAt(centre, std::clamp(spreadLast_ / spread, 0.5f, 1.5f));
        spreadLast_ = spread;
    }
}

namespace {

// Where the ray through a screen point meets the plane y = `planeY`.
std::optional<Vector3> OnPlane(const engine::Camera& cam, Vector2 screen, float planeY) {
    engine::Ray ray = cam.ScreenPointToRay({screen.x, screen.y, 0});
    return CameraOrbit::PivotOf(ray.origin, ray.direction, planeY);
}

// The point the camera looks at, kept inside the board's circle by sliding the camera level
// with the board.
void KeepAimOnBoard(engine::Transform& t, const CameraOrbit::Board& board) {
    auto aim = CameraOrbit::PivotOf(t.position(), t.forward(), board.centre.y);
    if (!aim) return;
    Vector3 off = *aim - board.centre;
    off.y = 0;
    const float far = off.magnitude();
    if (far <= board.radius) return;
    t.position(t.position() - off * (1 - board.radius / far));
}

}  // namespace

bool WindowOrbit::Pan(Vector2 from, Vector2 to) {
    engine::Camera* cam = engine::Camera::main();
    auto board = FindBoard();
    if (!cam || !board || board->radius <= 0) return false;
    auto a = OnPlane(*cam, from, board->centre.y);
    auto b = OnPlane(*cam, to, board->centre.y);
    if (!a || !b) return false;
    engine::Transform& t = cam->transform();
    Vector3 shift = *a - *b;
    shift.y = 0;
    t.position(t.position() + shift);
    KeepAimOnBoard(t, *board);
    return true;
}

bool WindowOrbit::ZoomAt(Vector2 screen, float zoom) {
    engine::Camera* cam = engine::Camera::main();
    auto board = FindBoard();
    if (!cam || !board || board->radius <= 0 || !(zoom > 0)) return false;
    engine::Transform& t = cam->transform();
    auto at = OnPlane(*cam, screen, board->centre.y);
    auto aim = CameraOrbit::PivotOf(t.position(), t.forward(), board->centre.y);
    if (!at || !aim) return Apply(0, 0, zoom);
    // Moving the camera along the line to the point under the pointer keeps that point on the
    // same pixel; every distance to the board's plane scales by the same factor, so the limits
    // on the distance to the point looked at bound the factor.
    const float fit = FitDistance(board->radius, cam->fieldOfView);
    const float now = (*aim - t.position()).magnitude();
    if (now < 1e-6f) return false;
    const float wanted = std::clamp(now * zoom, kMinDistance * fit, kMaxDistance * fit);
    const float factor = wanted / now;
    t.position(*at + (t.position() - *at) * factor);
    KeepAimOnBoard(t, *board);
    return true;
}

}  // namespace frontend
