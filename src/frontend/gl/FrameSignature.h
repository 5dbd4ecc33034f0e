// A fingerprint of everything a frame would draw: the cameras, every renderer's shape, place and
// material, and every item of the UI's draw lists. Two frames with the same fingerprint look the
// same, so the window skips drawing when nothing changed (an idle menu then costs next to no
// processor time).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/toolkit/DrawList.h"

namespace frontend::gl {

class FrameSignature {
public:
    // The fingerprint of the active scene's cameras and renderers, the UI's lists and the size.
    static uint64_t Of(const std::vector<toolkit::DrawList>& lists, int width, int height);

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
