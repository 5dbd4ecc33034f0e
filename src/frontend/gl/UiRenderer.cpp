/*
 * Turns a draw list of quads and text into one vertex array, cut into batches that share texture,
 * shader mode and clip, and draws it over the current framebuffer. Render drives it: each item
 * goes through AddQuad or AddText, which open a batch with Begin and append six vertices a
 * rectangle through Rect. Glyphs are baked into a CPU picture on the way, so UploadGlyphs has to
 * run after the vertices are built and before the first draw. Init must have succeeded before
 * Render, and both need the context current. Colours are premultiplied throughout, and screen y
 * runs up from the bottom edge.
 */
#include "frontend/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frontend/gl/GlApi.h"

namespace frontend::gl {

using engine::Color;
using engine::Vector2;
using toolkit::DrawItem;
using toolkit::UvRect;

namespace {

// Positions arrive in screen pixels and leave in clip space: on a screen 1280 wide, x = 320 gives
// 320 / 1280 * 2 - 1 = -0.5. No y flip is needed, as both run upwards.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glyph picture has a single channel, so with u_coverage at 1 its red value scales all four
// components of the colour, which keeps the result premultiplied. Other textures are multiplied
// channel by channel.
constexpr const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_coverage;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = u_coverage == 1 ? v_color * t.r : v_color * t;
}
)";

Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

// Fits two borders into a length, shrinking both alike when they would overlap.
void FitBorders(float length, float& a, float& b) {
    // Borders of 30 and 50 in a length of 40 get k = 0.5 and become 15 and 25, leaving no middle.
    // The second test keeps the division away from a zero sum.
    if (a + b > length && a + b > 0) {
        float k = length / (a + b);
        a *= k;
        b *= k;
    }
}

}  // namespace

// A failed build returns before any buffer or texture is made.
bool UiRenderer::Init(bool gles, std::string& error) {
    if (!program_.Build("UI", kVertex, kFragment, gles, error)) return false;
    GenVertexArrays(1, &vao_);
    BindVertexArray(vao_);
    GenBuffers(1, &vbo_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    EnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this call, so vbo_ has to be bound first.
    // Render may later give the same buffer new storage without setting the attributes again.
    VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    BindVertexArray(0);

    GenTextures(1, &glyphTexture_);
    BindTexture(GL_TEXTURE_2D, glyphTexture_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs_.size(), glyphs_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               glyphs_.pixels().data());
    glyphTextureHeight_ = glyphs_.height();
    // The default minifying filter reads mip levels; this texture has only level 0 and would be
    // incomplete without a filter that ignores them.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The whole picture has just been sent, so UploadGlyphs need only send rows baked from here
    // on.
    glyphs_.MarkClean();
    return true;
}

// Zeroing the ids makes a second call harmless, and zeroing vboBytes_ makes the first Render after
// another Init allocate storage for the new buffer.
void UiRenderer::Shutdown() {
    if (!GlApi::loaded()) return;
    if (glyphTexture_) DeleteTextures(1, &glyphTexture_);
    if (vbo_) DeleteBuffers(1, &vbo_);
    if (vao_) DeleteVertexArrays(1, &vao_);
    glyphTexture_ = vbo_ = vao_ = 0;
    glyphTextureHeight_ = 0;
    vboBytes_ = 0;
    program_.Destroy();
}

// Only the last batch can be extended, because blending depends on the list's order: textures A,
// A, B, A give three batches. Vertices added next belong to the batch this leaves at the back.
void UiRenderer::Begin(unsigned texture, bool coverage, const std::optional<engine::Rect>& scissor) {
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.texture == texture && last.coverage == coverage && last.scissor == scissor) return;
    }
    batches_.push_back({texture, coverage, scissor, vertices_.size(), 0});
}

