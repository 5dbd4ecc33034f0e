// A mesh as the CPU builds it: vertices with position, normal and texture coordinates, and
// triangles as index triples. Triangles wind so that Cross(b - a, c - a) points along the
// outward normal.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace frontend::gl {

struct Vertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    engine::Vector2 uv;  // u right, v down from the picture's top edge
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Appends a vertex and returns its index.
    uint32_t Add(engine::Vector3 position, engine::Vector3 normal, engine::Vector2 uv);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles a-b-c and a-c-d.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Appends another mesh's triangles.
    void Append(const MeshData& other);
    // The smallest box around every vertex: min and max corners.
    engine::Vector3 BoundsMin() const;
    engine::Vector3 BoundsMax() const;
};

}  // namespace frontend::gl
