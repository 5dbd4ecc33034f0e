// Orbits, pans and zooms the main camera over the board when the player drags on the open board
// or turns the wheel over it: a drag sideways turns the view about the board, a drag up or down
// tilts it; a drag with the right button (or with two fingers) slides the board under the
// pointer, the point first touched staying under it; the wheel (or a pinch) moves closer or
// further about the point under the pointer (the fingers' midpoint), which stays where it is
// on the screen. The camera keeps looking at a point of the board while it pans. It turns about the
// point of the board it looks at (the board's centre in the whole-board view, the framed part
// when BoardFraming has glided the view to the fugitive's options), never dips below 12 degrees
// over the board nor goes past straight down, and stays between a close look and the distance
// at which the whole board fits the view.
//
// The board is the largest plane drawn in the scene. The orbit starts from wherever the camera
// is, so it never jumps; drags that begin on a control of the UI leave the camera alone. The
// maths is CameraOrbit's (src/board/CameraOrbit.h), which the framing shares.
#pragma once

#include <optional>

#include "board/CameraOrbit.h"
#include "platform/engine/Math.h"

namespace engine {
class Camera;
}

namespace frontend {

class WindowOrbit {
public:
    static constexpr float kMinElevation = CameraOrbit::kMinElevation;  // degrees over the board
    static constexpr float kMaxElevation = CameraOrbit::kMaxElevation;
    static constexpr float kMinDistance = CameraOrbit::kMinDistance;  // times the distance at which the board fits
    static constexpr float kMaxDistance = CameraOrbit::kMaxDistance;
    static constexpr float kZoomPerStep = 0.88f;  // distance factor per wheel step towards the board

    // Where the board lies: its centre and the radius of the circle around it.
    using Board = CameraOrbit::Board;
    // A camera placement around a pivot: angles in degrees, distance in world units.
    using Pose = CameraOrbit::Pose;

    // The board of the active scene: the largest enabled plane renderer on an active object.
    static std::optional<Board> FindBoard() { return CameraOrbit::FindBoard(); }
    // The pose of a camera position around a centre.
    static Pose PoseOf(engine::Vector3 cameraPosition, engine::Vector3 centre) {
        return CameraOrbit::PoseOf(cameraPosition, centre);
    }
    // The camera position of a pose around a centre.
    static engine::Vector3 PositionOf(const Pose& pose, engine::Vector3 centre) {
        return CameraOrbit::PositionOf(pose, centre);
    }
    // The pose moved by the given turn, tilt and zoom factor, kept inside the limits for a board
    // of `radius` seen with a vertical field of view of `fovDegrees`.
    static Pose Moved(Pose pose, float turnDegrees, float tiltDegrees, float zoomFactor, float radius,
                      float fovDegrees) {
        return CameraOrbit::Moved(pose, turnDegrees, tiltDegrees, zoomFactor, radius, fovDegrees);
    }
    // The distance at which a board of `radius` fits the view.
    static float FitDistance(float radius, float fovDegrees) { return CameraOrbit::FitDistance(radius, fovDegrees); }

    // A press at a screen point (pixels, origin bottom-left); a drag may follow when the board is
    // open there and no control of the UI is under it.
    void Press(engine::Vector2 screen);
    // The held pointer moved to a screen point; the camera orbits once the drag has begun.
    void Move(engine::Vector2 screen);
    void Release();
    // The wheel turned by `steps` (positive: towards the board) with the pointer at `screen`.
    void Wheel(float steps, engine::Vector2 screen);
    // A pinch changed the fingers' distance by `fraction` of the screen's diagonal, about the
    // screen point between them.
    void Pinch(float fraction, engine::Vector2 screen);
    // A press of the panning button (the right one) at a screen point; a drag may follow when
    // the board is open there.
    void PanPress(engine::Vector2 screen);
    // The panning button held, moved to a screen point: the board follows it.
    void PanMove(engine::Vector2 screen);
    void PanRelease();
    // Two fingers came down, `spread` screen pixels apart with `centre` between them: a
    // one-finger orbit under way ends, and the two fingers pan and pinch from here on.
    void TwoFingersDown(engine::Vector2 centre, float spread);
    void TwoFingersUp();
    // The fingers moved: the board follows their midpoint, and spreading them zooms in about it.
    void TwoFingersMove(engine::Vector2 centre, float spread);
    // True while a drag turns or pans the camera (the toolkit still sees the pointer).
    bool dragging() const { return orbit_.moving || pan_.moving; }

    // Turns, tilts and zooms the main camera about the point of the board it looks at (the
    // board's centre when it looks past the board); false when no board is open.
    static bool Apply(float turnDegrees, float tiltDegrees, float zoomFactor);
    // Slides the main camera over the board so that the board's point under screen point `from`
    // comes under `to`; the point the camera looks at stays on the board. False when either
    // point is not on the board's plane or no board is open.
    static bool Pan(engine::Vector2 from, engine::Vector2 to);
    // Moves the main camera closer (factor below 1) or further about the board's point under a
    // screen point, which stays there, within the distance limits. Where the pointer is not on
    // the board's plane it zooms about the point the camera looks at. False when no board is open.
    static bool ZoomAt(engine::Vector2 screen, float zoomFactor);

private:
    static bool BoardOpenAt(engine::Vector2 screen);

    // One button's drag over the board: armed by a press on the open board, moving once the
    // pointer has gone far enough from where it came down (a tap stays a tap).
    struct Drag {
        bool armed = false;
        bool moving = false;
        engine::Vector2 start;
        engine::Vector2 last;  // where the drag's last step ended
        void Press(engine::Vector2 screen);
        // True when the pointer at `screen` moves the drag on (armed, and past the start).
        bool Follows(engine::Vector2 screen);
        void Release() { armed = moving = false; }
    };

    Drag orbit_;  // the left button or one finger: turns and tilts
    Drag pan_;    // the right button: slides the board
    bool twoFingers_ = false;
    engine::Vector2 fingersLast_;
    float spreadLast_ = 0;
};

}  // namespace frontend
