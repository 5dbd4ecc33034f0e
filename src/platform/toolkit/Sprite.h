// A picture from the sprite atlas, chosen by name and stretched over the widget's rect. An
// unknown name is logged once and drawn as a magenta placeholder; an empty name draws nothing.
#pragma once

#include <string>

#include "platform/toolkit/Widget.h"

namespace toolkit {

struct SpriteInfo;

class Sprite : public Widget {
    ENGINE_COMPONENT(Sprite)
public:
    // The colour of the placeholder drawn for a sprite name that the atlas lacks.
    static constexpr engine::Color kPlaceholderColor{1, 0, 1, 1};

    const std::string& spriteName() const { return spriteName_; }
    void spriteName(std::string name) { engine::ViewChanges::Set(spriteName_, std::move(name)); }
    // True when the atlas has the sprite.
    bool isValid() const;
    // Sets the size to the sprite's size as drawn on the layout.
    void MakePixelPerfect() override;

    void Reflect(engine::Reflector& r) override;

protected:
    void AddDrawItems(DrawContext& context) const override;
    // Whether the sprite's nine-slice borders are kept when it is stretched.
    virtual bool sliced() const { return false; }

private:
    std::string spriteName_;
};

}  // namespace toolkit
