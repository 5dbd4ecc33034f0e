// A small text shown near the pointer. Tooltip::Show(text) shows the scene's tooltip with that
// text next to the pointer; the empty text hides it. While shown it follows the pointer and stays
// inside the visible screen. The tooltip's label (and an optional background, sized to the text
// with `padding`) sit on `content`, which is switched on and off; unset, its own object is.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace toolkit {

class Label;
class Widget;

class Tooltip : public engine::Component {
    ENGINE_COMPONENT(Tooltip)
public:
    engine::Ref<Label> label;
    engine::Ref<Widget> background;
    engine::Ref<engine::SceneObject> content;
    engine::Vector2 offset{16, -16};  // from the pointer to the tooltip's top-left corner, virtual pixels
    float padding = 8;

    // Shows the scene's tooltip with `text` near the pointer; the empty text hides it. Nothing
    // happens when the scene has no tooltip.
    static void Show(const std::string& text);
    // The scene's tooltip (active or not), or null.
    static Tooltip* Find();

    // Shows this tooltip with `text`, or hides it for the empty text.
    void SetText(const std::string& text);
    bool shown() const { return shown_; }

    void LateUpdate() override;

    void Reflect(engine::Reflector& r) override;

private:
    engine::SceneObject* shownObject() const;
    void FollowPointer();

    bool shown_ = false;
};

}  // namespace toolkit
