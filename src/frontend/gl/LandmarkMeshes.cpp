// Index: the kit of flat-shaded solids; the sixteen models, one function each; the table.
#include "frontend/gl/LandmarkMeshes.h"

#include <cmath>
#include <utility>

namespace frontend::gl {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Paint = LandmarkMeshes::Paint;

namespace {

// ---------------------------------------------------------------- the kit

// Builds one model from solids. Every face gets its own vertices with the face's normal (flat
// shading) and the texture coordinate of its paint. Solids are given as unit shapes under a
// transform without mirroring, so their windings stay outward.
class Kit {
public:
    MeshData Take() { return std::move(mesh_); }

    void Triangle(Paint p, Vector3 a, Vector3 b, Vector3 c) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (n.sqrMagnitude() < 1e-12f) return;  // a point of a lathe on its axis
        n = n.normalized();
        Vector2 uv = LandmarkMeshes::UvOf(p);
        mesh_.Triangle(mesh_.Add(a, n, uv), mesh_.Add(b, n, uv), mesh_.Add(c, n, uv));
    }
    void Quad(Paint p, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        Triangle(p, a, b, c);
        Triangle(p, a, c, d);
    }

    // The unit cube (-0.5..0.5) under `m`.
    void Cube(Paint p, const Matrix4x4& m) {
        // Each face: its outward axis and two tangents with Cross(t1, t2) along it.
        static const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                            {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
        for (const auto& f : faces) {
            Vector3 c = f[0] * 0.5f, t1 = f[1] * 0.5f, t2 = f[2] * 0.5f;
            Quad(p, m.MultiplyPoint3x4(c - t1 - t2), m.MultiplyPoint3x4(c + t1 - t2), m.MultiplyPoint3x4(c + t1 + t2),
                 m.MultiplyPoint3x4(c - t1 + t2));
        }
    }
    // An axis-aligned box from its foot's centre, turned by `yaw` degrees about y.
    void Box(Paint p, Vector3 foot, Vector3 size, float yaw = 0) {
        Cube(p, Matrix4x4::TRS(foot + Vector3{0, size.y / 2, 0}, Quaternion::Euler(0, yaw, 0), size));
    }
    // A square beam of `thickness` from a to b.
    void Beam(Paint p, Vector3 a, Vector3 b, float thickness) {
        Vector3 d = b - a;
        Cube(p, Matrix4x4::TRS((a + b) * 0.5f, Quaternion::LookRotation(d), {thickness, thickness, d.magnitude()}));
    }

    // A gable roof: a triangular prism on a `size.x` x `size.z` foot rising `size.y` to a ridge
    // along z (turn it by `yaw` for another ridge).
    void Gable(Paint p, Vector3 foot, Vector3 size, float yaw = 0) {
        Matrix4x4 m = Matrix4x4::TRS(foot, Quaternion::Euler(0, yaw, 0), size);
        auto at = [&](float x, float y, float z) { return m.MultiplyPoint3x4({x, y, z}); };
        Vector3 a0 = at(-0.5f, 0, -0.5f), b0 = at(0.5f, 0, -0.5f), c0 = at(0, 1, -0.5f);
        Vector3 a1 = at(-0.5f, 0, 0.5f), b1 = at(0.5f, 0, 0.5f), c1 = at(0, 1, 0.5f);
        Triangle(p, a1, b1, c1);
        Triangle(p, a0, c0, b0);
        Quad(p, a0, b0, b1, a1);
        Quad(p, b0, c0, c1, b1);
        Quad(p, c0, a0, a1, c1);
    }
    // A four-sided pyramid on a `size.x` x `size.z` foot, `size.y` high.
    void Pyramid(Paint p, Vector3 foot, Vector3 size, float yaw = 0) {
        Matrix4x4 m = Matrix4x4::TRS(foot, Quaternion::Euler(0, yaw, 0), size);
        Vector3 c[4] = {m.MultiplyPoint3x4({-0.5f, 0, -0.5f}), m.MultiplyPoint3x4({0.5f, 0, -0.5f}),
                        m.MultiplyPoint3x4({0.5f, 0, 0.5f}), m.MultiplyPoint3x4({-0.5f, 0, 0.5f})};
        Vector3 top = m.MultiplyPoint3x4({0, 1, 0});
        for (int i = 0; i < 4; ++i) Triangle(p, c[i], top, c[(i + 1) % 4]);
        Quad(p, c[0], c[1], c[2], c[3]);
    }

    // A convex outline in the x-y plane (counter-clockwise seen from +z) pulled from z0 to z1,
    // then placed by `m`.
    void Extrude(Paint p, const std::vector<Vector2>& outline, float z0, float z1, const Matrix4x4& m) {
        auto at = [&](Vector2 v, float z) { return m.MultiplyPoint3x4({v.x, v.y, z}); };
        size_t n = outline.size();
        for (size_t i = 1; i + 1 < n; ++i) {
            Triangle(p, at(outline[0], z1), at(outline[i], z1), at(outline[i + 1], z1));
            Triangle(p, at(outline[0], z0), at(outline[i + 1], z0), at(outline[i], z0));
        }
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = outline[i], b = outline[(i + 1) % n];
            Quad(p, at(a, z0), at(b, z0), at(b, z1), at(a, z1));
        }
    }

