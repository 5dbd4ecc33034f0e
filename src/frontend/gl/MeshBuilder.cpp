/*
 * Builds the basic meshes in code and hands them out by name, passing names it does not know on to
 * the landmark models. The shapes come from three sources: flat faces with their own normals,
 * profiles of radius and height turned around the y axis, and rings of vertices joined into
 * strips. Lathe does the turning for the sphere, cylinder, pawn and column, so a change there
 * reaches all four. Each call fills a fresh MeshData, and the only state kept is the name list.
 * Faces are wound so that the cross product of their first two edges points the way they face.
 */
#include "frontend/gl/MeshBuilder.h"

#include <cmath>

#include "frontend/gl/LandmarkMeshes.h"

namespace frontend::gl {

using engine::Vector2;
using engine::Vector3;

namespace {

// One flat four-cornered face: centre, outward normal, and the half extents along `up`;
// `right` is derived so that the face winds outward.
void Face(MeshData& m, Vector3 centre, Vector3 normal, Vector3 up, float halfWidth, float halfHeight) {
    // With normal +x and up +y this gives right = -z, and right cross up is +x again, so a, b, c,
    // d run the outward way round. up must be a unit vector at right angles to normal: a parallel
    // one leaves no right, and another length would stretch the face.
    Vector3 right = Vector3::Cross(up, normal).normalized();
    Vector3 u = right * halfWidth, v = up * halfHeight;
    uint32_t a = m.Add(centre - u - v, normal, {0, 1});
    uint32_t b = m.Add(centre + u - v, normal, {1, 1});
    uint32_t c = m.Add(centre + u + v, normal, {1, 0});
    uint32_t d = m.Add(centre - u + v, normal, {0, 0});
    m.QuadFace(a, b, c, d);
}

// A triangle with its own flat normal, wound as given.
void FlatTriangle(MeshData& m, Vector3 a, Vector3 b, Vector3 c) {
    // The normal follows from the corner order, so swapping two corners turns both the winding and
    // the shading around.
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    m.Triangle(m.Add(a, n, {0, 1}), m.Add(b, n, {1, 1}), m.Add(c, n, {0.5f, 0}));
}

// Turns the step from p to q a quarter turn, giving a normal as (radial, vertical). It points
// outward only when the profile climbs the outside from bottom to top: from (0.5, -0.5) to (0.5,
// 0.5) the step is (0, 1) and the normal (1, 0).
Vector2 SegmentNormal(MeshBuilder::ProfilePoint p, MeshBuilder::ProfilePoint q) {
    Vector2 d{q.radius - p.radius, q.height - p.height};
    Vector2 n{d.y, -d.x};
    float len = n.magnitude();
    // Two equal points have no direction; straight up stands in, which avoids a division by zero.
    return len > 0 ? n / len : Vector2{0, 1};
}

}  // namespace

// The names are gathered once, on the first call. A new shape needs an entry here and a branch in
// ByName, as nothing ties the two lists together.
const std::vector<std::string_view>& MeshBuilder::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out = {"Plane", "Quad", "Cube",     "Sphere",   "Cylinder",
                                             "Disc",  "Ring", "Pawn", "Building", "Column",
                                             "Beam",  "Glow"};
        for (std::string_view n : LandmarkMeshes::Names()) out.push_back(n);
        return out;
    }();
    return names;
}

// Its own names are tested first and each shape is built with its default detail. The result is
// empty only when the landmarks do not know the name either.
std::optional<MeshData> MeshBuilder::ByName(std::string_view name) {
    if (name == "Plane") return Plane();
    if (name == "Quad") return Quad();
    if (name == "Cube") return Cube();
    if (name == "Sphere") return Sphere();
    if (name == "Cylinder") return Cylinder();
    if (name == "Disc") return Disc();
    if (name == "Ring") return Ring();
    if (name == "Pawn") return Pawn();
    if (name == "Building") return Building();
    if (name == "Column") return Column();
    if (name == "Beam") return Beam();
    if (name == "Glow") return Glow();
    return LandmarkMeshes::ByName(name);
}

