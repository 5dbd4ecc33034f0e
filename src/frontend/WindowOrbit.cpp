#include "frontend/WindowOrbit.h"

#include <algorithm>
#include <cmath>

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

void WindowOrbit::Press(Vector2 screen) {
    armed_ = BoardOpenAt(screen);
    dragging_ = false;
    start_ = last_ = screen;
}

void WindowOrbit::Move(Vector2 screen) {
    if (!armed_) return;
    if (!dragging_ && Vector2::Distance(screen, start_) < kDragStart) return;
    dragging_ = true;
    Vector2 d = screen - last_;
    last_ = screen;
    auto h = static_cast<float>(std::max(1, engine::Screen::height()));
    // The board follows the finger: dragging right swings it to the right, which moves the camera
    // the other way round; dragging up tilts the view towards the horizon.
    Apply(-d.x / h * kTurnPerHeight, -d.y / h * kTiltPerHeight, 1);
}

void WindowOrbit::Release() { armed_ = dragging_ = false; }

void WindowOrbit::Wheel(float steps, Vector2 screen) {
    if (steps == 0 || !BoardOpenAt(screen)) return;
    Apply(0, 0, std::pow(kZoomPerStep, steps));
}

void WindowOrbit::Pinch(float fraction) {
    if (fraction == 0) return;
    Apply(0, 0, std::clamp(1 - 2 * fraction, 0.5f, 1.5f));
}

}  // namespace frontend
