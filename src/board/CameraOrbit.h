// The orbit maths of the main camera over the board, shared by the window's orbit and zoom
// (frontend::WindowOrbit) and the framing of the fugitive's move options (BoardFraming): a camera
// placement as a pose around a pivot on the board's plane, the pivot that a camera looks at, the
// limits of tilt and distance, and the board of the scene.
//
// Header only, so that the window's front end shares it without linking the board's library.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

struct CameraOrbit {
    static constexpr float kMinElevation = 12;   // degrees over the board
    static constexpr float kMaxElevation = 89.5f;
    static constexpr float kMinDistance = 0.2f;   // times the distance at which the board fits
    static constexpr float kMaxDistance = 1.6f;

    // Where the board lies: its centre and the radius of the circle around it.
    struct Board {
        engine::Vector3 centre;
        float radius = 0;
    };
    // A camera placement around a pivot: angles in degrees, distance in world units.
    struct Pose {
        float azimuth = 0;    // about the y axis, 0 looking along +z
        float elevation = 45; // over the board's plane
        float distance = 10;
    };

    // The board of the active scene: the largest enabled plane renderer on an active object,
    // the table under it ("Table" shader) aside.
    static std::optional<Board> FindBoard() {
        std::optional<Board> best;
        float bestArea = 0;
        for (engine::Renderer* r : engine::Scene::Active().FindObjectsOfType<engine::Renderer>()) {
            if (!r->enabled() || r->mesh != "Plane" || r->material().shader == "Table") continue;
            engine::Vector3 s = r->transform().lossyScale();
            float area = std::fabs(s.x * s.z);
            if (area <= bestArea) continue;
            bestArea = area;
            best = Board{r->transform().position(), 0.5f * std::sqrt(s.x * s.x + s.z * s.z)};
        }
        return best;
    }

    // The pose of a camera position around a pivot.
    static Pose PoseOf(engine::Vector3 position, engine::Vector3 pivot) {
        engine::Vector3 d = position - pivot;
        Pose p;
        p.distance = d.magnitude();
        if (p.distance < 1e-6f) return p;
        p.elevation = std::asin(std::clamp(d.y / p.distance, -1.0f, 1.0f)) * engine::kRad2Deg;
        p.azimuth = std::atan2(-d.x, -d.z) * engine::kRad2Deg;
        return p;
    }

    // The camera position of a pose around a pivot.
    static engine::Vector3 PositionOf(const Pose& p, engine::Vector3 pivot) {
        float el = p.elevation * engine::kDeg2Rad, az = p.azimuth * engine::kDeg2Rad;
        // The camera sits behind the pivot as seen along its azimuth, so that azimuth 0 looks along +z.
        engine::Vector3 back{-std::cos(el) * std::sin(az), std::sin(el), -std::cos(el) * std::cos(az)};
        return pivot + back * p.distance;
    }

    // The distance at which a board of `radius` fits a view of vertical field `fovDegrees`.
    static float FitDistance(float radius, float fovDegrees) {
        float half = std::clamp(fovDegrees, 5.0f, 170.0f) * 0.5f * engine::kDeg2Rad;
        return radius / std::sin(half);
    }

    // The pose moved by the given turn, tilt and zoom factor, kept inside the limits for a board
    // of `radius` seen with a vertical field of view of `fovDegrees`.
    static Pose Moved(Pose p, float turn, float tilt, float zoom, float radius, float fovDegrees) {
        float fit = FitDistance(radius, fovDegrees);
        p.azimuth = std::fmod(p.azimuth + turn, 360.0f);
        p.elevation = std::clamp(p.elevation + tilt, kMinElevation, kMaxElevation);
        p.distance = std::clamp(p.distance * (zoom > 0 ? zoom : 1), kMinDistance * fit, kMaxDistance * fit);
        return p;
    }

    // Where a camera at `position` looking along `forward` meets the plane y = `planeY`; none
    // when it looks level or away from the plane.
    static std::optional<engine::Vector3> PivotOf(engine::Vector3 position, engine::Vector3 forward, float planeY) {
        if (std::fabs(forward.y) < 1e-4f) return std::nullopt;
        float t = (planeY - position.y) / forward.y;
        if (t <= 0) return std::nullopt;
        return position + forward * t;
    }

    // The pose part way from `a` to `b` (t in 0..1), the azimuth turned the short way round.
    static Pose Between(const Pose& a, const Pose& b, float t) {
        float turn = std::remainder(b.azimuth - a.azimuth, 360.0f);
        return {a.azimuth + turn * t, engine::Lerp(a.elevation, b.elevation, t), engine::Lerp(a.distance, b.distance, t)};
    }
};
