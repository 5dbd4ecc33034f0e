/*
 * Builds a shape's vertices and indices the first time its name is asked for, uploads them to the
 * GPU and keeps the result under that name, so later calls to Get cost one map lookup. Draw takes
 * what Get or Upload returned, and Clear deletes the stored GL objects, after which the next Get
 * uploads afresh.
 */
#include "frontend/gl/MeshCache.h"

#include <cstddef>

#include "frontend/gl/GlApi.h"
#include "frontend/gl/MeshBuilder.h"

namespace frontend::gl {

const GpuMesh& MeshCache::Get(std::string_view name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return it->second;
    MeshData data = MeshBuilder::ByName(name).value_or(MeshBuilder::Cube());
    // A std::map keeps its elements in place when others are added, so a reference from Get stays
    // valid until Clear.
    return meshes_.emplace(std::string(name), Upload(data)).first->second;
}

GpuMesh MeshCache::Upload(const MeshData& data) {
    GpuMesh m;
    GenVertexArrays(1, &m.vao);
    BindVertexArray(m.vao);
    GenBuffers(1, &m.vbo);
    BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
    // The vertex array remembers this index buffer binding, so it must be bound after the vertex
    // array and before the final unbind.
    GenBuffers(1, &m.ibo);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    BindVertexArray(0);
    m.indexCount = static_cast<int>(data.indices.size());
    return m;
}

void MeshCache::Draw(const GpuMesh& mesh) {
    BindVertexArray(mesh.vao);
    DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void MeshCache::Clear() {
    if (GlApi::loaded())
        for (auto& [name, m] : meshes_) {
            DeleteBuffers(1, &m.vbo);
            DeleteBuffers(1, &m.ibo);
            DeleteVertexArrays(1, &m.vao);
        }
    meshes_.clear();
}

}  // namespace frontend::gl