    // A profile (radius, height; bottom to top) turned about the y axis in `segments` flat
    // facets, then placed by `m`.
    void Lathe(Paint p, const std::vector<Vector2>& profile, int segments, const Matrix4x4& m, float startDegrees = 0) {
        for (size_t i = 0; i + 1 < profile.size(); ++i) {
            Vector2 lo = profile[i], hi = profile[i + 1];
            for (int j = 0; j < segments; ++j) {
                float a0 = (startDegrees + 360.0f * j / segments) * engine::kDeg2Rad;
                float a1 = (startDegrees + 360.0f * (j + 1) / segments) * engine::kDeg2Rad;
                auto at = [&](Vector2 v, float a) {
                    return m.MultiplyPoint3x4({v.x * std::cos(a), v.y, v.x * std::sin(a)});
                };
                Vector3 p0 = at(lo, a0), p1 = at(lo, a1), q0 = at(hi, a0), q1 = at(hi, a1);
                Triangle(p, p0, q0, p1);
                Triangle(p, q0, q1, p1);
            }
        }
    }
    // A lathe standing upright on `foot`.
    void Lathe(Paint p, const std::vector<Vector2>& profile, int segments, Vector3 foot, float startDegrees = 0) {
        Lathe(p, profile, segments, Matrix4x4::TRS(foot, Quaternion::identity(), Vector3::one()), startDegrees);
    }
    // A closed cylinder of `radius` from `foot` up by `height`.
    void Cylinder(Paint p, Vector3 foot, float radius, float height, int segments) {
        Lathe(p, {{0, 0}, {radius, 0}, {radius, height}, {0, height}}, segments, foot);
    }
    // A flat round plate of `radius` and `thickness` facing along +x (a clock's dial, a window).
    void PlateX(Paint p, Vector3 centre, float radius, float thickness, int segments) {
        Matrix4x4 m = Matrix4x4::TRS(centre, Quaternion::Euler(0, 0, -90), Vector3::one());
        Lathe(p, {{0, -thickness / 2}, {radius, -thickness / 2}, {radius, thickness / 2}, {0, thickness / 2}}, segments,
              m);
    }

private:
    MeshData mesh_;
};

// Hemisphere-like dome profile: `rings` facets from the rim up to the top.
std::vector<Vector2> DomeProfile(float radius, float height, int rings) {
    std::vector<Vector2> p{{0, 0}};
    for (int i = 0; i <= rings; ++i) {
        float a = 0.5f * engine::kPi * i / rings;
        p.push_back({radius * std::cos(a), height * std::sin(a)});
    }
    return p;
}

// Lit windows in a row on a wall facing +x: `count` panes between z0 and z1.
void WindowsX(Kit& k, float x, float y, float z0, float z1, int count, float w, float h) {
    for (int i = 0; i < count; ++i) {
        float z = count == 1 ? (z0 + z1) / 2 : z0 + (z1 - z0) * i / (count - 1);
        k.Box(Paint::Lamp, {x, y, z}, {0.04f, h, w});
    }
}

// ---------------------------------------------------------------- the models

// A stone quay with a harbour crane, bollards and crates waiting.
MeshData Quay() {
    Kit k;
    k.Box(Paint::Wall, {0, 0, 0}, {1.8f, 0.3f, 2.2f});
    k.Box(Paint::Water, {0.95f, 0, 0}, {0.1f, 0.12f, 2.2f});
    for (float z : {-0.8f, 0.0f, 0.8f}) k.Cylinder(Paint::Ink, {0.75f, 0.3f, z}, 0.07f, 0.16f, 6);
    k.Box(Paint::Lamp, {0.25f, 0.3f, 0.55f}, {0.4f, 0.35f, 0.4f});
    k.Box(Paint::Red, {0.3f, 0.3f, 0.05f}, {0.35f, 0.3f, 0.35f}, 15);
    k.Box(Paint::Lamp, {0.3f, 0.6f, 0.05f}, {0.3f, 0.25f, 0.3f}, 15);
    // The crane: legs, a mast, the cabin, the jib over the water and its counterweight.
    Vector3 mast{-0.45f, 0.3f, -0.55f};
    for (float dx : {-0.18f, 0.18f})
        for (float dz : {-0.18f, 0.18f}) k.Beam(Paint::Red, mast + Vector3{dx * 2, 0, dz * 2}, mast + Vector3{dx, 0.5f, dz}, 0.08f);
    k.Box(Paint::Red, mast + Vector3{0, 0.5f, 0}, {0.3f, 1.4f, 0.3f});
    k.Box(Paint::Wall, mast + Vector3{0, 1.9f, 0}, {0.5f, 0.32f, 0.45f});
    k.Gable(Paint::Roof, mast + Vector3{0, 2.22f, 0}, {0.56f, 0.16f, 0.5f});
    k.Beam(Paint::Red, mast + Vector3{0, 2.05f, 0}, {0.85f, 2.5f, 0.55f}, 0.12f);
    k.Beam(Paint::Red, mast + Vector3{0, 2.05f, 0}, {-0.95f, 2.35f, -0.95f}, 0.1f);
    k.Box(Paint::Ink, {-0.98f, 2.15f, -0.98f}, {0.22f, 0.22f, 0.22f}, 45);
    k.Beam(Paint::Ink, {0.8f, 2.47f, 0.52f}, {0.8f, 1.1f, 0.52f}, 0.03f);
    k.Box(Paint::Lamp, {0.8f, 0.85f, 0.52f}, {0.28f, 0.25f, 0.28f});
    return k.Take();
}

// A square clock tower: four lamp-lit dials under a pointed roof.
MeshData ClockTower() {
    Kit k;
    k.Box(Paint::Wall, {0, 0, 0}, {1.1f, 0.3f, 1.1f});
    k.Box(Paint::Wall, {0, 0.3f, 0}, {0.8f, 1.9f, 0.8f});
    for (float y : {0.8f, 1.4f}) k.Box(Paint::Ink, {0.41f, y, 0}, {0.04f, 0.34f, 0.16f});
    k.Box(Paint::Ink, {0.41f, 0.3f, 0}, {0.04f, 0.36f, 0.26f});
    k.Box(Paint::Roof, {0, 2.2f, 0}, {0.92f, 0.1f, 0.92f});
    k.Box(Paint::Wall, {0, 2.3f, 0}, {0.86f, 0.5f, 0.86f});
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        Matrix4x4 turn = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, yaw, 0), Vector3::one());
        Vector3 dial = turn.MultiplyPoint3x4({0.45f, 2.55f, 0});
        Matrix4x4 m = Matrix4x4::TRS(dial, Quaternion::Euler(0, yaw, -90), Vector3::one());
        k.Lathe(Paint::Lamp, {{0, -0.02f}, {0.2f, -0.02f}, {0.2f, 0.02f}, {0, 0.02f}}, 10, m);
        Vector3 face = turn.MultiplyPoint3x4({0.48f, 2.55f, 0});
        k.Beam(Paint::Ink, face, face + Vector3{0, 0.15f, 0}, 0.03f);
        k.Beam(Paint::Ink, face, face + turn.MultiplyVector({0, -0.04f, 0.1f}), 0.03f);
    }
    k.Box(Paint::Roof, {0, 2.8f, 0}, {0.94f, 0.06f, 0.94f});
    k.Pyramid(Paint::Roof, {0, 2.86f, 0}, {0.9f, 0.3f, 0.9f});
    k.Beam(Paint::Lamp, {0, 3.1f, 0}, {0, 3.2f, 0}, 0.05f);
    return k.Take();
}

