/*
 * Samples the board in two passes to decide whether it can be seen: first board points are
 * projected to the screen, then rays from screen points are cut with the board's plane. The first
 * hit in either pass ends the search with true. Nothing is kept between calls, and without a main
 * camera the answer is false.
 */
#include "platform/tracking/simulated/BoardInView.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"

namespace tracking::simulated {

namespace {

// Rays through a grid of screen points catch a board that fills the view; projected board points
// catch a board that is small on screen. Together they see any sizeable part of it.
constexpr int kScreenGrid = 5;
// Both grid counts must stay at 2 or more, because the spacing divides by the count less one.
constexpr int kBoardGrid = 3;

bool OnScreen(engine::Vector3 p, const engine::Camera& camera) {
    return p.z >= camera.nearClipPlane && p.z <= camera.farClipPlane && p.x >= 0 &&
           p.x <= static_cast<float>(engine::Screen::width()) && p.y >= 0 &&
           p.y <= static_cast<float>(engine::Screen::height());
}

}  // namespace

bool BoardInView(const engine::Transform& t, engine::Vector2 size) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    float hx = size.x / 2, hz = size.y / 2;

    for (int i = 0; i < kBoardGrid; ++i)
        for (int j = 0; j < kBoardGrid; ++j) {
            // With size.x = 2 the three steps give -1, 0 and 1, so the rim of the board is tried
            // as well as its centre.
            float fx = -hx + size.x * static_cast<float>(i) / (kBoardGrid - 1);
            float fz = -hz + size.y * static_cast<float>(j) / (kBoardGrid - 1);
            if (OnScreen(camera->WorldToScreenPoint(t.TransformPoint({fx, 0, fz})), *camera)) return true;
        }

    engine::Vector3 centre = t.TransformPoint({0, 0, 0});
    engine::Vector3 normal = t.TransformDirection({0, 1, 0});
    auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    for (int i = 0; i < kScreenGrid; ++i)
        for (int j = 0; j < kScreenGrid; ++j) {
            engine::Vector3 screen{w * static_cast<float>(i) / (kScreenGrid - 1),
                                   h * static_cast<float>(j) / (kScreenGrid - 1), 0};
            engine::Ray ray = camera->ScreenPointToRay(screen);
            float facing = engine::Vector3::Dot(ray.direction, normal);
            // A ray almost parallel to the board has no usable crossing, and the division below
            // would blow up.
            if (std::fabs(facing) < 1e-6f) continue;
            float distance = engine::Vector3::Dot(centre - ray.origin, normal) / facing;
            // Negating the whole range also drops a NaN distance; a negative one means the plane
            // lies behind the ray's origin.
            if (!(distance >= 0 && distance <= camera->farClipPlane)) continue;
            engine::Vector3 local = t.InverseTransformPoint(ray.GetPoint(distance));
            if (std::fabs(local.x) <= hx && std::fabs(local.z) <= hz) return true;
        }
    return false;
}

}  // namespace tracking::simulated
