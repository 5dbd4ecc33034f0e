// What the toolkit hands the front end each frame: a flat list of quads and text runs, sorted
// back to front. Coordinates are virtual pixels of the UI root (origin at the centre of the
// 1280 x 720 layout, x right, y up); `scale` and `origin` map them to screen pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Reflect.h"

namespace toolkit {

// How a text is decorated behind its glyphs.
enum class TextEffect { None, Shadow, Outline };

// Where a quad's pixels come from.
enum class QuadSource {
    Solid,        // plain colour, no texture
    Atlas,        // the sprite atlas, `uv` gives the sprite's part
    Picture,      // a picture file, `picture` names it; `uv` is (0, 0, 1, 1)
    Placeholder,  // a missing sprite or picture: draw it solid in `color` (magenta)
};

// Part of a texture: u right, v down from the image's top-left corner, both 0..1.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool operator==(const UvRect&) const = default;
    void Reflect(engine::Reflector& r) { r("u0", u0); r("v0", v0); r("u1", u1); r("v1", v1); }
};

// Nine-slice borders: left, bottom, right, top.
struct Borders {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const Borders&) const = default;
    bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// One glyph of a laid-out line: its code point and its pen position from the line's origin.
struct Glyph {
    uint32_t codepoint = 0;
    float x = 0;
};

// One line of text: `origin` is the start of its baseline, in virtual pixels.
struct TextLine {
    std::string text;
    engine::Vector2 origin;
    float width = 0;
    std::vector<Glyph> glyphs;
};

struct DrawItem {
    enum class Kind { Quad, Text };

    Kind kind = Kind::Quad;
    const void* widget = nullptr;  // the widget that made it, for tests and debugging
    std::string objectPath;        // its scene object's path
    int depth = 0;                 // the widget's depth (the list is already sorted)
    engine::Color color;           // with the final alpha multiplied in
    std::optional<engine::Rect> clip;  // draw only inside this rect (virtual pixels)

    // Quads.
    engine::Rect rect;             // virtual pixels, x/y is the bottom-left corner
    QuadSource source = QuadSource::Solid;
    std::string sprite;            // the sprite name (Atlas and Placeholder)
    std::string picture;           // the picture's resource path without extension (Picture)
    UvRect uv;
    Borders borders;               // nine-slice borders drawn, in virtual pixels (empty: plain)
    Borders uvBorders;             // the same borders in texture units (fractions of the atlas)
    bool flipX = false;            // mirrored horizontally (negative x scale)

    // Text runs.
    std::string font;              // the font's name ("DejaVuSans")
    std::string fontFile;          // its file, ready to load; empty when the font is missing
    float pixelSize = 0;           // the font's pixel height in virtual pixels
    std::vector<TextLine> lines;
    TextEffect effect = TextEffect::None;
    engine::Vector2 effectDistance;  // virtual pixels; shadow: offset right and down
    engine::Color effectColor;
};

struct DrawList {
    std::vector<DrawItem> items;   // back to front
    float scale = 1;               // screen pixels per virtual pixel
    engine::Vector2 origin;        // the screen pixel of the virtual origin (bottom-left origin)
    engine::Vector2 screenSize;    // the screen in pixels
    engine::Rect visible;          // the virtual rect that the screen shows

    // A virtual rect in screen pixels (origin bottom-left).
    engine::Rect ToScreen(engine::Rect r) const {
        return {origin.x + r.x * scale, origin.y + r.y * scale, r.width * scale, r.height * scale};
    }
    engine::Vector2 ToScreen(engine::Vector2 p) const { return {origin.x + p.x * scale, origin.y + p.y * scale}; }
};

}  // namespace toolkit

ENGINE_ENUM_NAMES(toolkit::TextEffect, {toolkit::TextEffect::None, "None"}, {toolkit::TextEffect::Shadow, "Shadow"},
                  {toolkit::TextEffect::Outline, "Outline"});
