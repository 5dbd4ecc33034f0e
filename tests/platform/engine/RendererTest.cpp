/*
 * Checks how a Renderer takes its settings, first from the JSON text of a scene and then from
 * direct calls. The scene tests pass the text straight to SceneLoader::Build, find the object in
 * the active scene and read the component back. The captured log is part of the result, since bad
 * values are told there and not through the returned Result.
 */
#include "EngineFixture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"

using namespace engine;

namespace {

class RendererTest : public EngineFixture {};

TEST_F(RendererTest, FieldsComeFromTheSceneFile) {
    Result<> built = SceneLoader::Build(R"({ "objects": [ { "name": "Beacon", "components": [
        { "type": "Renderer", "mesh": "Cylinder", "color": "#8E44AD80", "texture": "pictures/product_logo",
          "shader": "Transparent", "sortingOrder": 3, "castShadows": true } ] } ] })",
                                        "beacon.json");
    ASSERT_TRUE(built.ok()) << built.error();
    auto* r = Scene::Active().Find("Beacon")->GetComponent<Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh, "Cylinder");
    EXPECT_EQ(r->material().color.ToHex(), "#8E44AD80");
    EXPECT_EQ(r->material().texture, "pictures/product_logo");
    EXPECT_EQ(r->material().shader, "Transparent");
    EXPECT_EQ(r->sortingOrder, 3);
    EXPECT_TRUE(r->castShadows);
    // The sum is zero only when neither an error nor a warning was logged, so every field above
    // was recognised as well as stored.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(RendererTest, MaterialsAreSwappedAsAWhole) {
    auto* r = SceneObject::Create("Point")->AddComponent<Renderer>();
    EXPECT_EQ(r->material().shader, "Unlit");
    Material marked{Color{1, 0, 0, 1}, "pictures/mark", "Lit"};
    // This is a copy, so it still holds the first values after the next call replaces the
    // material.
    Material normal = r->material();
    r->material(marked);
    EXPECT_EQ(r->material(), marked);
    r->material(normal);
    EXPECT_EQ(r->material(), normal);
}

TEST_F(RendererTest, UnknownShapeOrShaderIsReportedWithTheObject) {
    Result<> built = SceneLoader::Build(R"({ "objects": [ { "name": "Board", "children": [ { "name": "Tile",
        "components": [ { "type": "Renderer", "mesh": "Teapot", "shader": "Glossy" } ] } ] } ] })",
                                        "board.json");
    ASSERT_TRUE(built.ok());
    // The object is named by its path from the root, parent first. The unknown mesh does not stop
    // the check of the shader, so both are reported.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Board/Tile"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no shape \"Teapot\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no shader \"Glossy\""));
    for (auto name : Renderer::MeshNames()) EXPECT_TRUE(Renderer::IsKnownMesh(name));
}

}  // namespace
