// The built-in shapes: well formed, wound outward, and of the sizes that engine::Renderer
// promises scene authors.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "frontend/gl/LandmarkMeshes.h"
#include "frontend/gl/MeshBuilder.h"
#include "platform/engine/Renderer.h"

using frontend::gl::LandmarkMeshes;
using frontend::gl::MeshBuilder;
using frontend::gl::MeshData;
using engine::Vector3;

namespace {

TEST(MeshBuilderTest, EveryShapeTheRendererNamesIsBuilt) {
    // The names come from the renderer and the meshes from the builder, so a name added to the
    // first without a shape in the second fails here.
    for (std::string_view name : engine::Renderer::MeshNames()) {
        auto mesh = MeshBuilder::ByName(name);
        ASSERT_TRUE(mesh.has_value()) << name;
        EXPECT_FALSE(mesh->indices.empty()) << name;
    }
    EXPECT_FALSE(MeshBuilder::ByName("Teapot").has_value());
    EXPECT_FALSE(MeshBuilder::ByName("plane").has_value());  // names are exact
}

class ShapeTest : public ::testing::TestWithParam<std::string_view> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so a member initialiser may
    // read it. An unknown name gives an empty mesh, which the loops over vertices and triangles
    // would pass without checking anything.
    MeshData mesh = MeshBuilder::ByName(GetParam()).value_or(MeshData{});
};

TEST_P(ShapeTest, TrianglesIndexExistingVerticesAndNormalsAreUnitLength) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // This has to stop the test: the checks on triangles look up vertices through these indices
    // without a bounds check.
    for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
    for (const auto& v : mesh.vertices) EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
    for (const auto& v : mesh.vertices) {
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
    }
}

TEST_P(ShapeTest, EveryTriangleWindsTowardsItsNormals) {
    int wrong = 0, degenerate = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                   &c = mesh.vertices[mesh.indices[t + 2]];
        // The cross product of two edges points to the side the winding faces. Corners (0,0,0),
        // (0,0,1), (1,0,0) give (0,1,0), so that order faces up.
        Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        // The length is twice the triangle's area. A triangle without area has no direction to
        // compare, so it is counted apart rather than as wrongly wound.
        if (face.magnitude() < 1e-9f) {
            ++degenerate;
            continue;
        }
        // The sum of the corner normals stands for the intended direction; only its sign against
        // the face matters, so smooth shading with differing normals passes too.
        Vector3 n = a.normal + b.normal + c.normal;
        if (Vector3::Dot(face, n) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(degenerate, 0);
}

// A shape's name as a test's name ("Landmark.Quay" as Landmark_Quay).
std::string TestName(std::string_view name) {
    // GoogleTest accepts only letters, digits and underscores in the name of a parameterised test.
    std::string out(name);
    for (char& c : out)
        if (c == '.') c = '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(MeshBuilder::Names()),
                         [](const auto& info) { return TestName(info.param); });

// The solids that stand round their y axis.
class SolidTest : public ShapeTest {};

// The stored normals are not used here, so a shape whose winding and normals are both turned
// inward, which agree with each other, is still caught.
TEST_P(SolidTest, FacesPointAwayFromTheAxisAndTheMiddleHeight) {
    Vector3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    // The middle comes from the bounds because the solids differ in origin: the cube spans -0.5 to
    // 0.5, while the pawn and the column stand on 0 and have their middle at 0.5.
    float midY = (lo.y + hi.y) / 2;
    // Side faces point away from the y axis; the top and bottom away from the middle height.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                   &c = mesh.vertices[mesh.indices[t + 2]];
        Vector3 centre = (a.position + b.position + c.position) / 3;
        Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position).normalized();
        Vector3 radial{centre.x, 0, centre.z};
        // Below 0.5 the face's normal is within 30 degrees of horizontal, which makes it a side.
        // Steeper faces are judged only near the axis, where the height alone tells top from
        // bottom; others match neither branch.
        if (std::fabs(face.y) < 0.5f) {
            EXPECT_GT(Vector3::Dot(face, radial), 0) << "side triangle at " << centre.x << "," << centre.y << "," << centre.z;
        } else if (radial.magnitude() < 0.05f) {
            EXPECT_GT(face.y * (centre.y - midY), 0) << "cap triangle at height " << centre.y;
        }
    }
}

// A shape listed here must have no side face that looks towards the axis, such as the inner wall
// of a hollow.
INSTANTIATE_TEST_SUITE_P(Solids, SolidTest,
                         ::testing::Values("Cube", "Sphere", "Cylinder", "Pawn", "Column"),
                         [](const auto& info) { return std::string(info.param); });

struct Size {
    std::string_view name;
    Vector3 min, max;
};

class ShapeSizeTest : public ::testing::TestWithParam<Size> {};

