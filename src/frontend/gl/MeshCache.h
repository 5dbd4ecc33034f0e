// The GPU copies of the built-in shapes: each is built by MeshBuilder and uploaded on first use.
// An unknown name is drawn as a cube (the engine's Renderer has already reported it).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "frontend/gl/MeshData.h"

namespace frontend::gl {

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    // Leaves the GL objects alone: Clear them while the context is current.
    ~MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded shape of that name.
    const GpuMesh& Get(std::string_view name);
    // Draws a mesh's triangles with the current program.
    static void Draw(const GpuMesh& mesh);
    // Uploads vertices and indices into a new vertex array.
    static GpuMesh Upload(const MeshData& data);
    // Deletes every mesh (needs the GL context).
    void Clear();

private:
    std::map<std::string, GpuMesh, std::less<>> meshes_;
};

}  // namespace frontend::gl
