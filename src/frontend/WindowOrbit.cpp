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

std::optional<WindowOrbit::Board> WindowOrbit::FindBoard() {
    std::optional<Board> best;
    float bestArea = 0;
    for (engine::Renderer* r : engine::Scene::Active().FindObjectsOfType<engine::Renderer>()) {
        if (!r->enabled() || r->mesh != "Plane") continue;
        Vector3 s = r->transform().lossyScale();
        float area = std::fabs(s.x * s.z);
        if (area <= bestArea) continue;
        bestArea = area;
        best = Board{r->transform().position(), 0.5f * std::sqrt(s.x * s.x + s.z * s.z)};
    }
    return best;
}

WindowOrbit::Pose WindowOrbit::PoseOf(Vector3 position, Vector3 centre) {
    Vector3 d = position - centre;
    Pose p;
    p.distance = d.magnitude();
    if (p.distance < 1e-6f) return p;
    p.elevation = std::asin(std::clamp(d.y / p.distance, -1.0f, 1.0f)) * engine::kRad2Deg;
    p.azimuth = std::atan2(-d.x, -d.z) * engine::kRad2Deg;
    return p;
}

Vector3 WindowOrbit::PositionOf(const Pose& p, Vector3 centre) {
    float el = p.elevation * engine::kDeg2Rad, az = p.azimuth * engine::kDeg2Rad;
    // The camera sits behind the centre as seen along its azimuth, so that azimuth 0 looks along +z.
    Vector3 back{-std::cos(el) * std::sin(az), std::sin(el), -std::cos(el) * std::cos(az)};
    return centre + back * p.distance;
}

float WindowOrbit::FitDistance(float radius, float fov) {
    float half = std::clamp(fov, 5.0f, 170.0f) * 0.5f * engine::kDeg2Rad;
    return radius / std::sin(half);
}

WindowOrbit::Pose WindowOrbit::Moved(Pose p, float turn, float tilt, float zoom, float radius, float fov) {
    float fit = FitDistance(radius, fov);
    p.azimuth = std::fmod(p.azimuth + turn, 360.0f);
    p.elevation = std::clamp(p.elevation + tilt, kMinElevation, kMaxElevation);
    p.distance = std::clamp(p.distance * (zoom > 0 ? zoom : 1), kMinDistance * fit, kMaxDistance * fit);
    return p;
}

bool WindowOrbit::Apply(float turn, float tilt, float zoom) {
    engine::Camera* cam = engine::Camera::main();
    auto board = FindBoard();
    if (!cam || !board || board->radius <= 0) return false;
    engine::Transform& t = cam->transform();
    Pose p = Moved(PoseOf(t.position(), board->centre), turn, tilt, zoom, board->radius, cam->fieldOfView);
    t.position(PositionOf(p, board->centre));
    t.LookAt(board->centre);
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