// Needs a batch opened by Begin, since it counts its two triangles into the last one.
void UiRenderer::Rect(engine::Rect s, UvRect uv, Color c) {
    float x0 = s.x, y0 = s.y, x1 = s.x + s.width, y1 = s.y + s.height;
    // Screen y runs up while texture v runs down: the bottom edge takes v1.
    UiVertex a{x0, y0, uv.u0, uv.v1, c.r, c.g, c.b, c.a};
    UiVertex b{x1, y0, uv.u1, uv.v1, c.r, c.g, c.b, c.a};
    UiVertex d{x1, y1, uv.u1, uv.v0, c.r, c.g, c.b, c.a};
    UiVertex e{x0, y1, uv.u0, uv.v0, c.r, c.g, c.b, c.a};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    batches_.back().count += 6;
}

void UiRenderer::AddQuad(const toolkit::DrawList& list, const DrawItem& item, TextureCache& textures) {
    unsigned texture = textures.White().id;
    if (item.source == toolkit::QuadSource::Atlas || item.source == toolkit::QuadSource::Picture)
        texture = textures.Get(item.picture).id;
    Begin(texture, false, scissor_);
    Color c = Premultiplied(item.color);
    engine::Rect r = list.ToScreen(item.rect);
    UvRect uv = item.source == toolkit::QuadSource::Atlas || item.source == toolkit::QuadSource::Picture
                    ? item.uv
                    : UvRect{};
    if (item.flipX) std::swap(uv.u0, uv.u1);
    // A picture of its own is drawn whole even when it has borders; only atlas sprites are sliced.
    if (item.borders.empty() || item.source != toolkit::QuadSource::Atlas) {
        Rect(r, uv, c);
        return;
    }
    // Nine slices: the corners keep their size, the edges stretch one way, the middle both.
    toolkit::Borders b = item.borders, ub = item.uvBorders;
    float left = b.left * list.scale, right = b.right * list.scale;
    float bottom = b.bottom * list.scale, top = b.top * list.scale;
    // Screen and texture borders swap together, so each mirrored corner keeps its own size.
    if (item.flipX) std::swap(left, right), std::swap(ub.left, ub.right);
    FitBorders(r.width, left, right);
    FitBorders(r.height, bottom, top);
    // After a flip u runs from high to low, so the insets change sign to still point inwards: with
    // u 0.6 to 0.2 and a left inset of 0.1, the second cut is 0.6 - 0.1 = 0.5.
    float du = item.flipX ? -1.0f : 1.0f;
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    float us[4] = {uv.u0, uv.u0 + du * ub.left, uv.u1 - du * ub.right, uv.u1};
    float vs[4] = {uv.v1, uv.v1 - ub.bottom, uv.v0 + ub.top, uv.v0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A border of zero, or borders that FitBorders shrank to fill the whole length, leave
            // slices without area.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Rect({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j + 1], us[i + 1], vs[j]}, c);
        }
}

// Looks for one item that hides the whole screen by itself; several that cover it only together do
// not count. It errs towards false, for example by testing a sprite's whole middle even where a
// clip shows less of it.
bool UiRenderer::CoversScreen(const toolkit::DrawList& list, int width, int height, TextureCache& textures) {
    for (const DrawItem& item : list.items) {
        if (item.kind != DrawItem::Kind::Quad || item.color.a < 1.0f) continue;
        // Opacity is known for atlas sprites only, so a separate picture cannot be vouched for.
        if (item.source == toolkit::QuadSource::Picture) continue;
        // The part every pixel of which is drawn from the sprite's middle: the nine slices'
        // corners and edges may be shaped (rounded, see-through).
        engine::Rect inner = item.rect;
        if (item.source == toolkit::QuadSource::Atlas) {
            const toolkit::Borders& b = item.borders;
            // Borders come off before ToScreen because they are in the list's units, like the
            // rectangle.
            inner = {inner.x + b.left, inner.y + b.bottom, inner.width - b.left - b.right,
                     inner.height - b.bottom - b.top};
            if (inner.width <= 0 || inner.height <= 0) continue;
        }
        if (item.clip) {
            const engine::Rect& c = *item.clip;
            float x0 = std::max(inner.x, c.x), y0 = std::max(inner.y, c.y);
            float x1 = std::min(inner.x + inner.width, c.x + c.width);
            float y1 = std::min(inner.y + inner.height, c.y + c.height);
            if (x1 <= x0 || y1 <= y0) continue;
            inner = {x0, y0, x1 - x0, y1 - y0};
        }
        engine::Rect r = list.ToScreen(inner);
        if (r.x > 0 || r.y > 0 || r.x + r.width < static_cast<float>(width) || r.y + r.height < static_cast<float>(height))
            continue;
        if (item.source != toolkit::QuadSource::Atlas) return true;  // white times an opaque colour
        const toolkit::Borders& ub = item.uvBorders;
        UvRect uv{std::min(item.uv.u0, item.uv.u1) + ub.left, std::min(item.uv.v0, item.uv.v1) + ub.top,
                  std::max(item.uv.u0, item.uv.u1) - ub.right, std::max(item.uv.v0, item.uv.v1) - ub.bottom};
        if (textures.Opaque(item.picture, uv.u0, uv.v0, uv.u1, uv.v1)) return true;
    }
    return false;
}

