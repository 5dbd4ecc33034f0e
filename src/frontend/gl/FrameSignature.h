// A fingerprint of everything a frame would draw: the cameras, every renderer's shape, place and
// material, and every item of the UI's draw lists. Two frames with the same fingerprint look the
// same, so the window skips drawing when nothing changed (an idle menu then costs next to no
// processor time).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/toolkit/DrawList.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace frontend::gl {

// What the fingerprint of the scene reads, kept from frame to frame: the cameras and renderers
// (listed again only when the scene's tree or an object's or component's on-state changed) and
// the hash of the renderers' places (hashed again only when engine::ViewChanges counted a change).
struct SceneParts {
    std::vector<engine::Ref<engine::Camera>> cameras;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    uint64_t generation = 0, structure = ~uint64_t{0};  // of the scene when listed
    uint64_t places = 0;                                 // the renderers' world matrices
    uint64_t placesChanges = ~uint64_t{0};               // engine::ViewChanges::count() then
};

class FrameSignature {
public:
    // The fingerprint of the active scene's cameras and renderers, the UI's lists and the size.
    static uint64_t Of(const std::vector<toolkit::DrawList>& lists, int width, int height);
    // The same in two parts, which a front end combines with Combine: the scene's, with what it
    // kept from the frame before, and the lists' with the size.
    static uint64_t OfScene(SceneParts& parts);
    static uint64_t OfLists(const std::vector<toolkit::DrawList>& lists, int width, int height);
    static uint64_t Combine(uint64_t scene, uint64_t lists);

    // Adds bytes to a running FNV-1a hash.
    void Add(const void* data, size_t bytes);
    void Add(std::string_view text);
    void Add(float v) { Add(&v, sizeof v); }
    void Add(int v) { Add(&v, sizeof v); }
    void Add(engine::Color c);
    void Add(engine::Rect r);
    void Add(const engine::Matrix4x4& m) { Add(m.m, sizeof m.m); }
    void Add(const toolkit::DrawItem& item);
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace frontend::gl
