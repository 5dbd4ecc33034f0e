// The scene file loader: the input is a scene file's text, built into an empty scene and run for
// two frames. The resource folder holds one scene to include and one template, so that includes
// and templates found outside the file are read too.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"

namespace {

void WriteFile(const std::filesystem::path& file, const char* text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("nyxor-fuzz-scenes-" + std::to_string(::getpid()));
    WriteFile(root / "scenes/part.json",
              R"({ "objects": [ { "name": "Board", "children": [ { "name": "Tile", "components": [ { "type": "BoxCollider" } ] } ] } ] })");
    WriteFile(root / "templates/Piece.json",
              R"({ "name": "Piece", "components": [ { "type": "Renderer", "mesh": "Disc" } ], "children": [ { "name": "Top" } ] })");
    engine::Resources::SetRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto built = engine::SceneLoader::Build(fuzz::Text(data, size), "fuzz.json");
    fuzz::Check(built.ok() || !built.error().empty(), "a failed load says why");
    engine::FrameLoop::Step(1.0f / 60);
    engine::FrameLoop::Step(1.0f / 60);
    engine::FrameLoop::Reset();
    return 0;
}
