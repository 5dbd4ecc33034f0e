#include "platform/tracking/CameraView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tracking {

CameraViewLayout LayoutCameraView(int screenWidth, int screenHeight, const CameraIntrinsics& k) {
    CameraViewLayout l;
    if (k.width <= 0 || k.height <= 0 || screenWidth <= 0 || screenHeight <= 0 || k.fy <= 0) return l;
    l.scale = std::max(static_cast<double>(screenWidth) / k.width, static_cast<double>(screenHeight) / k.height);
    l.left = screenWidth / 2.0 - k.cx * l.scale;
    l.top = screenHeight / 2.0 - k.cy * l.scale;
    l.verticalFovDegrees =
        static_cast<float>(2 * std::atan((screenHeight / 2.0) / (k.fy * l.scale)) * 180 / std::numbers::pi);
    return l;
}

void PlaceCameraAtPose(engine::Camera& camera, const engine::Transform& target, engine::Vector2 size,
                       const BoardPose& pose, double widthMm, double heightMm) {
    if (!(widthMm > 0 && heightMm > 0)) return;
    const auto& r = pose.rotation;
    const auto& t = pose.translation;
    // The camera's centre and axes in the board's frame (x right, y down the picture, z into
    // the table): the rows of the rotation.
    double c[3];
    for (int i = 0; i < 3; ++i) c[i] = -(r[0 + i] * t[0] + r[3 + i] * t[1] + r[6 + i] * t[2]);
    engine::Vector3 scale = target.lossyScale();
    double ux = size.x * std::abs(scale.x) / widthMm, uz = size.y * std::abs(scale.z) / heightMm, uy = (ux + uz) / 2;
    // Board frame to the target's local frame: x stays, the picture's top is +z, up is +y.
    auto local = [](double x, double y, double z) {
        return engine::Vector3{static_cast<float>(x), static_cast<float>(-z), static_cast<float>(-y)};
    };
    engine::Vector3 offset{static_cast<float>(c[0] * ux), static_cast<float>(-c[2] * uy), static_cast<float>(-c[1] * uz)};
    engine::Quaternion q = target.rotation();
    engine::Vector3 forward = q * local(r[6], r[7], r[8]);
    engine::Vector3 up = q * local(-r[3], -r[4], -r[5]);
    engine::Transform& own = camera.transform();
    own.position(target.position() + q * offset);
    own.rotation(engine::Quaternion::LookRotation(forward, up));
}

}  // namespace tracking
