/*
 * Reduces the inputs of a frame to one 64-bit number, so that a change in what is drawn shows as a
 * different number. The scene and the UI's draw lists are hashed separately and then combined,
 * which lets a caller keep one half while recomputing the other. The scene half works with a
 * SceneParts that the caller holds between calls: it caches the cameras, the renderers and the
 * hash of the renderers' places.
 */
#include "frontend/gl/FrameSignature.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ViewChanges.h"

namespace frontend::gl {

void FrameSignature::Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Each byte is mixed in before the multiplication, so the order of the Add calls matters; the
    // unsigned product simply wraps.
    for (size_t i = 0; i < bytes; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void FrameSignature::Add(std::string_view text) {
    // The length goes first so that neighbouring texts cannot run together: "ab", "c" differs from
    // "a", "bc".
    Add(static_cast<int>(text.size()));
    Add(text.data(), text.size());
}

void FrameSignature::Add(engine::Color c) {
    Add(c.r), Add(c.g), Add(c.b), Add(c.a);
}

void FrameSignature::Add(engine::Rect r) {
    Add(r.x), Add(r.y), Add(r.width), Add(r.height);
}

void FrameSignature::Add(const toolkit::DrawItem& item) {
    Add(static_cast<int>(item.kind));
    Add(item.color);
    // The flag keeps an item without a clip apart from one whose clip is all zeros.
    Add(item.clip.has_value() ? 1 : 0);
    if (item.clip) Add(*item.clip);
    if (item.kind == toolkit::DrawItem::Kind::Quad) {
        Add(item.rect);
        Add(static_cast<int>(item.source));
        Add(item.picture);
        // Raw memory is hashed here and for the glyphs below, so padding or a pointer added to
        // these types could make equal items differ.
        Add(&item.uv, sizeof item.uv);
        Add(&item.borders, sizeof item.borders);
        Add(&item.uvBorders, sizeof item.uvBorders);
        Add(item.flipX ? 1 : 0);
        return;
    }
    Add(item.fontFile);
    Add(item.pixelSize);
    Add(static_cast<int>(item.effect));
    Add(item.effectDistance.x), Add(item.effectDistance.y);
    Add(item.effectColor);
    for (const toolkit::TextLine& line : item.lines) {
        Add(line.origin.x), Add(line.origin.y);
        for (const toolkit::Glyph& g : line.glyphs) Add(&g, sizeof g);
    }
}

uint64_t FrameSignature::Of(const std::vector<toolkit::DrawList>& lists, int width, int height) {
    // Starting with empty parts means nothing cached is reused, so this costs a full search of the
    // scene.
    SceneParts parts;
    return Combine(OfScene(parts), OfLists(lists, width, height));
}

uint64_t FrameSignature::OfScene(SceneParts& parts) {
    engine::Scene& scene = engine::Scene::Active();
    // The object searches are repeated only when one of the scene's two counters differs from the
    // cached one.
    if (parts.generation != scene.generation() || parts.structure != scene.structure()) {
        parts.cameras.clear();
        parts.renderers.clear();
        for (engine::Camera* c : scene.FindObjectsOfType<engine::Camera>()) parts.cameras.emplace_back(c);
        for (engine::Renderer* r : scene.FindObjectsOfType<engine::Renderer>()) parts.renderers.emplace_back(r);
        parts.generation = scene.generation();
        parts.structure = scene.structure();
        // No ordinary count equals this value, so the places are hashed again for the new list.
        parts.placesChanges = ~uint64_t{0};
    }
    FrameSignature s;
    for (const engine::Ref<engine::Camera>& ref : parts.cameras) {
        engine::Camera* c = ref.get();
        // A reference may have become null since the list was made, hence the check on each pass.
        if (!c || !c->enabled()) continue;
        s.Add(c->worldToCameraMatrix());
        s.Add(c->projectionMatrix());
        s.Add(c->backgroundColor);
        s.Add(c->depth);
        s.Add(c->clearDepthOnly ? 1 : 0);
    }
    // A renderer's place changes only with a transform, which the change count sees; its other
    // fields are open to anyone and are read every time.
    const bool moved = parts.placesChanges != engine::ViewChanges::count();
    // Places get a hash of their own, so that the matrices can be skipped while the other fields
    // are read afresh.
    FrameSignature places;
    for (const engine::Ref<engine::Renderer>& ref : parts.renderers) {
        engine::Renderer* r = ref.get();
        if (!r || !r->enabled()) continue;
        if (moved) places.Add(r->transform().localToWorldMatrix());
        s.Add(r->mesh);
        s.Add(r->material().color);
        s.Add(r->material().texture);
        s.Add(r->material().shader);
        s.Add(r->sortingOrder);
        s.Add(r->castShadows ? 1 : 0);
    }
    if (moved) {
        parts.places = places.value();
        parts.placesChanges = engine::ViewChanges::count();
    }
    // Added whether fresh or cached, so an unmoved scene gives the same result by either path.
    s.Add(&parts.places, sizeof parts.places);
    return s.value();
}

uint64_t FrameSignature::OfLists(const std::vector<toolkit::DrawList>& lists, int width, int height) {
    FrameSignature s;
    // The size is part of the signature, so a resize changes it even when the lists stay the same.
    s.Add(width), s.Add(height);
    for (const toolkit::DrawList& list : lists) {
        s.Add(list.scale);
        s.Add(list.origin.x), s.Add(list.origin.y);
        for (const toolkit::DrawItem& item : list.items) s.Add(item);
    }
    return s.value();
}

uint64_t FrameSignature::Combine(uint64_t scene, uint64_t lists) {
    FrameSignature s;
    // The order is fixed: swapping the two halves would generally give another number.
    s.Add(&scene, sizeof scene);
    s.Add(&lists, sizeof lists);
    return s.value();
}

}  // namespace frontend::gl
