/*
 * Shows one text box beside the pointer and keeps it inside the visible part of the root. SetText
 * fills the label, fits the background, switches the object on or off and places it; LateUpdate
 * then moves it while text is shown.
 */
#include "platform/toolkit/Tooltip.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/UiRoot.h"

namespace toolkit {

ENGINE_REGISTER_COMPONENT(Tooltip);

// Inactive objects are included because hiding the tooltip may deactivate its own object, and Show
// must still find it.
Tooltip* Tooltip::Find() { return engine::Scene::Active().FindObjectOfType<Tooltip>(engine::Inactive::Include); }

void Tooltip::Show(const std::string& text) {
    if (Tooltip* t = Find()) t->SetText(text);
}

engine::SceneObject* Tooltip::shownObject() const { return content ? content.get() : gameObject(); }

void Tooltip::SetText(const std::string& text) {
    shown_ = !text.empty();
    if (label) label->text(text);
    if (background && label) {
        // Measured after the label has its new text; the other way round the background would fit
        // the previous one.
        engine::Vector2 s = label->printedSize();
        background->size({s.x + 2 * padding, s.y + 2 * padding});
    }
    shownObject()->SetActive(shown_);
    // Placed at once, so it does not appear at its old spot first.
    if (shown_) FollowPointer();
}

void Tooltip::LateUpdate() {
    if (shown_) FollowPointer();
}

void Tooltip::FollowPointer() {
    UiRoot* root = UiRoot::Of(*gameObject());
    engine::Transform* parent = transform().parent();
    if (!root || !parent) return;
    engine::Vector3 m = engine::Input::mousePosition();
    engine::Vector2 at = root->ScreenToVirtual({m.x, m.y}) + offset;
    engine::Vector2 size = label ? label->printedSize() + engine::Vector2{2 * padding, 2 * padding} : engine::Vector2{};
    engine::Rect screen = root->visibleRect();
    // `at` is the top-left corner: on a screen from 0 to 1280, a tooltip 200 wide stops at 1080.
    // The max, and the min below, keep the bounds in the order std::clamp needs when the tooltip
    // is larger than the screen.
    at.x = std::clamp(at.x, screen.x, std::max(screen.x, screen.x + screen.width - size.x));
    at.y = std::clamp(at.y, std::min(screen.y + size.y, screen.y + screen.height), screen.y + screen.height);
    engine::Vector3 local = root->FromVirtual(*parent, at);
    transform().localPosition({local.x, local.y, transform().localPosition().z});
}

void Tooltip::Reflect(engine::Reflector& r) {
    r("label", label);
    r("background", background);
    r("content", content);
    r("offset", offset);
    r("padding", padding);
}

}  // namespace toolkit