// Canal locks: a channel of water between stone walls, two pairs of gates with their balance
// beams, and the keeper's hut.
MeshData Locks() {
    Kit k;
    for (float z : {-0.6f, 0.6f}) k.Box(Paint::Wall, {0, 0, z}, {2.2f, 0.35f, 0.3f});
    k.Box(Paint::Water, {0, 0, 0}, {2.2f, 0.14f, 0.9f});
    for (float x : {-0.55f, 0.55f}) {
        for (float side : {-1.0f, 1.0f}) {
            k.Box(Paint::Ink, {x + 0.06f, 0, side * 0.23f}, {0.08f, 0.42f, 0.46f}, side * 12);
            k.Beam(Paint::Lamp, {x, 0.42f, side * 0.45f}, {x + (x < 0 ? -0.55f : 0.55f), 0.42f, side * 0.6f}, 0.06f);
        }
    }
    k.Box(Paint::Wall, {-0.2f, 0, 1.05f}, {0.45f, 0.42f, 0.4f});
    k.Pyramid(Paint::Roof, {-0.2f, 0.42f, 1.05f}, {0.55f, 0.35f, 0.5f});
    k.Box(Paint::Lamp, {0.03f, 0.12f, 1.05f}, {0.02f, 0.14f, 0.12f});
    return k.Take();
}

