// The shapes that engine::Renderer names, built in code, in local units:
//
//   Plane     1 x 1 in the x-z plane, facing +y; a picture's top edge lies at +z and its left
//             edge at -x, so it reads upright to a camera on the -z side looking along +z
//   Quad      1 x 1 in the x-y plane, facing -z, the picture upright
//   Cube      1 x 1 x 1, centred
//   Sphere    diameter 1, centred
//   Cylinder  diameter 1, height 1 along y, centred
//   Disc      a flat disc of diameter 1 in the x-z plane, facing +y
//   Ring      a flat ring in the x-z plane, outer diameter 1, inner diameter 0.7, facing +y
//   Pawn      a hooded figure standing on y = 0, height 1, base diameter 0.5
//   Building  a house with a gabled roof and a chimney inside the unit box, standing on y = 0
//   Column    a round column with a base and a top, height 1, diameter 0.4, standing on y = 0
//   Beam      an open tube of light, diameter 1, height 1, standing on y = 0; v is the light's
//             strength, half at the foot, full just above it and none at the top (the "Light"
//             shader uses it)
//   Glow      a flat band in the x-z plane from diameter 0.36 to 1, facing +y; v is the
//             strength, none at both edges and full at diameter 0.52
//   Landmark.KIND  the landmark models of LandmarkMeshes, in scene units, standing on y = 0
//
// Flat shapes (Plane, Quad, Disc, Ring, Glow) have one side; the renderer lifts Disc, Ring and
// Glow over a surface they lie on (see IsDecal).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "frontend/gl/MeshData.h"

namespace frontend::gl {

class MeshBuilder {
public:
    // The mesh of that name (exactly as listed above), or none for an unknown name.
    static std::optional<MeshData> ByName(std::string_view name);
    // Every name that ByName knows.
    static const std::vector<std::string_view>& Names();
    // True for the flat shapes that lie on other surfaces (Disc, Ring, Glow): they are drawn with a
    // depth offset so that they never flicker against what they lie on.
    static bool IsDecal(std::string_view name);
    // True for the shapes that stand on the ground and cast a blob shadow by default.
    static bool StandsOnGround(std::string_view name);

    static MeshData Plane();
    static MeshData Quad();
    static MeshData Cube();
    static MeshData Sphere(int segments = 32, int rings = 16);
    static MeshData Cylinder(int segments = 32);
    static MeshData Disc(int segments = 48);
    static MeshData Ring(int segments = 48);
    static MeshData Pawn(int segments = 32);
    static MeshData Building();
    static MeshData Column(int segments = 32);
    static MeshData Beam(int segments = 32);
    static MeshData Glow(int segments = 48);

    // A point of a profile that Lathe turns about the y axis: distance from the axis and height.
    struct ProfilePoint {
        float radius;
        float height;
    };
    // The surface swept by turning `profile` (bottom to top) about the y axis. Where the profile
    // bends by less than `smoothDegrees` its normals are shared, so curves shade smoothly and
    // edges stay crisp.
    static MeshData Lathe(const std::vector<ProfilePoint>& profile, int segments, float smoothDegrees = 35);
    // An axis-aligned box between two corners.
    static MeshData Box(engine::Vector3 min, engine::Vector3 max);
};

}  // namespace frontend::gl
