// The sprite atlas: one picture (atlas/atlas.png) holding every sprite, and its index
// (atlas/atlas.json): {"width", "height", "scale", "sprites": {NAME: {"x", "y", "w", "h",
// "border": [left, bottom, right, top]}}}. x and y give a sprite's top-left corner in the
// picture, y counted from the top. A sprite is drawn at its size divided by `scale` (a scale of 2
// means the atlas is drawn at half its pixels on the 1280 x 720 layout).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Result.h"
#include "platform/toolkit/DrawList.h"

namespace toolkit {

struct SpriteInfo {
    engine::Rect pixels;   // in the atlas picture, y from the top
    Borders border;        // nine-slice borders in atlas pixels
    bool solid = false;    // one opaque white ("solid" in the index): drawn without the picture
};

class SpriteAtlas {
public:
    // The atlas of the resource folder, loaded on first use. A missing or malformed atlas logs
    // one error and gives an empty atlas, so every sprite draws as a placeholder.
    static const SpriteAtlas& Default();
    // Reads the atlas again from the resource folder (after the folder changed).
    static void ReloadDefault();
    // Replaces the default atlas (for tests and tools).
    static void SetDefault(SpriteAtlas atlas);
    // Parses an atlas index; the failure names what is wrong.
    static engine::Result<SpriteAtlas> Parse(std::string_view json, std::string_view fileName);

    // The sprite of that name, or null.
    const SpriteInfo* Find(std::string_view name) const;
    // Logs the unknown sprite name once per name and program run.
    static void ReportMissing(std::string_view name);

    // The picture's size in pixels.
    float width() const { return width_; }
    float height() const { return height_; }
    // Atlas pixels per virtual pixel.
    float scale() const { return scale_; }
    // The picture's resource path ("atlas/atlas") for the front end.
    const std::string& picture() const { return picture_; }
    size_t size() const { return sprites_.size(); }

    // The sprite's part of the picture in texture units.
    UvRect Uv(const SpriteInfo& s) const;
    // Its borders in texture units.
    Borders UvBorders(const SpriteInfo& s) const;
    // Its size and borders as drawn, in virtual pixels.
    engine::Vector2 DrawnSize(const SpriteInfo& s) const;
    Borders DrawnBorders(const SpriteInfo& s) const;

private:
    float width_ = 1;
    float height_ = 1;
    float scale_ = 1;
    std::string picture_ = "atlas/atlas";
    std::map<std::string, SpriteInfo, std::less<>> sprites_;
};

}  // namespace toolkit
