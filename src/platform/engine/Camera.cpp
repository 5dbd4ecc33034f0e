/*
 * Finds the main camera and converts between world space and screen pixels. Camera space here has
 * x right, y up and z forward, and ignores the object's scale; only worldToCameraMatrix flips z,
 * for rendering. The conversions share HalfExtents and CameraToWorld, so a change to either
 * affects picking and drawing positions together.
 */
#include "platform/engine/Camera.h"

#include <cmath>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

Camera* Camera::main() {
    // Asked many times a frame: the cameras on active objects are looked up again only after
    // the scene changed; being enabled and the tag are checked on every call.
    static uint64_t structure = ~uint64_t{0};
    // Refs rather than plain pointers, since a camera may be gone by a later call; get() is tested
    // for null before use.
    static std::vector<Ref<Camera>> cameras;
    Scene& scene = Scene::Active();
    if (structure != scene.structure()) {
        cameras.clear();
        for (Camera* c : scene.FindObjectsOfType<Camera>()) cameras.emplace_back(c);
        structure = scene.structure();
    }
    // The first match in lookup order wins; `depth` plays no part.
    for (auto& r : cameras)
        if (Camera* c = r.get(); c && c->enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

// Unit scale, so that a scaled object or parent does not stretch the view.
Matrix4x4 Camera::CameraToWorld() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 view = CameraToWorld().inverse();
    // Negating the z row makes the camera look along -z, as OpenGL-style projections expect: a
    // point 5 units ahead gets z = -5.
    for (int col = 0; col < 4; ++col) view.at(2, col) = -view.at(2, col);
    return view;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    Vector2 h = HalfExtents();
    return Matrix4x4::Ortho(-h.x, h.x, -h.y, h.y, nearClipPlane, farClipPlane);
}

// Orthographic: half the view in world units. Perspective: half the view at distance 1, which
// callers multiply by the depth. A 90 degree field gives tan(45) = 1, so 10 units at depth 10.
Vector2 Camera::HalfExtents() const {
    float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad / 2);
    return {halfHeight * aspect(), halfHeight};
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    Vector2 h = HalfExtents();
    // Pixels become -1 to 1 from the left and bottom edges: x = 600 on a screen 800 wide gives
    // 0.5.
    float nx = 2 * s.x / Screen::width() - 1;
    float ny = 2 * s.y / Screen::height() - 1;
    Matrix4x4 toWorld = CameraToWorld();
    if (orthographic) {
        Vector3 local{nx * h.x, ny * h.y, nearClipPlane};
        return {toWorld.MultiplyPoint3x4(local), transform().forward()};
    }
    Vector3 through{nx * h.x, ny * h.y, 1};
    // `through` lies at depth 1, so scaling it by the near distance puts the origin on the near
    // plane. Only the direction is normalized, so that distances along the ray are world units.
    Vector3 origin = toWorld.MultiplyPoint3x4(through * nearClipPlane);
    return {origin, toWorld.MultiplyVector(through).normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 local = CameraToWorld().inverse().MultiplyPoint3x4(world);
    Vector2 h = HalfExtents();
    float scale = orthographic ? 1 : local.z;
    // Avoids dividing by zero for a point level with the camera.
    if (std::fabs(scale) < 1e-20f) scale = 1e-20f;
    // At 90 degrees and a square screen, local (5, 0, 10) gives 5 / (1 * 10) = 0.5, which is three
    // quarters of the width.
    float nx = local.x / (h.x * scale);
    float ny = local.y / (h.y * scale);
    return {(nx + 1) / 2 * Screen::width(), (ny + 1) / 2 * Screen::height(), local.z};
}

// Reverses WorldToScreenPoint; s.z is the depth in front of the camera. In perspective a depth of
// 0 gives the camera's own position for every pixel.
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Vector2 h = HalfExtents();
    float nx = 2 * s.x / Screen::width() - 1;
    float ny = 2 * s.y / Screen::height() - 1;
    float scale = orthographic ? 1 : s.z;
    return CameraToWorld().MultiplyPoint3x4({nx * h.x * scale, ny * h.y * scale, s.z});
}

void Camera::Reflect(Reflector& r) {
    r("fieldOfView", fieldOfView);
    r("nearClipPlane", nearClipPlane);
    r("farClipPlane", farClipPlane);
    r("orthographic", orthographic);
    r("orthographicSize", orthographicSize);
    r("depth", depth);
    r("backgroundColor", backgroundColor);
    r("clearDepthOnly", clearDepthOnly);
}

}  // namespace engine