// An observatory: a round drum under a silver dome with its slit open and the telescope out.
MeshData Observatory() {
    Kit k;
    k.Lathe(Paint::Wall, {{0, 0}, {0.98f, 0}, {0.98f, 0.15f}, {0, 0.15f}}, 10, Vector3{0, 0, 0});
    k.Lathe(Paint::Wall, {{0, 0}, {0.75f, 0}, {0.75f, 0.85f}, {0.8f, 0.9f}, {0, 0.9f}}, 12, Vector3{0, 0.15f, 0});
    k.Lathe(Paint::Glass, DomeProfile(0.74f, 0.72f, 4), 12, Vector3{0, 1.05f, 0});
    k.Box(Paint::Ink, {0.48f, 1.2f, 0}, {0.46f, 0.5f, 0.18f});
    k.Beam(Paint::Ink, {0.1f, 1.45f, 0}, {0.75f, 2.35f, 0}, 0.16f);
    k.Beam(Paint::Lamp, {0.7f, 2.28f, 0}, {0.78f, 2.4f, 0}, 0.2f);
    k.Box(Paint::Ink, {0.76f, 0.15f, 0}, {0.04f, 0.45f, 0.26f});
    WindowsX(k, 0.76f, 0.55f, -0.35f, 0.35f, 2, 0.1f, 0.2f);
    return k.Take();
}

// A market: a long hall behind a row of stalls under striped awnings, produce on the counters.
MeshData Market() {
    Kit k;
    k.Box(Paint::Wall, {-0.5f, 0, 0}, {0.8f, 0.7f, 2.1f});
    k.Gable(Paint::Roof, {-0.5f, 0.7f, 0}, {0.9f, 0.45f, 2.2f});
    WindowsX(k, -0.09f, 0.3f, -0.8f, 0.8f, 4, 0.16f, 0.25f);
    for (int i = 0; i < 3; ++i) {
        float z = -0.8f + 0.8f * i;
        k.Box(Paint::Wall, {0.45f, 0, z}, {0.45f, 0.35f, 0.62f});
        for (float dz : {-0.28f, 0.28f}) k.Beam(Paint::Ink, {0.7f, 0, z + dz}, {0.7f, 0.9f, z + dz}, 0.04f);
        // The awning: four stripes sloping down to the front.
        for (int s = 0; s < 4; ++s) {
            float zs = z - 0.3f + 0.15f * s + 0.075f;
            k.Beam(s % 2 ? Paint::Wall : Paint::Red, {0.2f, 1.05f, zs}, {0.78f, 0.85f, zs}, 0.15f);
        }
        Paint goods[3] = {Paint::Green, Paint::Lamp, Paint::Red};
        for (int g = 0; g < 2; ++g) k.Box(goods[(i + g) % 3], {0.5f, 0.35f, z - 0.14f + 0.28f * g}, {0.26f, 0.12f, 0.2f});
    }
    return k.Take();
}

// A cemetery: a low wall with a gate, rows of headstones, a cross and a dark yew.
MeshData Cemetery() {
    Kit k;
    const float h = 0.24f, t = 0.1f, half = 0.95f;
    k.Box(Paint::Wall, {-half, 0, 0}, {t, h, 2 * half});
    for (float z : {-half, half}) k.Box(Paint::Wall, {0, 0, z}, {2 * half, h, t});
    for (float z : {-0.6f, 0.6f}) k.Box(Paint::Wall, {half, 0, z}, {t, h, 0.7f});
    for (float z : {-0.25f, 0.25f}) k.Box(Paint::Ink, {half, 0, z}, {0.14f, 0.45f, 0.14f});
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            Vector3 at{0.45f - 0.5f * row, 0, -0.6f + 0.4f * i + (row ? 0.1f : 0)};
            k.Box(Paint::Glass, at, {0.07f, 0.26f, 0.2f});
            k.Lathe(Paint::Glass, {{0.1f, 0}, {0.1f, 0.02f}, {0, 0.07f}}, 6,
                    Matrix4x4::TRS(at + Vector3{0, 0.26f, 0}, Quaternion::identity(), {0.35f, 1, 1}));
        }
    k.Box(Paint::Glass, {-0.2f, 0, 0.55f}, {0.3f, 0.12f, 0.3f});
    k.Box(Paint::Wall, {-0.2f, 0.12f, 0.55f}, {0.08f, 0.7f, 0.08f});
    k.Box(Paint::Wall, {-0.2f, 0.6f, 0.55f}, {0.08f, 0.08f, 0.36f});
    k.Box(Paint::Ink, {-0.55f, 0, -0.55f}, {0.12f, 0.3f, 0.12f});
    k.Lathe(Paint::Green, {{0, 0}, {0.38f, 0}, {0.3f, 0.6f}, {0.2f, 1.1f}, {0, 1.55f}}, 7, Vector3{-0.55f, 0.3f, -0.55f});
    return k.Take();
}

