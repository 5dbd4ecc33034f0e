// A camera: where the scene is seen from and how it is projected onto the screen. The camera
// looks down its object's +z axis (left-handed world, y up); the front end draws each enabled
// camera in order of depth with worldToCameraMatrix() and projectionMatrix().
//
// Screen points are in pixels with the origin at the bottom-left and y up, as Input gives them;
// a screen point's z is the distance in front of the camera along its forward axis.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    // Vertical field of view in degrees (perspective only).
    float fieldOfView = 60;
    // Distances of the near and far clip planes in world units.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Parallel projection instead of perspective.
    bool orthographic = false;
    // Half the view's height in world units (orthographic only).
    float orthographicSize = 5;
    // Cameras draw in ascending depth; a later one draws over an earlier one.
    float depth = 0;
    // What the camera clears to before drawing: the deepest night blue.
    Color backgroundColor{0.0431f, 0.0784f, 0.149f, 1};
    // Clears only depth before drawing, keeping what cameras of lower depth drew.
    bool clearDepthOnly = false;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    // Width over height of the screen.
    float aspect() const;
    // World to view space, where the camera looks down -z as OpenGL expects.
    Matrix4x4 worldToCameraMatrix() const;
    // View space to clip space (perspective or orthographic).
    Matrix4x4 projectionMatrix() const;
    // The ray from the near plane through a screen point (z ignored), in world space.
    Ray ScreenPointToRay(Vector3 screenPixels) const;
    // The screen point of a world point; z is its distance in front of the camera (negative
    // behind it, where x and y are mirrored).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at a screen point, z world units in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPixels) const;

    void Reflect(Reflector& r) override;

private:
    // Half extents of the view at one unit in front of the camera (perspective) or of the whole
    // view (orthographic).
    Vector2 HalfExtents() const;
    // Camera space to world space, without scale.
    Matrix4x4 CameraToWorld() const;
};

}  // namespace engine