MeshData MeshBuilder::Plane() {
    MeshData m;
    Vector3 up{0, 1, 0};
    uint32_t a = m.Add({-0.5f, 0, -0.5f}, up, {0, 1});
    uint32_t b = m.Add({-0.5f, 0, 0.5f}, up, {0, 0});
    uint32_t c = m.Add({0.5f, 0, 0.5f}, up, {1, 0});
    uint32_t d = m.Add({0.5f, 0, -0.5f}, up, {1, 1});
    // The corners go from -z to +z and then to +x, which makes the face look up.
    m.QuadFace(a, b, c, d);
    return m;
}

MeshData MeshBuilder::Quad() {
    MeshData m;
    Vector3 n{0, 0, -1};
    uint32_t a = m.Add({-0.5f, -0.5f, 0}, n, {0, 1});
    uint32_t b = m.Add({0.5f, -0.5f, 0}, n, {1, 1});
    uint32_t c = m.Add({0.5f, 0.5f, 0}, n, {1, 0});
    uint32_t d = m.Add({-0.5f, 0.5f, 0}, n, {0, 0});
    // The corners were added counter-clockwise in x and y, which would face +z; taking them in
    // reverse makes the face match the -z normal.
    m.QuadFace(a, d, c, b);
    return m;
}

// lo must lie below hi on each axis, or the faces change sides and look inward. The faces share no
// vertices, which keeps the edges hard and gives each side the whole texture.
MeshData MeshBuilder::Box(Vector3 lo, Vector3 hi) {
    MeshData m;
    Vector3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
    Face(m, {hi.x, c.y, c.z}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
    Face(m, {lo.x, c.y, c.z}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
    Face(m, {c.x, c.y, hi.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
    Face(m, {c.x, c.y, lo.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
    // The top and bottom use +z as up, because +y is parallel to their normal. Their right then
    // lies along x, hence the half extents h.x and h.z.
    Face(m, {c.x, hi.y, c.z}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
    Face(m, {c.x, lo.y, c.z}, {0, -1, 0}, {0, 0, 1}, h.x, h.z);
    return m;
}

MeshData MeshBuilder::Cube() { return Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}); }

// Turns the profile around the y axis, one band of quads per pair of neighbouring points.
// Neighbouring bands never share vertices; a soft bend comes from giving both the same averaged
// normal. The profile has to run from bottom to top for the faces to look outward.
MeshData MeshBuilder::Lathe(const std::vector<ProfilePoint>& profile, int segments, float smoothDegrees) {
    MeshData m;
    if (profile.size() < 2 || segments < 3) return m;
    float top = profile.front().height, bottom = profile.front().height;
    for (const auto& p : profile) top = std::max(top, p.height), bottom = std::min(bottom, p.height);
    // A profile at a single height would divide by zero in the texture coordinate, so its span
    // counts as 1.
    float span = top > bottom ? top - bottom : 1;
    float smoothCos = std::cos(smoothDegrees * engine::kDeg2Rad);

    size_t n = profile.size() - 1;
    std::vector<Vector2> normals(n);
    for (size_t i = 0; i < n; ++i) normals[i] = SegmentNormal(profile[i], profile[i + 1]);
    // The normal at one end of segment i: shared with the neighbour when the bend is gentle.
    auto endNormal = [&](size_t i, bool atStart) {
        Vector2 own = normals[i];
        if (atStart ? i == 0 : i + 1 == n) return own;
        Vector2 other = normals[atStart ? i - 1 : i + 1];
        // The dot product of two unit normals is the cosine of the bend, so a smaller value means
        // a sharper one. With a limit of 30 degrees smoothCos is about 0.87, and a 45 degree bend,
        // at 0.71, keeps its hard edge.
        if (own.x * other.x + own.y * other.y < smoothCos) return own;
        Vector2 s = own + other;
        float len = s.magnitude();
        return len > 0 ? s / len : own;
    };

    for (size_t i = 0; i < n; ++i) {
        const ProfilePoint &p = profile[i], &q = profile[i + 1];
        Vector2 np = endNormal(i, true), nq = endNormal(i, false);
        auto base = static_cast<uint32_t>(m.vertices.size());
        // The last step repeats the first position with t = 1 instead of 0; without it the texture
        // would run backwards across the final quad.
        for (int j = 0; j <= segments; ++j) {
            float t = static_cast<float>(j) / segments;
            float angle = t * 2 * engine::kPi;
            float c = std::cos(angle), s = std::sin(angle);
            m.Add({p.radius * c, p.height, p.radius * s}, Vector3{np.x * c, np.y, np.x * s}.normalized(),
                  {t, (top - p.height) / span});
            m.Add({q.radius * c, q.height, q.radius * s}, Vector3{nq.x * c, nq.y, nq.x * s}.normalized(),
                  {t, (top - q.height) / span});
        }
        for (int j = 0; j < segments; ++j) {
            // Vertices alternate between p and q, so a and b lie on p's ring and d and c on q's.
            uint32_t a = base + 2 * j, d = a + 1, b = a + 2, c = a + 3;
            // A segment on the axis has one degenerate triangle of the pair; leave it out.
            if (p.radius > 0) m.Triangle(a, d, b);
            if (q.radius > 0) m.Triangle(d, c, b);
        }
    }
    return m;
}

MeshData MeshBuilder::Sphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = engine::kPi * static_cast<float>(i) / rings;  // 0 at the bottom pole
        profile.push_back({0.5f * std::sin(phi), -0.5f * std::cos(phi)});
    }
    // Neighbouring segments bend by 180 / rings degrees, for example 18 with 10 rings, so a limit
    // of 90 shades the whole ball smoothly.
    return Lathe(profile, segments, 90);
}

MeshData MeshBuilder::Cylinder(int segments) {
    // The profile starts and ends on the axis, which closes both caps.
    return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, segments);
}

MeshData MeshBuilder::Disc(int segments) {
    MeshData m;
    Vector3 up{0, 1, 0};
    uint32_t centre = m.Add({0, 0, 0}, up, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        float angle = 2 * engine::kPi * static_cast<float>(j) / segments;
        float c = std::cos(angle), s = std::sin(angle);
        m.Add({0.5f * c, 0, 0.5f * s}, up, {0.5f + 0.5f * c, 0.5f - 0.5f * s});
    }
    // Growing angles run from +x towards +z, so the later rim vertex comes first to make the
    // triangle face up.
    for (int j = 0; j < segments; ++j) m.Triangle(centre, centre + 2 + j, centre + 1 + j);
    return m;
}

MeshData MeshBuilder::Ring(int segments) {
    MeshData m;
    Vector3 up{0, 1, 0};
    for (int j = 0; j <= segments; ++j) {
        float angle = 2 * engine::kPi * static_cast<float>(j) / segments;
        float c = std::cos(angle), s = std::sin(angle), t = static_cast<float>(j) / segments;
        m.Add({0.35f * c, 0, 0.35f * s}, up, {t, 1});
        m.Add({0.5f * c, 0, 0.5f * s}, up, {t, 0});
    }
    for (int j = 0; j < segments; ++j) {
        // Each step added an inner and then an outer vertex, so step j starts at index 2 * j.
        uint32_t in0 = 2 * j, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
        m.QuadFace(in0, in1, out1, out0);
    }
    return m;
}

MeshData MeshBuilder::Pawn(int segments) {
    // A base, a robe widening to the ground, narrow shoulders and a hood rising to a soft point.
    return Lathe({{0, 0},
                  {0.25f, 0},
                  {0.25f, 0.05f},
                  {0.22f, 0.08f},
                  {0.18f, 0.30f},
                  {0.14f, 0.52f},
                  {0.12f, 0.60f},
                  {0.09f, 0.64f},
                  {0.115f, 0.68f},
                  {0.135f, 0.74f},
                  {0.14f, 0.80f},
                  {0.125f, 0.87f},
                  {0.09f, 0.93f},
                  {0.04f, 0.98f},
                  {0, 1}},
                 segments);
}

MeshData MeshBuilder::Building() {
    // The body, a gabled roof along x with a slight overhang, and a chimney.
    MeshData m = Box({-0.44f, 0, -0.4f}, {0.44f, 0.62f, 0.4f});
    // The eaves sit at the top of the body, and the roof reaches 0.06 past it in x and 0.1 in z.
    float eave = 0.62f, ridge = 1, x0 = -0.5f, x1 = 0.5f, z = 0.5f;
    Vector3 r0{x0, ridge, 0}, r1{x1, ridge, 0};
    Vector3 fl{x0, eave, -z}, fr{x1, eave, -z}, bl{x0, eave, z}, br{x1, eave, z};
    FlatTriangle(m, fl, r0, r1);  // front slope (-z side)
    FlatTriangle(m, fl, r1, fr);
    FlatTriangle(m, bl, br, r1);  // back slope (+z side)
    FlatTriangle(m, bl, r1, r0);
    FlatTriangle(m, fl, bl, r0);  // gable ends
    FlatTriangle(m, fr, r1, br);
    FlatTriangle(m, fl, fr, br);  // the roof's underside over the overhang
    FlatTriangle(m, fl, br, bl);
    // The chimney starts at 0.7, below the slope's 0.92 to 0.83 at that depth, so no gap shows
    // under it.
    m.Append(Box({0.18f, 0.7f, 0.1f}, {0.3f, 0.98f, 0.22f}));
    return m;
}

MeshData MeshBuilder::Column(int segments) {
    return Lathe({{0, 0}, {0.2f, 0}, {0.2f, 0.08f}, {0.15f, 0.1f}, {0.15f, 0.9f}, {0.2f, 0.92f}, {0.2f, 1},
                  {0, 1}},
                 segments);
}

MeshData MeshBuilder::Beam(int segments) {
    // An open tube: the light's strength (v) rises from half at the foot to full just above it,
    // is still half at a third of the height and gone at the top, so the column fades into the air.
    struct Band {
        float height, strength;
    };
    // The strength is stored as v and blends linearly between rows: halfway from 0.35 to 1 it is
    // 0.25.
    const Band bands[] = {{0, 0.5f}, {0.1f, 1}, {0.35f, 0.5f}, {1, 0}};
    constexpr int kBands = 4;
    MeshData m;
    for (int b = 0; b < kBands; ++b)
        for (int j = 0; j <= segments; ++j) {
            float t = static_cast<float>(j) / segments, angle = t * 2 * engine::kPi;
            float c = std::cos(angle), s = std::sin(angle);
            m.Add({0.5f * c, bands[b].height, 0.5f * s}, {c, 0, s}, {t, bands[b].strength});
        }
    const auto row = static_cast<uint32_t>(segments + 1);
    // Four rows of vertices make three strips, hence the stop one row early.
    for (uint32_t b = 0; b + 1 < kBands; ++b)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            uint32_t a = b * row + j, d = a + row;
            m.QuadFace(a, d, d + 1, a + 1);
        }
    return m;
}

MeshData MeshBuilder::Glow(int segments) {
    // Three rings: nothing at the inner edge (0.36 of the diameter), full strength a little
    // further out (0.52), fading to nothing at the rim.
    const float radii[] = {0.18f, 0.26f, 0.5f}, strengths[] = {0, 1, 0};
    MeshData m;
    Vector3 up{0, 1, 0};
    for (int r = 0; r < 3; ++r)
        for (int j = 0; j <= segments; ++j) {
            float t = static_cast<float>(j) / segments, angle = t * 2 * engine::kPi;
            // As in Beam, v carries strength and not position: at radius 0.38, midway between the
            // peak and the rim, it is 0.5.
            m.Add({radii[r] * std::cos(angle), 0, radii[r] * std::sin(angle)}, up, {t, strengths[r]});
        }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < 2; ++r)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            uint32_t in0 = r * row + j, out0 = in0 + row;
            m.QuadFace(in0, in0 + 1, out0 + 1, out0);
        }
    return m;
}

// Plane is just as flat but does not count as a decal here.
bool MeshBuilder::IsDecal(std::string_view name) { return name == "Disc" || name == "Ring" || name == "Glow"; }

// These shapes have their foot at y = 0, unlike Cube, Sphere and Cylinder, which are centred on
// the origin. Having an envelope is what marks a name as a landmark. Beam also starts at y = 0 but
// answers false.
bool MeshBuilder::StandsOnGround(std::string_view name) {
    return name == "Pawn" || name == "Building" || name == "Column" || LandmarkMeshes::EnvelopeOf(name).has_value();
}

}  // namespace frontend::gl