// Appends to the batch AddText opened. The offset is in the list's units and scales with the text,
// while glyphs are baked at a whole pixel size: 18 at scale 1.5 gives 27.
void UiRenderer::AddGlyphs(const toolkit::DrawList& list, const DrawItem& item, Vector2 offset, Color color) {
    int pixels = static_cast<int>(std::lround(item.pixelSize * list.scale));
    if (pixels <= 0 || item.fontFile.empty()) return;
    Color c = Premultiplied(color);
    const float invX = 1.0f / static_cast<float>(glyphs_.size());
    for (const toolkit::TextLine& line : item.lines) {
        Vector2 base = list.ToScreen(line.origin + offset);
        // Whole pixels keep the glyphs as crisp as they were rasterised.
        float baseline = std::round(base.y);
        for (const toolkit::Glyph& g : line.glyphs) {
            const BakedGlyph* baked = glyphs_.Glyph(item.fontFile, pixels, g.codepoint);
            // Skipping a glyph without pixels shifts nothing, as each glyph carries its own x
            // within the line.
            if (!baked || baked->width == 0) continue;
            float x = std::round(base.x + g.x * list.scale) + static_cast<float>(baked->offsetX);
            float yTop = baseline - static_cast<float>(baked->offsetY);
            // The rectangle starts at its bottom edge: with the baseline at 200, offsetY -14 and
            // height 16, the top is 214 and y is 198, two pixels under the baseline.
            engine::Rect rect{x, yTop - baked->height, static_cast<float>(baked->width),
                              static_cast<float>(baked->height)};
            // The height as it is after this glyph: baking it may have grown the picture.
            const float invY = 1.0f / static_cast<float>(glyphs_.height());
            UvRect uv{baked->atlasX * invX, baked->atlasY * invY, (baked->atlasX + baked->width) * invX,
                      (baked->atlasY + baked->height) * invY};
            Rect(rect, uv, c);
        }
    }
}

// Effect copies go first so that the text itself lands on top, all in one batch. A shadow with
// positive y falls downwards, hence the minus; an outline draws the glyphs eight extra times, at
// the sides and corners.
void UiRenderer::AddText(const toolkit::DrawList& list, const DrawItem& item) {
    Begin(glyphTexture_, true, scissor_);
    Vector2 d = item.effectDistance;
    if (item.effect == toolkit::TextEffect::Shadow) {
        AddGlyphs(list, item, {d.x, -d.y}, item.effectColor);
    } else if (item.effect == toolkit::TextEffect::Outline) {
        for (Vector2 o : {Vector2{d.x, 0}, Vector2{-d.x, 0}, Vector2{0, d.y}, Vector2{0, -d.y}, Vector2{d.x, d.y},
                          Vector2{-d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, -d.y}})
            AddGlyphs(list, item, o, item.effectColor);
    }
    AddGlyphs(list, item, {}, item.color);
}

