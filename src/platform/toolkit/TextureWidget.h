// A whole picture file (resources/NAME.png) stretched over the widget's rect, chosen by its
// resource path without extension ("pictures/newspaper_busted"). A missing picture is logged
// once and drawn as a magenta placeholder; an empty path draws nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/toolkit/DrawList.h"
#include "platform/toolkit/Widget.h"

namespace toolkit {

class TextureWidget : public Widget {
    ENGINE_COMPONENT(TextureWidget)
public:
    // The picture's resource path; empty shows nothing.
    const std::string& picture() const { return picture_; }
    void picture(std::string path) { engine::ViewChanges::Set(picture_, std::move(path)); }
    // The part of the picture shown, u right and v down, 0..1.
    UvRect uvRect() const { return uv_; }
    void uvRect(UvRect uv) { engine::ViewChanges::Set(uv_, uv); }
    // Sets the size to the picture's pixel size.
    void MakePixelPerfect() override;

    // True when the resource folder has that picture.
    static bool PictureExists(std::string_view path);
    // The picture's size in pixels, or null when it is missing or unreadable.
    static std::optional<engine::Vector2> PictureSize(std::string_view path);

    void Reflect(engine::Reflector& r) override;

protected:
    void AddDrawItems(DrawContext& context) const override;

private:
    std::string picture_;
    UvRect uv_;
};

}  // namespace toolkit
