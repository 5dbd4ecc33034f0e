// Draws the toolkit's draw lists over the scene, item by item in their order: solid, atlas and
// picture quads (nine-sliced where the item has borders, mirrored where it is flipped), missing
// sprites as solid placeholders, and text runs from the glyph atlas with their shadow or outline
// drawn first. Clip rects become scissor rects. Colours are premultiplied by their alpha, as the
// textures are, and blend with (1, 1 - source alpha).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/gl/GlyphAtlas.h"
#include "frontend/gl/ShaderProgram.h"
#include "frontend/gl/TextureCache.h"
#include "platform/toolkit/DrawList.h"

namespace frontend::gl {

class UiRenderer {
public:
    // Compiles the shader and makes the vertex buffer and the glyph texture.
    bool Init(bool gles, std::string& error);
    // Draws one list into the current framebuffer of `width` x `height` pixels, using
    // `textures` for atlas and picture quads.
    void Render(const toolkit::DrawList& list, int width, int height, TextureCache& textures);
    // Frees the GL objects (needs the context).
    void Shutdown();
    // True when one quad of the list hides the whole `width` x `height` screen behind opaque
    // pixels (a full-screen backdrop at full alpha): what lies behind the list cannot show.
    static bool CoversScreen(const toolkit::DrawList& list, int width, int height, TextureCache& textures);

    GlyphAtlas& glyphs() { return glyphs_; }
    // Batches (draw calls) issued by the last Render.
    int drawCalls() const { return drawCalls_; }

private:
    struct UiVertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Batch {
        unsigned texture = 0;
        bool coverage = false;  // samples the glyph atlas's one channel as coverage
        std::optional<engine::Rect> scissor;  // screen pixels
        size_t first = 0, count = 0;
    };

    void AddQuad(const toolkit::DrawList& list, const toolkit::DrawItem& item, TextureCache& textures);
    void AddText(const toolkit::DrawList& list, const toolkit::DrawItem& item);
    void AddGlyphs(const toolkit::DrawList& list, const toolkit::DrawItem& item, engine::Vector2 offset,
                   engine::Color color);
    void Rect(engine::Rect screen, toolkit::UvRect uv, engine::Color premultiplied);
    void Begin(unsigned texture, bool coverage, const std::optional<engine::Rect>& scissor);
    void UploadGlyphs();

    ShaderProgram program_;
    GlyphAtlas glyphs_;
    unsigned glyphTexture_ = 0;
    int glyphTextureHeight_ = 0;  // of the glyph picture as last uploaded in whole
    unsigned vao_ = 0, vbo_ = 0;
    size_t vboBytes_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
    std::optional<engine::Rect> scissor_;
    int drawCalls_ = 0;
};

}  // namespace frontend::gl