void UiRenderer::UploadGlyphs() {
    if (glyphs_.dirtyBottom() <= glyphs_.dirtyTop()) return;
    BindTexture(GL_TEXTURE_2D, glyphTexture_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (glyphs_.height() != glyphTextureHeight_) {  // it grew: a picture of the new size
        // The texture keeps its id when it grows, so batches that already hold the id stay valid.
        TexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs_.size(), glyphs_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                   glyphs_.pixels().data());
        glyphTextureHeight_ = glyphs_.height();
        glyphs_.MarkClean();
        return;
    }
    int top = glyphs_.dirtyTop(), rows = glyphs_.dirtyBottom() - top;
    // Sends full-width rows only: dirty rows 40 to 56 become 16 rows read from byte 40 * size().
    TexSubImage2D(GL_TEXTURE_2D, 0, 0, top, glyphs_.size(), rows, GL_RED, GL_UNSIGNED_BYTE,
                  glyphs_.pixels().data() + static_cast<size_t>(top) * glyphs_.size());
    glyphs_.MarkClean();
}

void UiRenderer::Render(const toolkit::DrawList& list, int width, int height, TextureCache& textures) {
    drawCalls_ = 0;
    if (list.items.empty()) return;
    // A nearly full atlas starts again, so that a new size never finds it out of room mid-frame.
    if (glyphs_.fill() > 0.9f) glyphs_.Clear();
    // The glyph picture may grow while the glyphs are baked: the vertices made before then point
    // into the picture's old height, so they are made once more (every glyph baked by then).
    for (int pass = 0; pass < 2; ++pass) {
        const int glyphHeight = glyphs_.height();
        vertices_.clear();
        batches_.clear();
        for (const DrawItem& item : list.items) {
            // AddText and AddQuad read this member, so a clip left from the previous item would
            // cut this one too.
            scissor_.reset();
            if (item.clip) scissor_ = list.ToScreen(*item.clip);
            if (item.kind == DrawItem::Kind::Text) AddText(list, item);
            else AddQuad(list, item, textures);
        }
        // If the height went from 256 to 512, a glyph at row 128 was given v = 0.5 but now lies at
        // 0.25, so the second pass is needed.
        if (glyphs_.height() == glyphHeight) break;
    }
    UploadGlyphs();

    size_t bytes = vertices_.size() * sizeof(UiVertex);
    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (bytes > vboBytes_) {
        // Growing at least twofold keeps reallocations rare: a buffer of 1000 bytes asked for 1100
        // becomes 2000, asked for 5000 becomes 5000.
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    Viewport(0, 0, width, height);
    // Items are layered by list order alone. Depth testing and culling stay off afterwards, so
    // later drawing that relies on them must enable them.
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    // The source is added as it is because its colour already carries its alpha: red at half alpha
    // over blue gives (0.5, 0, 0.5).
    BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("u_screen", Vector2{static_cast<float>(width), static_cast<float>(height)});
    program_.Set("u_texture", 0);
    ActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        // Text whose glyphs were all skipped still opened a batch.
        if (b.count == 0) continue;
        if (b.scissor) {
            Enable(GL_SCISSOR_TEST);
            // Rounds outwards so that partly covered pixels stay: x 10.4 with width 20.2 spans 10
            // to 31. OpenGL rejects negative sizes, hence the clamp to zero.
            auto x0 = static_cast<int>(std::floor(b.scissor->x)), y0 = static_cast<int>(std::floor(b.scissor->y));
            auto x1 = static_cast<int>(std::ceil(b.scissor->x + b.scissor->width));
            auto y1 = static_cast<int>(std::ceil(b.scissor->y + b.scissor->height));
            Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            Disable(GL_SCISSOR_TEST);
        }
        BindTexture(GL_TEXTURE_2D, b.texture);
        program_.Set("u_coverage", b.coverage ? 1 : 0);
        DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++drawCalls_;
    }
    // A scissor left on would also limit later clears of the framebuffer.
    Disable(GL_SCISSOR_TEST);
    Disable(GL_BLEND);
    BindVertexArray(0);
}

}  // namespace frontend::gl
