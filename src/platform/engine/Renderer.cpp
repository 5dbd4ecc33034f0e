/*
 * Checks a renderer's shape and shader names against two fixed tables and hands its settings to a
 * Reflector under fixed keys. The tables also answer the name queries and fill the lists in
 * Awake's error messages, so a name added to a table is accepted and listed together. An unknown
 * name is logged but left in place.
 */
#include "platform/engine/Renderer.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Renderer);

namespace {
constexpr std::string_view kMeshes[] = {
    "Plane", "Quad", "Cube", "Sphere", "Cylinder", "Disc", "Ring", "Pawn", "Building", "Column", "Beam", "Glow",
    "Landmark.Quay", "Landmark.ClockTower", "Landmark.Locks", "Landmark.Observatory", "Landmark.Market",
    "Landmark.Cemetery", "Landmark.Opera", "Landmark.Prison", "Landmark.Library", "Landmark.Brewery",
    "Landmark.Lighthouse", "Landmark.Docks", "Landmark.Cathedral", "Landmark.Bridge", "Landmark.Glasshouse",
    "Landmark.Fairground"};
constexpr std::string_view kShaders[] = {"Unlit", "Lit", "Transparent", "Light", "Table"};

// Joins names with a comma and a space, with none before the first: the shader table gives "Unlit,
// Lit, Transparent, Light, Table".
std::string Listed(std::span<const std::string_view> names) {
    std::string out;
    for (auto n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}
}  // namespace

std::span<const std::string_view> Renderer::MeshNames() { return kMeshes; }
std::span<const std::string_view> Renderer::ShaderNames() { return kShaders; }
// Compares the whole name, case included: "Landmark.Quay" is known, "Quay" and "cube" are not.
bool Renderer::IsKnownMesh(std::string_view name) { return std::find(std::begin(kMeshes), std::end(kMeshes), name) != std::end(kMeshes); }
bool Renderer::IsKnownShader(std::string_view name) { return std::find(std::begin(kShaders), std::end(kShaders), name) != std::end(kShaders); }

// Leaves out marks and markRadius, so a Reflector does not see them here.
void Renderer::Reflect(Reflector& r) {
    r("mesh", mesh);
    r("color", material_.color);
    r("texture", material_.texture);
    r("shader", material_.shader);
    r("sortingOrder", sortingOrder);
    r("castShadows", castShadows);
}

void Renderer::Awake() {
    if (!IsKnownMesh(mesh))
        Log::Error("Renderer on " + gameObject()->Path() + ": there is no shape \"" + mesh + "\"; use one of " +
                       Listed(kMeshes) + ".",
                   this);
    if (!IsKnownShader(material_.shader))
        Log::Error("Renderer on " + gameObject()->Path() + ": there is no shader \"" + material_.shader +
                       "\"; use one of " + Listed(kShaders) + ".",
                   this);
}

}  // namespace engine
