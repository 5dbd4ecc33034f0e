// Draws one of the front end's built-in shapes on its object, with a material. The engine
// never draws: the front end walks the scene for enabled renderers on active objects.
//
// Shapes (`mesh`), each of unit size around the object's origin before its transform scales it:
//   "Plane"     a 1 x 1 square in the x-z plane, facing +y (the board lies on one);
//   "Quad"      a 1 x 1 square in the x-y plane, facing -z (towards a camera in front of it);
//   "Cube"      a 1 x 1 x 1 box;
//   "Sphere"    diameter 1;
//   "Cylinder"  diameter 1, height 1 along y;
//   "Disc"      a flat disc of diameter 1 in the x-z plane, facing +y;
//   "Ring"      a flat ring in the x-z plane, outer diameter 1, inner diameter 0.7;
//   "Pawn"      a playing figure standing on the x-z plane, height 1 along y, base diameter 0.5;
//   "Building"  a block with a pitched roof, 1 x 1 x 1, standing on the x-z plane;
//   "Column"    a round column with a base and a top, height 1 along y, diameter 0.4;
//   "Beam"      an open tube of light standing on the x-z plane, height 1, diameter 1, strong at
//               the foot and fading out at the top;
//   "Glow"      a soft flat band of light in the x-z plane, from diameter 0.36 to 1.
//   "Landmark.KIND"  the board's landmark models (Quay, ClockTower, Locks, Observatory, Market,
//               Cemetery, Opera, Prison, Library, Brewery, Lighthouse, Docks, Cathedral, Bridge,
//               Glasshouse, Fairground), in scene units, standing on the x-z plane, front to +x,
//               coloured from the palette picture "pictures/Palette".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AlphaTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace engine {

class Renderer : public Component, public AlphaTarget {
    ENGINE_COMPONENT(Renderer)
public:
    // The shape's name, one of MeshNames().
    std::string mesh = "Cube";
    // Lower orders draw first among transparent surfaces.
    int sortingOrder = 0;
    bool castShadows = false;
    // Round marks printed on the picture (the board's location discs, each with its number): their
    // middles in the shape's own x-z units (-0.5..0.5) and their radius in world units. The front
    // end turns each mark's picture about its middle so that it reads upright from the camera, and
    // keeps light ("Light" surfaces in front of it) off every mark (fully within 0.85 of the radius,
    // where a location's number keeps inside its disc). Set by whoever knows the
    // picture; empty for most shapes.
    std::vector<Vector2> marks;
    float markRadius = 0;

    // The surface; changing it changes this renderer only.
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void material(const Material& m) { material_ = m; }

    // The shapes the front end can draw and the shaders it knows.
    static std::span<const std::string_view> MeshNames();
    static std::span<const std::string_view> ShaderNames();
    static bool IsKnownMesh(std::string_view name);
    static bool IsKnownShader(std::string_view name);

    // Animations fade the material's colour.
    void SetAnimatedAlpha(float alpha) override { material_.color.a = alpha; }

    void Reflect(Reflector& r) override;
    // Reports an unknown shape or shader once, naming the object.
    void Awake() override;

private:
    Material material_;
};

}  // namespace engine