// An opera house: a portico of columns under a pediment, the hall behind, a green copper dome.
MeshData Opera() {
    Kit k;
    k.Box(Paint::Wall, {0, 0, 0}, {1.4f, 0.12f, 1.9f});
    k.Box(Paint::Wall, {-0.15f, 0.12f, 0}, {1.05f, 0.95f, 1.8f});
    k.Box(Paint::Roof, {-0.15f, 1.07f, 0}, {1.1f, 0.08f, 1.85f});
    WindowsX(k, 0.39f, 0.5f, -0.75f, 0.75f, 5, 0.12f, 0.3f);
    for (int i = 0; i < 6; ++i)
        k.Cylinder(Paint::Wall, {0.6f, 0.12f, -0.7f + 0.28f * i}, 0.06f, 0.78f, 6);
    k.Box(Paint::Wall, {0.52f, 0.9f, 0}, {0.28f, 0.1f, 1.6f});
    k.Gable(Paint::Roof, {0.52f, 1.0f, 0}, {1.6f, 0.3f, 0.3f}, 90);
    k.Box(Paint::Wall, {-0.25f, 1.15f, 0}, {0.7f, 0.4f, 0.9f});
    k.Lathe(Paint::Wall, {{0, 0}, {0.38f, 0}, {0.38f, 0.2f}, {0, 0.2f}}, 10, Vector3{-0.25f, 1.55f, 0});
    k.Lathe(Paint::Green, DomeProfile(0.36f, 0.45f, 3), 10, Vector3{-0.25f, 1.75f, 0});
    k.Beam(Paint::Lamp, {-0.25f, 2.15f, 0}, {-0.25f, 2.38f, 0}, 0.06f);
    return k.Take();
}

// A prison: a high wall with round corner towers and a grim cell block with barred windows.
MeshData Prison() {
    Kit k;
    const float half = 0.92f, h = 0.6f, t = 0.12f;
    for (float x : {-half, half}) k.Box(Paint::Glass, {x, 0, 0}, {t, h, 2 * half});
    for (float z : {-half, half}) k.Box(Paint::Glass, {0, 0, z}, {2 * half, h, t});
    k.Box(Paint::Ink, {half + 0.05f, 0, 0}, {0.04f, 0.42f, 0.3f});
    for (float x : {-half, half})
        for (float z : {-half, half}) {
            k.Cylinder(Paint::Glass, {x, 0, z}, 0.2f, 0.9f, 8);
            k.Lathe(Paint::Roof, {{0, 0}, {0.24f, 0}, {0, 0.3f}}, 8, Vector3{x, 0.9f, z});
        }
    k.Box(Paint::Wall, {-0.15f, 0, 0}, {0.7f, 1.1f, 1.1f});
    k.Gable(Paint::Roof, {-0.15f, 1.1f, 0}, {0.78f, 0.3f, 1.15f});
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) k.Box(Paint::Ink, {0.21f, 0.35f + 0.38f * row, -0.39f + 0.26f * i}, {0.04f, 0.2f, 0.1f});
    return k.Take();
}

// A library: steps, four columns and a pediment before a hall of tall lit windows, and a stack of
// giant books by the door.
MeshData Library() {
    Kit k;
    k.Box(Paint::Wall, {0, 0, -0.15f}, {1.25f, 0.1f, 1.9f});
    k.Box(Paint::Wall, {-0.2f, 0.1f, -0.15f}, {0.85f, 0.85f, 1.7f});
    WindowsX(k, 0.23f, 0.3f, -0.8f, 0.5f, 4, 0.12f, 0.45f);
    k.Gable(Paint::Roof, {-0.2f, 0.95f, -0.15f}, {0.95f, 0.35f, 1.75f}, 0);
    for (int i = 0; i < 4; ++i) k.Cylinder(Paint::Wall, {0.45f, 0.1f, -0.6f + 0.3f * i}, 0.05f, 0.7f, 6);
    k.Box(Paint::Wall, {0.42f, 0.8f, -0.15f}, {0.3f, 0.1f, 1.1f});
    k.Gable(Paint::Wall, {0.42f, 0.9f, -0.15f}, {1.1f, 0.26f, 0.3f}, 90);
    Paint covers[3] = {Paint::Red, Paint::Water, Paint::Lamp};
    for (int i = 0; i < 3; ++i) {
        k.Box(covers[i], {0.35f, 0.1f + 0.14f * i, 0.98f}, {0.42f - 0.05f * i, 0.12f, 0.32f}, 10.0f * i - 8);
        k.Box(Paint::Wall, {0.36f, 0.12f + 0.14f * i, 0.98f}, {0.38f - 0.05f * i, 0.08f, 0.3f}, 10.0f * i - 8);
    }
    return k.Take();
}