TEST_P(ShapeSizeTest, TheShapeFillsTheBoxTheRendererDocuments) {
    // An unknown name makes value() throw, which GoogleTest reports as a failure of this case.
    MeshData m = MeshBuilder::ByName(GetParam().name).value();
    Vector3 lo = m.BoundsMin(), hi = m.BoundsMax();
    // The tolerance leaves room for round shapes built from flat segments, whose vertices may fall
    // just short of the full radius: 0.49 passes for 0.5, 0.48 does not.
    const float e = 0.011f;
    EXPECT_NEAR(lo.x, GetParam().min.x, e);
    EXPECT_NEAR(lo.y, GetParam().min.y, e);
    EXPECT_NEAR(lo.z, GetParam().min.z, e);
    EXPECT_NEAR(hi.x, GetParam().max.x, e);
    EXPECT_NEAR(hi.y, GetParam().max.y, e);
    EXPECT_NEAR(hi.z, GetParam().max.z, e);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeSizeTest,
    ::testing::Values(Size{"Plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}}, Size{"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
                      Size{"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      Size{"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      Size{"Cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      Size{"Disc", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}}, Size{"Ring", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                      Size{"Pawn", {-0.25f, 0, -0.25f}, {0.25f, 1, 0.25f}},
                      Size{"Building", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
                      Size{"Column", {-0.2f, 0, -0.2f}, {0.2f, 1, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilderTest, TheRingLeavesItsInnerSeventyPercentOpen) {
    MeshData ring = MeshBuilder::Ring();
    // Starts beyond the outer radius of 0.5, so the first vertex replaces it. The nearest vertices
    // lie at 0.35, and doubled that is 0.7 of the ring's outer width of 1.
    float inner = 1;
    for (const auto& v : ring.vertices) inner = std::min(inner, std::hypot(v.position.x, v.position.z));
    EXPECT_NEAR(inner * 2, 0.7f, 1e-3f);
}

TEST(MeshBuilderTest, FlatShapesFaceUpAndTheQuadFacesTheCamera) {
    for (auto name : {"Plane", "Disc", "Ring"}) {
        MeshData m = MeshBuilder::ByName(name).value();
        // The parentheses keep the preprocessor from splitting the braced value at its commas into
        // extra macro arguments.
        for (const auto& v : m.vertices) EXPECT_EQ(v.normal, (Vector3{0, 1, 0})) << name;
    }
    for (const auto& v : MeshBuilder::Quad().vertices) EXPECT_EQ(v.normal, (Vector3{0, 0, -1}));
}

// The landmark models: each stays inside the cylinder its place on the board was chosen for,
// stands on the board, keeps to a modest size, and is painted only with whole swatches of the
// palette, at least three of them.
class LandmarkModelTest : public ::testing::TestWithParam<std::string_view> {
protected:
    MeshData mesh = LandmarkMeshes::ByName(GetParam()).value_or(MeshData{});
    LandmarkMeshes::Envelope envelope = LandmarkMeshes::EnvelopeOf(GetParam()).value_or(LandmarkMeshes::Envelope{});
};

TEST_P(LandmarkModelTest, StandsOnTheBoardInsideItsEnvelope) {
    // Turns the empty fallback mesh of an unknown name into a failure before its bounds are used.
    ASSERT_FALSE(mesh.vertices.empty());
    float reach = 0;
    for (const auto& v : mesh.vertices) reach = std::max(reach, std::hypot(v.position.x, v.position.z));
    // LandmarkPlacesTest keeps models apart by this radius, so a vertex outside it could reach
    // into a neighbour while that test still passes. The limit is a circle round the y axis, not a
    // box.
    EXPECT_LE(reach, envelope.radius);
    EXPECT_LE(mesh.BoundsMax().y, envelope.height + 1e-4f);
    EXPECT_NEAR(mesh.BoundsMin().y, 0, 1e-4f);
    // Tall enough to be seen, and wider than a location disc's radius.
    EXPECT_GE(mesh.BoundsMax().y, 0.6f * envelope.height);
    EXPECT_GE(reach, 0.75f * envelope.radius);
}

TEST_P(LandmarkModelTest, KeepsItsTrianglesFewAndItsColoursToThePalette) {
    size_t triangles = mesh.indices.size() / 3;
    EXPECT_GE(triangles, 100u);
    EXPECT_LE(triangles, 2000u);
    std::set<int> paints;
    for (const auto& v : mesh.vertices) {
        // Undoes u = (k + 0.5) / count, the centre of swatch k. With 8 swatches, for example, u =
        // 0.3125 gives 2, while the border at u = 0.25 gives 1.5 and fails. Staying on centres
        // keeps texture filtering from mixing in the neighbouring colour.
        float swatch = v.uv.x * LandmarkMeshes::kPaintCount - 0.5f;
        EXPECT_NEAR(swatch, std::round(swatch), 1e-4f);
        EXPECT_NEAR(v.uv.y, 0.5f, 1e-6f);
        paints.insert(static_cast<int>(std::lround(swatch)));
    }
    EXPECT_GE(paints.size(), 3u);
    // Flat shading: the three corners of a triangle share its normal.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.indices[t]];
        // Because the normals must match exactly, faces that point in different directions cannot
        // share a vertex.
        ASSERT_EQ(a.normal, mesh.vertices[mesh.indices[t + 1]].normal);
        ASSERT_EQ(a.normal, mesh.vertices[mesh.indices[t + 2]].normal);
    }
}

INSTANTIATE_TEST_SUITE_P(Landmarks, LandmarkModelTest, ::testing::ValuesIn(LandmarkMeshes::Names()),
                         [](const auto& info) { return TestName(info.param); });

TEST(LandmarkMeshesTest, EveryModelIsItsOwnShape) {
    // No two models are the same mesh under another name.
    std::set<std::pair<size_t, float>> seen;
    for (std::string_view name : LandmarkMeshes::Names()) {
        MeshData m = LandmarkMeshes::ByName(name).value();
        // Index count and top height serve as the fingerprint; insert reports false when the pair
        // is already there. Two different models that agree in both would fail as well.
        EXPECT_TRUE(seen.insert({m.indices.size(), m.BoundsMax().y}).second) << name;
    }
    // LandmarkPlacesTest expects the same number of landmarks on the board, so the two counts
    // change together when each has its own model.
    EXPECT_EQ(LandmarkMeshes::Names().size(), 16u);
    EXPECT_FALSE(LandmarkMeshes::ByName("Landmark.Teapot").has_value());
    EXPECT_FALSE(LandmarkMeshes::EnvelopeOf("Cube").has_value());
}

}  // namespace
