/*
 * Grows a mesh by appending vertices and index triples, and measures it. Indices refer to
 * positions in the vertex list, so Append shifts the other mesh's indices by the number of
 * vertices already there.
 */
#include "frontend/gl/MeshData.h"

#include <algorithm>
#include <limits>

namespace frontend::gl {

uint32_t MeshData::Add(engine::Vector3 position, engine::Vector3 normal, engine::Vector2 uv) {
    vertices.push_back({position, normal, uv});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void MeshData::Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

void MeshData::QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshData::Append(const MeshData& other) {
    // Taken before the insert: with 4 vertices present, the other mesh's index 0 becomes 4.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

engine::Vector3 MeshData::BoundsMin() const {
    constexpr float big = std::numeric_limits<float>::max();
    engine::Vector3 m{big, big, big};
    for (const Vertex& v : vertices)
        m = {std::min(m.x, v.position.x), std::min(m.y, v.position.y), std::min(m.z, v.position.z)};
    // An empty mesh yields the zero vector instead of the huge starting value.
    return vertices.empty() ? engine::Vector3{} : m;
}

engine::Vector3 MeshData::BoundsMax() const {
    constexpr float big = std::numeric_limits<float>::max();
    engine::Vector3 m{-big, -big, -big};
    for (const Vertex& v : vertices)
        m = {std::max(m.x, v.position.x), std::max(m.y, v.position.y), std::max(m.z, v.position.z)};
    return vertices.empty() ? engine::Vector3{} : m;
}

}  // namespace frontend::gl