// A brewery: a red brick brewhouse with a tall chimney, a copper vat and barrels in the yard.
MeshData Brewery() {
    Kit k;
    k.Box(Paint::Red, {-0.15f, 0, 0}, {0.9f, 0.85f, 1.2f});
    k.Gable(Paint::Roof, {-0.15f, 0.85f, 0}, {1.0f, 0.45f, 1.3f}, 0);
    WindowsX(k, 0.31f, 0.35f, -0.35f, 0.35f, 3, 0.14f, 0.25f);
    k.Box(Paint::Ink, {0.31f, 0, 0}, {0.04f, 0.3f, 0.2f});
    k.Lathe(Paint::Red, {{0, 0}, {0.2f, 0}, {0.15f, 2.8f}, {0, 2.8f}}, 8, Vector3{-0.45f, 0, -0.45f});
    k.Lathe(Paint::Ink, {{0, 0}, {0.18f, 0}, {0.18f, 0.12f}, {0, 0.12f}}, 8, Vector3{-0.45f, 2.75f, -0.45f});
    k.Lathe(Paint::Lamp, {{0, 0}, {0.28f, 0}, {0.3f, 0.3f}, {0.22f, 0.5f}, {0.06f, 0.6f}, {0, 0.6f}}, 10,
            Vector3{-0.3f, 0, 0.8f});
    for (int i = 0; i < 3; ++i)
        k.Lathe(Paint::Lamp, {{0, 0}, {0.12f, 0}, {0.15f, 0.13f}, {0.12f, 0.26f}, {0, 0.26f}}, 8,
                Vector3{0.55f, 0, -0.5f + 0.3f * i});
    k.Lathe(Paint::Lamp, {{0, 0}, {0.12f, 0}, {0.15f, 0.13f}, {0.12f, 0.26f}, {0, 0.26f}}, 8, Vector3{0.55f, 0.26f, -0.35f});
    return k.Take();
}

// A lighthouse on its rock: a tapering tower in red and white bands, the lamp room lit.
MeshData Lighthouse() {
    Kit k;
    k.Lathe(Paint::Glass, {{0, 0}, {0.95f, 0}, {0.8f, 0.18f}, {0.55f, 0.32f}, {0, 0.32f}}, 7, Vector3{0, 0, 0});
    const float bottom = 0.32f, top = 2.6f, rb = 0.42f, rt = 0.28f;
    for (int band = 0; band < 5; ++band) {
        float y0 = bottom + (top - bottom) * band / 5, y1 = bottom + (top - bottom) * (band + 1) / 5;
        float r0 = rb + (rt - rb) * band / 5, r1 = rb + (rt - rb) * (band + 1) / 5;
        k.Lathe(band % 2 ? Paint::Wall : Paint::Red, {{0, 0}, {r0, 0}, {r1, y1 - y0}, {0, y1 - y0}}, 10,
                Vector3{0, y0, 0});
    }
    k.Box(Paint::Ink, {0.33f, 0.32f, 0}, {0.06f, 0.3f, 0.14f});
    k.Lathe(Paint::Ink, {{0, 0}, {0.42f, 0}, {0.42f, 0.06f}, {0, 0.06f}}, 10, Vector3{0, top, 0});
    k.Lathe(Paint::Lamp, {{0, 0}, {0.24f, 0}, {0.24f, 0.36f}, {0, 0.36f}}, 8, Vector3{0, top + 0.06f, 0});
    k.Lathe(Paint::Red, {{0, 0}, {0.32f, 0}, {0, 0.36f}}, 8, Vector3{0, top + 0.42f, 0});
    k.Beam(Paint::Ink, {0, top + 0.74f, 0}, {0, 3.48f, 0}, 0.04f);
    return k.Take();
}

// Docks: a warehouse with its wide doors open on a timber pier piled with crates.
MeshData Docks() {
    Kit k;
    k.Box(Paint::Wall, {-0.45f, 0, -0.1f}, {0.9f, 0.8f, 1.7f});
    k.Gable(Paint::Roof, {-0.45f, 0.8f, -0.1f}, {1.0f, 0.4f, 1.8f}, 0);
    for (float z : {-0.55f, 0.35f}) k.Box(Paint::Ink, {0.01f, 0, z}, {0.04f, 0.55f, 0.45f});
    k.Box(Paint::Ink, {0.55f, 0, 0}, {0.8f, 0.1f, 2.2f});
    for (float z : {-1.0f, 0.0f, 1.0f}) k.Cylinder(Paint::Ink, {0.9f, 0.1f, z}, 0.05f, 0.14f, 6);
    Paint crate[5] = {Paint::Red, Paint::Water, Paint::Lamp, Paint::Green, Paint::Red};
    Vector3 at[5] = {{0.45f, 0.1f, -0.75f}, {0.45f, 0.1f, -0.35f}, {0.45f, 0.42f, -0.55f}, {0.6f, 0.1f, 0.6f},
                     {0.35f, 0.1f, 0.9f}};
    for (int i = 0; i < 5; ++i) k.Box(crate[i], at[i], {0.34f, 0.32f, 0.36f}, i == 3 ? 20.0f : 0.0f);
    k.Beam(Paint::Ink, {0.1f, 0.1f, 1.05f}, {0.1f, 1.2f, 1.05f}, 0.07f);
    k.Beam(Paint::Ink, {0.1f, 1.15f, 1.05f}, {0.7f, 1.15f, 0.8f}, 0.06f);
    k.Beam(Paint::Ink, {0.68f, 1.15f, 0.81f}, {0.68f, 0.72f, 0.81f}, 0.02f);
    return k.Take();
}

