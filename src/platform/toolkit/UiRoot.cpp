/*
 * Converts points between screen pixels, virtual pixels and the local spaces of transforms, and
 * finds the roots of a scene. The screen conversions combine scale() with the screen's centre,
 * both worked out at each call, so a resized window needs no notification. ToVirtual and
 * FromVirtual pass through world space instead and don't depend on the screen size.
 */
#include "platform/toolkit/UiRoot.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/DrawListBuilder.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(UiRoot);

UiRoot* UiRoot::Find() { return engine::Scene::Active().FindObjectOfType<UiRoot>(); }

std::vector<UiRoot*> UiRoot::All() {
    // Asked several times a frame: the roots on active objects are looked up again only after
    // the scene's structure changed.
    static uint64_t structure = ~uint64_t{0};
    static std::vector<engine::Ref<UiRoot>> roots;
    engine::Scene& scene = engine::Scene::Active();
    if (structure != scene.structure()) {
        roots.clear();
        for (UiRoot* r : scene.FindObjectsOfType<UiRoot>()) roots.emplace_back(r);
        structure = scene.structure();
    }
    std::vector<UiRoot*> out;
    // The enabled state is checked on each call, and a ref that no longer resolves is skipped.
    for (auto& ref : roots)
        if (UiRoot* r = ref.get(); r && r->isActiveAndEnabled()) out.push_back(r);
    return out;
}

UiRoot* UiRoot::Of(const engine::SceneObject& object) {
    // The search starts at the object itself and climbs, so the nearest of nested roots wins.
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (auto* r = o->GetComponent<UiRoot>()) return r;
    return nullptr;
}

float UiRoot::scale() const {
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    if (scaleMode == ScaleMode::FitHeight) return h / kVirtualHeight;
    // The smaller ratio makes both sides fit: 1920 x 1200 gives min(1.5, 1.67) = 1.5, and
    // visibleRect is then 1280 x 800 from (-640, -400).
    return std::min(w / kVirtualWidth, h / kVirtualHeight);
}

engine::Vector2 UiRoot::screenOrigin() const {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

engine::Rect UiRoot::visibleRect() const {
    float s = scale();
    float w = engine::Screen::width() / s;
    float h = engine::Screen::height() / s;
    return {-w / 2, -h / 2, w, h};
}

engine::Vector2 UiRoot::ScreenToVirtual(engine::Vector2 screen) const {
    return (screen - screenOrigin()) / scale();
}

engine::Vector2 UiRoot::VirtualToScreen(engine::Vector2 point) const { return screenOrigin() + point * scale(); }

engine::Vector2 UiRoot::ToVirtual(const engine::Transform& t, engine::Vector3 local) const {
    // Going through world space takes in the rotation and scale of each transform between `t` and
    // the root; z is dropped.
    engine::Vector3 p = transform().InverseTransformPoint(t.TransformPoint(local));
    return {p.x, p.y};
}

engine::Vector3 UiRoot::FromVirtual(const engine::Transform& t, engine::Vector2 point) const {
    // The point is taken on the root's z = 0 plane; its z in the space of `t` may differ from 0.
    return t.InverseTransformPoint(transform().TransformPoint({point.x, point.y, 0}));
}

DrawList UiRoot::BuildDrawList() const { return DrawListBuilder::Build(*this); }

void UiRoot::Reflect(engine::Reflector& r) { r("scaleMode", scaleMode); }

}  // namespace toolkit
