#include "frontend/gl/FrameSignature.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace frontend::gl {

void FrameSignature::Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void FrameSignature::Add(std::string_view text) {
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
    Add(item.clip.has_value() ? 1 : 0);
    if (item.clip) Add(*item.clip);
    if (item.kind == toolkit::DrawItem::Kind::Quad) {
        Add(item.rect);
        Add(static_cast<int>(item.source));
        Add(item.picture);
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
    FrameSignature s;
    s.Add(width), s.Add(height);
    engine::Scene& scene = engine::Scene::Active();
    for (engine::Camera* c : scene.FindObjectsOfType<engine::Camera>()) {
        if (!c->enabled()) continue;
        s.Add(c->worldToCameraMatrix());
        s.Add(c->projectionMatrix());
        s.Add(c->backgroundColor);
        s.Add(c->depth);
        s.Add(c->clearDepthOnly ? 1 : 0);
    }
    for (engine::Renderer* r : scene.FindObjectsOfType<engine::Renderer>()) {
        if (!r->enabled()) continue;
        s.Add(r->mesh);
        s.Add(r->transform().localToWorldMatrix());
        s.Add(r->material().color);
        s.Add(r->material().texture);
        s.Add(r->material().shader);
        s.Add(r->sortingOrder);
        s.Add(r->castShadows ? 1 : 0);
    }
    for (const toolkit::DrawList& list : lists) {
        s.Add(list.scale);
        s.Add(list.origin.x), s.Add(list.origin.y);
        for (const toolkit::DrawItem& item : list.items) s.Add(item);
    }
    return s.value();
}

}  // namespace frontend::gl