// A cathedral: a long nave with a steep roof, two towers with spires and a rose window.
MeshData Cathedral() {
    Kit k;
    k.Box(Paint::Wall, {-0.3f, 0, 0}, {1.3f, 0.85f, 0.8f});
    k.Gable(Paint::Roof, {-0.3f, 0.85f, 0}, {0.9f, 0.5f, 1.35f}, 90);
    for (float z : {-0.55f, 0.55f}) k.Box(Paint::Wall, {-0.45f, 0, z}, {0.7f, 0.5f, 0.3f});
    for (float z : {-0.42f, 0.42f}) {
        k.Box(Paint::Wall, {0.6f, 0, z}, {0.42f, 1.55f, 0.42f});
        k.Box(Paint::Ink, {0.82f, 1.1f, z}, {0.04f, 0.28f, 0.12f});
        k.Pyramid(Paint::Roof, {0.6f, 1.55f, z}, {0.42f, 0.95f, 0.42f}, 0);
        k.Beam(Paint::Lamp, {0.6f, 2.5f, z}, {0.6f, 2.6f, z}, 0.04f);
    }
    k.Box(Paint::Wall, {0.55f, 0, 0}, {0.32f, 1.1f, 0.44f});
    k.Gable(Paint::Wall, {0.55f, 1.1f, 0}, {0.44f, 0.3f, 0.32f}, 90);
    k.PlateX(Paint::Lamp, {0.72f, 0.82f, 0}, 0.16f, 0.03f, 10);
    k.Box(Paint::Ink, {0.72f, 0, 0}, {0.04f, 0.42f, 0.2f});
    return k.Take();
}

// A bridge over the water: a deck on two towers with a cross beam, hung from cables.
MeshData Bridge() {
    Kit k;
    k.Box(Paint::Wall, {0, 0.38f, 0}, {2.7f, 0.12f, 0.6f});
    for (float x : {-1.3f, 1.3f}) k.Box(Paint::Wall, {x, 0, 0}, {0.2f, 0.4f, 0.62f});
    for (float x : {-0.55f, 0.55f}) {
        for (float z : {-0.3f, 0.3f}) {
            k.Box(Paint::Wall, {x, 0, z}, {0.16f, 1.45f, 0.12f});
            k.Beam(Paint::Ink, {x, 1.4f, z}, {x > 0 ? 1.3f : -1.3f, 0.52f, z}, 0.035f);
            k.Beam(Paint::Ink, {x, 1.4f, z}, {0, 0.52f, z}, 0.035f);
        }
        k.Box(Paint::Roof, {x, 1.2f, 0}, {0.14f, 0.12f, 0.72f});
        k.Box(Paint::Glass, {x, 0, 0}, {0.36f, 0.38f, 0.74f});
    }
    for (float z : {-0.29f, 0.29f}) k.Box(Paint::Lamp, {0, 0.5f, z}, {2.7f, 0.05f, 0.03f});
    return k.Take();
}

// A glasshouse: a long vaulted hall of glass on ribs, a glass dome in its middle, plants at its
// doors.
MeshData Glasshouse() {
    Kit k;
    k.Box(Paint::Wall, {0, 0, 0}, {1.6f, 0.12f, 2.1f});
    std::vector<Vector2> vault;
    for (int i = 0; i <= 5; ++i) {
        float a = engine::kPi * (1.0f - static_cast<float>(i) / 5);
        vault.push_back({0.65f * std::cos(a), 0.6f * std::sin(a)});
    }
    Matrix4x4 atFoot = Matrix4x4::TRS({0, 0.12f, 0}, Quaternion::identity(), Vector3::one());
    // The points run from the left foot over the top; the outline wants them the other way round.
    std::vector<Vector2> ccw(vault.rbegin(), vault.rend());
    k.Extrude(Paint::Glass, ccw, -0.95f, 0.95f, atFoot);
    std::vector<Vector2> rib;
    for (int i = 0; i <= 5; ++i) {
        float a = engine::kPi * static_cast<float>(i) / 5;
        rib.push_back({0.7f * std::cos(a), 0.65f * std::sin(a)});
    }
    for (float z : {-0.95f, -0.5f, 0.5f, 0.95f}) k.Extrude(Paint::Wall, rib, z - 0.03f, z + 0.03f, atFoot);
    k.Lathe(Paint::Wall, {{0, 0}, {0.5f, 0}, {0.5f, 0.12f}, {0, 0.12f}}, 10, Vector3{0, 0.7f, 0});
    k.Lathe(Paint::Glass, DomeProfile(0.46f, 0.55f, 3), 10, Vector3{0, 0.82f, 0});
    k.Beam(Paint::Wall, {0, 1.35f, 0}, {0, 1.62f, 0}, 0.05f);
    for (float z : {-1.2f, 1.2f}) {
        k.Lathe(Paint::Green, {{0, 0}, {0.2f, 0}, {0.14f, 0.3f}, {0, 0.5f}}, 6, Vector3{0.35f, 0.0f, z * 0.93f});
        k.Lathe(Paint::Green, {{0, 0}, {0.16f, 0}, {0.1f, 0.22f}, {0, 0.38f}}, 6, Vector3{-0.35f, 0.0f, z * 0.93f});
    }
    return k.Take();
}

// A fairground wheel facing the board's camera: rim, spokes, lit cabins, its A-frame legs.
MeshData Fairground() {
    Kit k;
    k.Box(Paint::Wall, {0, 0, 0}, {0.9f, 0.12f, 1.5f});
    const Vector3 hub{0, 1.45f, 0};
    const float rim = 1.0f;
    const int spokes = 12;
    auto point = [&](int i, float r) {
        float a = 2 * engine::kPi * static_cast<float>(i) / spokes;
        return hub + Vector3{0, r * std::cos(a), r * std::sin(a)};
    };
    for (int i = 0; i < spokes; ++i) {
        k.Beam(Paint::Red, point(i, rim), point(i + 1, rim), 0.07f);
        k.Beam(Paint::Wall, hub, point(i, rim), 0.03f);
        Vector3 at = point(i, rim);
        k.Box(i % 2 ? Paint::Lamp : Paint::Water, at - Vector3{0, 0.2f, 0}, {0.16f, 0.16f, 0.14f});
    }
    k.Lathe(Paint::Lamp, {{0, -0.12f}, {0.1f, -0.12f}, {0.1f, 0.12f}, {0, 0.12f}}, 8,
            Matrix4x4::TRS(hub, Quaternion::Euler(0, 0, -90), Vector3::one()));
    for (float x : {-0.2f, 0.2f})
        for (float z : {-0.55f, 0.55f}) k.Beam(Paint::Ink, {x * 1.6f, 0.12f, z}, hub + Vector3{x, 0, 0}, 0.07f);
    k.Box(Paint::Red, {0.32f, 0.12f, 0.55f}, {0.24f, 0.3f, 0.3f});
    k.Gable(Paint::Lamp, {0.32f, 0.42f, 0.55f}, {0.3f, 0.15f, 0.36f});
    return k.Take();
}

struct Model {
    std::string_view name;
    MeshData (*build)();
    LandmarkMeshes::Envelope envelope;  // scene units; a board unit is 1/40 of one
};

// In the board's landmark order (resources/data/Landmarks.txt).
const Model kModels[] = {
    {"Landmark.Quay", Quay, {1.6f, 2.8f}},
    {"Landmark.ClockTower", ClockTower, {0.85f, 3.2f}},
    {"Landmark.Locks", Locks, {1.6f, 1.2f}},
    {"Landmark.Observatory", Observatory, {1.1f, 2.6f}},
    {"Landmark.Market", Market, {1.6f, 1.5f}},
    {"Landmark.Cemetery", Cemetery, {1.6f, 1.9f}},
    {"Landmark.Opera", Opera, {1.4f, 2.4f}},
    {"Landmark.Prison", Prison, {1.6f, 1.8f}},
    {"Landmark.Library", Library, {1.5f, 1.9f}},
    {"Landmark.Brewery", Brewery, {1.2f, 3.0f}},
    {"Landmark.Lighthouse", Lighthouse, {1.0f, 3.5f}},
    {"Landmark.Docks", Docks, {1.6f, 1.8f}},
    {"Landmark.Cathedral", Cathedral, {1.4f, 2.6f}},
    {"Landmark.Bridge", Bridge, {1.6f, 1.5f}},
    {"Landmark.Glasshouse", Glasshouse, {1.6f, 1.7f}},
    {"Landmark.Fairground", Fairground, {1.4f, 2.6f}},
};

const Model* Find(std::string_view name) {
    for (const Model& m : kModels)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace

std::optional<MeshData> LandmarkMeshes::ByName(std::string_view name) {
    if (const Model* m = Find(name)) return m->build();
    return std::nullopt;
}

const std::vector<std::string_view>& LandmarkMeshes::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Model& m : kModels) out.push_back(m.name);
        return out;
    }();
    return names;
}

std::optional<LandmarkMeshes::Envelope> LandmarkMeshes::EnvelopeOf(std::string_view name) {
    if (const Model* m = Find(name)) return m->envelope;
    return std::nullopt;
}

engine::Vector2 LandmarkMeshes::UvOf(Paint paint) {
    return {(static_cast<float>(paint) + 0.5f) / kPaintCount, 0.5f};
}

engine::Color LandmarkMeshes::ColourOf(Paint paint) {
    static const char* const hex[kPaintCount] = {"#F3EBD8", "#22335A", "#F5B82E", "#2B2620",
                                                 "#D63031", "#A9B4C8", "#16A085", "#2E86DE"};
    engine::Color c;
    engine::Color::FromHex(hex[static_cast<int>(paint)], c);
    return c;
}

}  // namespace frontend::gl
