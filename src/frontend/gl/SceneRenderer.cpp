/*
 * Draws the active scene's enabled renderers with OpenGL, once for each enabled camera in order of
 * depth. Render first collects the frame's items and picks the ground among them, then refreshes
 * three textures that the cameras share: the shadow map, the ground's light computed from it, and
 * the map of marks. The shadow map and the marks are redrawn when a key of the values they depend
 * on changes. DrawCamera then draws opaque things, blob shadows if there is no shadow map, and
 * transparent things last. GL objects are created during Render, not in Init, and Shutdown needs
 * the context current to delete them.
 */
#include "frontend/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "frontend/gl/GlApi.h"
#include "frontend/gl/MeshBuilder.h"
#include "frontend/gl/TablePicture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace frontend::gl {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

// How a surface is shaded (u_mode).
enum Mode { kUnlit = 0, kLit = 1, kTable = 2, kLight = 3, kShadowOnly = 4, kMarked = 5 };

// The shadow matrix only scales, turns and shifts, so v_shadow needs no divide by w. The normal is
// left unnormalized here; the fragment shader normalizes it where it uses it.
constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform mat4 u_shadowMatrix;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_world;
out vec3 v_shadow;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_normal = mat3(u_normalMatrix) * a_normal;
    v_uv = a_uv;
    v_world = world.xyz;
    v_shadow = (u_shadowMatrix * world).xyz;
    gl_Position = u_viewProjection * world;
}
)";

// 1 in the key light, 0 in full shadow at shadow map point p: four filtered comparisons, a little
// apart, soften the edge.
constexpr const char* kShadowTaps = R"(
uniform sampler2DShadow u_shadowMap;
uniform vec2 u_shadowStep;
float ShadowTaps(vec3 p) {
    vec2 d = u_shadowStep;
    float s = texture(u_shadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(d.x, d.y), p.z));
    return s * 0.25;
}
)";

// Build puts the constant u_mode and ShadowTaps in front of this text, since GLSL needs both
// declared before use. Colours leave with alpha already multiplied in, to suit the blend function
// GL_ONE, GL_ONE_MINUS_SRC_ALPHA. Light at a = 1 adds its whole colour yet lets 40% of the
// background through, because its alpha is 0.6. Mode 5 takes its gradients from the unturned v_uv:
// the turned uv jumps at a mark's rim, and the jump would select a far too coarse mip level there.
constexpr const char* kSurfaceFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_world;
in vec3 v_shadow;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_receive;
uniform float u_shadowLight;
uniform sampler2D u_groundLight;
uniform vec4 u_groundRect;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec4 u_table;
uniform vec3 u_tableFar;
uniform vec3 u_clear;
uniform vec3 u_eye;
uniform sampler2D u_marks;
uniform int u_hasMarks;
uniform vec2 u_markScale;
uniform float u_markRadius;
uniform vec2 u_markTurn;
uniform mat4 u_groundInverse;
uniform vec3 u_groundEye;
out vec4 o_color;

// The middle of the mark (a location disc) whose map cell holds the ground's picture point uv, in
// uv; negative where no mark is near.
vec2 MarkAt(vec2 uv) {
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return vec2(-1.0);
    vec4 m = texture(u_marks, uv) * 255.0;
    if (m.r + m.g + m.b + m.a < 0.5) return vec2(-1.0);
    return vec2(m.r * 256.0 + m.g, m.b * 256.0 + m.a) / 65535.0;
}

// 1 in the key light, 0 in full shadow. Flat things on the ground plane (the board, the table)
// read the ground's light, drawn from the shadow map beforehand; standing things compare.
float KeyLight() {
    if (u_receive == 0) return 1.0;
    if (u_mode == 0 || u_mode == 2 || u_mode == 5)
        return texture(u_groundLight, (v_world.xz - u_groundRect.xy) * u_groundRect.zw).r;
    return ShadowTaps(v_shadow);
}

void main() {
    if (u_mode == 3) {
        // Light: as strong as the shape says here (v), kept off the number under its origin
        // (u_clear: window x, y and radius in pixels), and partly added to what lies behind.
        float a = u_color.a * v_uv.y;
        // Upright light (a column) is denser where the eye grazes it, so it reads as a volume.
        vec3 n = normalize(v_normal);
        float edge = 1.0 - abs(dot(n, normalize(u_eye - v_world)));
        a *= mix(0.45 + 1.1 * edge * edge, 1.0, abs(n.y));
        if (u_clear.z > 0.0) a *= smoothstep(u_clear.z, u_clear.z * 1.3, distance(gl_FragCoord.xy, u_clear.xy));
        if (u_hasMarks == 1) {
            // Where the eye's line through this point meets the ground: over a mark, no light.
            // u_groundEye: the eye in the ground's own space, the same for every pixel.
            vec3 e = u_groundEye;
            vec3 p = (u_groundInverse * vec4(v_world, 1.0)).xyz;
            if (e.y - p.y > 1e-4) {
                vec3 g = e + (p - e) * (e.y / (e.y - p.y));
                vec2 at = vec2(g.x + 0.5, 0.5 - g.z);
                vec2 c = MarkAt(at);
                if (c.x >= 0.0) a *= smoothstep(u_markRadius * 0.85, u_markRadius, length((at - c) * u_markScale));
            }
        }
        o_color = vec4(u_color.rgb * a, a * 0.6);
        return;
    }
    if (u_mode == 4) {
        // Only the shadow, over a picture of the surface (the camera's view of the print).
        float a = (1.0 - KeyLight()) * (1.0 - u_shadowLight) * 0.6;
        o_color = vec4(0.0, 0.0, 0.0, a);
        return;
    }
    vec2 uv = u_mode == 2 ? v_world.xz * u_table.w : v_uv;
    vec4 t;
    if (u_mode == 5) {
        // The picture of every mark turns about its middle so that its number reads upright.
        vec2 c = MarkAt(v_uv);
        vec2 d = (v_uv - c) * u_markScale;
        if (c.x >= 0.0 && dot(d, d) < u_markRadius * u_markRadius)
            uv = c + vec2(u_markTurn.x * d.x - u_markTurn.y * d.y, u_markTurn.y * d.x + u_markTurn.x * d.y) / u_markScale;
        t = textureGrad(u_texture, uv, dFdx(v_uv), dFdy(v_uv));
    } else {
        t = texture(u_texture, uv);
    }
    vec4 c = vec4(t.rgb * u_color.rgb * u_color.a, t.a * u_color.a);
    float key = KeyLight();
    if (u_mode == 1) {
        // Wrapped diffuse light: the side away from the light darkens gently instead of going flat.
        float d = dot(normalize(v_normal), u_lightDirection);
        float wrapped = clamp(d * 0.65 + 0.35, 0.0, 1.0);
        c.rgb *= u_ambient + u_lightColor * wrapped * mix(u_shadowLight, 1.0, key);
    } else {
        // Flat pictures (the board, the table) show as drawn in the light and darker in shadow.
        c.rgb *= mix(u_shadowLight + 0.25, 1.0, key);
    }
    if (u_mode == 2) {
        // The table lies in the lamp's pool of light and fades into the room's dark further out.
        float r = distance(v_world.xz, u_table.xy);
        c.rgb = mix(c.rgb, u_tableFar, smoothstep(u_table.z, u_table.z * 2.6, r));
    }
    o_color = c;
}
)";

// Here r is 0 at the picture's middle and 1 half a picture away from it; the shadow is full up to
// r = 0.2 and has faded out at r = 1.
constexpr const char* kShadowFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_world;
in vec3 v_shadow;
uniform vec4 u_color;
out vec4 o_color;
void main() {
    float r = length(v_uv - vec2(0.5)) * 2.0;
    float a = u_color.a * (1.0 - smoothstep(0.2, 1.0, r));
    o_color = vec4(u_color.rgb * a, a);
}
)";

// The ground's light: one texel per point of the ground plane's rectangle u_groundRect (its
// corner in world x, z and the inverse of its size), the shadow map's filtered comparison there.
// The outermost texels stay lit, so that what lies beyond the rectangle (the far table) reads lit.
constexpr const char* kGroundLightFragment = R"(
uniform mat4 u_shadowMatrix;
uniform vec4 u_groundRect;
uniform vec2 u_size;
uniform float u_groundHeight;
out vec4 o_color;
void main() {
    vec2 t = gl_FragCoord.xy;
    if (t.x < 1.0 || t.y < 1.0 || t.x > u_size.x - 1.0 || t.y > u_size.y - 1.0) {
        o_color = vec4(1.0);
        return;
    }
    vec2 xz = u_groundRect.xy + (t / u_size) / u_groundRect.zw;
    o_color = vec4(ShadowTaps((u_shadowMatrix * vec4(xz.x, u_groundHeight, xz.y, 1.0)).xyz));
}
)";

// Serves two passes: the shadow map, with the light's clip matrix, and the ground's light, with an
// identity matrix and a stretched quad.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0)); }
)";

// The shadow map's framebuffer has no colour attachment, so the depth written by the rasterizer is
// the result and this colour goes nowhere.
constexpr const char* kDepthFragment = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// The alpha is the blob's darkest value, reached in its middle.
const Color kShadowColor{0.01f, 0.02f, 0.05f, 0.5f};
// How far apart the shadow map's four comparisons lie, in its texture coordinates.
constexpr float kShadowStep = 1.2f / SceneRenderer::kShadowMapSize;
// Faces up get full light (a lit board shows its picture as drawn); faces turned away keep the
// cool ambient part, so that shapes read in 3D.
const Vector3 kAmbient{0.46f, 0.48f, 0.54f};
// Added to the ambient part, a face square to the light gets about 1.08 in each channel, a little
// over 1, and one turned well away gets the ambient 0.46 to 0.54.
const Vector3 kLightColor{0.62f, 0.60f, 0.55f};
// The table is lit fully up to this many times the ground's half diagonal from its middle.
constexpr float kTablePool = 1.6f;

// The transposed inverse keeps normals perpendicular to surfaces under uneven scale: with x scaled
// by 2, a normal's x is halved. The model's translation ends up in the bottom row, which the
// shader's mat3 drops.
Matrix4x4 NormalMatrix(const Matrix4x4& model) {
    Matrix4x4 inv = model.inverse(), out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = inv.at(c, r);
    return out;
}

const std::string& ShaderOf(const engine::Renderer& r) { return r.material().shader; }
// These two shaders go through DrawTransparent, cast nothing into the shadow map and keep their
// colour's alpha; every other shader is drawn opaque.
bool IsTransparent(const engine::Renderer& r) { return ShaderOf(r) == "Transparent" || ShaderOf(r) == "Light"; }
bool IsTable(const engine::Renderer& r) { return ShaderOf(r) == "Table"; }

// How wide a shape's foot is, in its own units, for the size of its shadow.
float FootprintOf(std::string_view mesh) {
    if (mesh == "Pawn") return 0.55f;
    if (mesh == "Column") return 0.45f;
    return 1.0f;
}

// How far below its origin a shape's foot lies, in its own units.
float FootDepthOf(std::string_view mesh) {
    return MeshBuilder::StandsOnGround(mesh) || mesh == "Plane" || mesh == "Disc" || mesh == "Ring" ||
                   mesh == "Quad"
               ? 0.0f
               : 0.5f;
}

// Points are column vectors, so a matrix holds its offset in the last column.
Vector3 Translation(const Matrix4x4& m) { return {m.at(0, 3), m.at(1, 3), m.at(2, 3)}; }

}  // namespace

// Points from the scene towards the light, so shadows fall along its negative. Its y must stay
// above zero, because UpdateGroundLight divides by it, and it must not be vertical, because
// UpdateShadowMap crosses it with the up axis.
Vector3 SceneRenderer::LightDirection() { return Vector3{-0.45f, 0.8f, -0.4f}.normalized(); }

// Makes no GL call and does not fail: it notes the shader dialect and marks the programs and the
// shadow map as still to be made. The first Render with an enabled camera builds the programs.
bool SceneRenderer::Init(bool gles, std::string& error) {
    error.clear();
    gles_ = gles;
    programs_ = Programs::NotYet;
    shadowMap_ = ShadowMap::NotYet;
    return true;
}

// Tries to build once. A refusal is remembered until Init or Shutdown resets the state, so the
// error is logged once and not every frame.
bool SceneRenderer::Prepare() {
    if (programs_ == Programs::NotYet) {
        std::string error;
        programs_ = Build(error) ? Programs::Ready : Programs::Refused;
        if (programs_ == Programs::Refused)
            engine::Log::Error("The 3D view cannot be drawn: " + error + ". Update the graphics driver.");
    }
    return programs_ == Programs::Ready;
}

bool SceneRenderer::Build(std::string& error) {
    const bool gles = gles_;
    // One program a mode, so that llvmpipe (which runs every branch of a shader whose lanes may
    // differ) shades each surface with its own code alone.
    for (int mode = 0; mode < kSurfaceModes; ++mode) {
        // As a constant, u_mode lets the shader compiler drop the branches of the other modes. The
        // mode number is also the index into surfaces_, which DrawItem relies on.
        const std::string fragment =
            "const int u_mode = " + std::to_string(mode) + ";\n" + kShadowTaps + kSurfaceFragment;
        if (!surfaces_[mode].Build("surface", kSurfaceVertex, fragment, gles, error)) return false;
    }
    // The chain stops at the first failure, so the error text is that of the program that failed.
    // What was built before it stays until Shutdown.
    if (!shadow_.Build("shadow", kSurfaceVertex, kShadowFragment, gles, error) ||
        !depth_.Build("shadow map", kDepthVertex, kDepthFragment, gles, error) ||
        !groundLight_.Build("ground light", kDepthVertex, std::string(kShadowTaps) + kGroundLightFragment, gles, error) ||
        !cameraBackground_.Init(gles, error))
        return false;
    // The table's wood, repeating, with mip levels for the far side.
    Image wood = TablePicture::Make();
    GenTextures(1, &tableTexture_);
    BindTexture(GL_TEXTURE_2D, tableTexture_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, wood.width, wood.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, wood.pixels.data());
    // The table's texture coordinates are world x and z divided by the tile size, which run far
    // outside 0 to 1, so the picture has to repeat.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // The minifying filter reads mip levels; without them the texture would be incomplete and
    // sample as black.
    GenerateMipmap(GL_TEXTURE_2D);
    BindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Returns whether a depth-only framebuffer could be made. On failure both names go back to 0, and
// the drawing code takes a non-zero shadowFramebuffer_ to mean that there is a shadow map.
bool SceneRenderer::InitShadowMap() {
    GLint before = 0;
    // The caller may be drawing into a framebuffer other than 0, so the current one is noted and
    // bound again afterwards.
    GetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    GenTextures(1, &shadowTexture_);
    BindTexture(GL_TEXTURE_2D, shadowTexture_);
    TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader reads this texture through a sampler2DShadow, which needs comparison switched on.
    // With GL_LEQUAL a point no farther from the light than the stored depth gives 1, lit, and one
    // behind it gives 0.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GenFramebuffers(1, &shadowFramebuffer_);
    BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, and some drivers call such a framebuffer incomplete unless
    // drawing and reading colour are both turned off.
    DrawBuffers(1, &none);
    ReadBuffer(GL_NONE);
    bool complete = CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    BindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(before));
    BindTexture(GL_TEXTURE_2D, 0);
    // Empties the GL error queue, so that a refused texture format is not blamed on a later call.
    while (GetError() != GL_NO_ERROR) {
    }
    if (!complete) {
        DeleteFramebuffers(1, &shadowFramebuffer_);
        DeleteTextures(1, &shadowTexture_);
        shadowFramebuffer_ = shadowTexture_ = 0;
    }
    return complete;
}

// Brings the object back to its state after Init, so a later Render creates everything again. Each
// name is set to 0 after deletion, which makes a second call harmless to the textures and
// framebuffers deleted here.
void SceneRenderer::Shutdown() {
    meshes_.Clear();
    textures_.Clear();
    for (ShaderProgram& p : surfaces_) p.Destroy();
    shadow_.Destroy();
    depth_.Destroy();
    groundLight_.Destroy();
    cameraBackground_.Shutdown();
    if (groundLightFramebuffer_) DeleteFramebuffers(1, &groundLightFramebuffer_);
    if (groundLightTexture_) DeleteTextures(1, &groundLightTexture_);
    groundLightFramebuffer_ = groundLightTexture_ = 0;
    groundLightWidth_ = groundLightHeight_ = 0;
    groundLit_ = groundLightComplete_ = false;
    if (shadowFramebuffer_) DeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) DeleteTextures(1, &shadowTexture_);
    if (tableTexture_) DeleteTextures(1, &tableTexture_);
    if (marksTexture_) DeleteTextures(1, &marksTexture_);
    shadowFramebuffer_ = shadowTexture_ = tableTexture_ = marksTexture_ = 0;
    shadowMap_ = ShadowMap::NotYet;
    programs_ = Programs::NotYet;
    marksKey_.clear();
    marked_ = false;
    // With the old key kept, an unchanged scene would look up to date and the new, still empty
    // shadow map would not be drawn.
    shadowKey_.clear();
    shadowsCast_ = false;
}

// Returns the number of cameras drawn. Without an enabled camera, or when the programs cannot be
// built, it still clears the window to the night colour and returns 0. The draw call count covers
// the shadow passes too.
int SceneRenderer::Render(int width, int height) {
    drawCalls_ = 0;
    // A scissor box left on by earlier drawing would cut off the clears and the shadow map.
    Disable(GL_SCISSOR_TEST);
    std::vector<engine::Camera*> cameras;
    for (engine::Camera* c : engine::Scene::Active().FindObjectsOfType<engine::Camera>())
        if (c->enabled()) cameras.push_back(c);
    // Lower depth is drawn first, so higher cameras paint over it; cameras of equal depth keep the
    // order in which they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    if (!cameras.empty() && !Prepare()) cameras.clear();
    if (!cameras.empty()) {
        // The order matters: both updates read the items and the ground that Collect finds. They
        // also run before the viewport is set, because the shadow passes change it.
        Collect();
        UpdateShadowMap();
        UpdateMarks();
    }

    Viewport(0, 0, width, height);
    // Clearing obeys the depth mask: with writes still off, the old depth values would survive.
    DepthMask(GL_TRUE);
    ClearColor(kNight.r, kNight.g, kNight.b, 1);
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cameras.empty()) return 0;
    for (engine::Camera* c : cameras) DrawCamera(*c, width, height);
    // Leaves depth test, culling and polygon offset off for whatever is drawn after the scene.
    BindVertexArray(0);
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    Disable(GL_POLYGON_OFFSET_FILL);
    return static_cast<int>(cameras.size());
}

// Takes a snapshot for this frame: each item holds a borrowed renderer pointer and a copy of its
// world matrix. Later steps work from this list and do not search the scene for renderers again.
void SceneRenderer::Collect() {
    items_.clear();
    ground_ = nullptr;
    hasGround_ = false;
    float groundArea = 0;
    size_t groundIndex = 0;
    for (engine::Renderer* r : engine::Scene::Active().FindObjectsOfType<engine::Renderer>()) {
        if (!r->enabled()) continue;
        const engine::Transform& t = r->transform();
        items_.push_back({r, t.localToWorldMatrix(), 0});
        // The largest plane is the ground that shadows fall on (the board); the table lies under it.
        if (r->mesh == "Plane" && !IsTable(*r) && !IsTransparent(*r)) {
            // The sign of the scale does not matter: 4 by -3 counts as 12. A plane of zero area
            // cannot become the ground, and of two equal planes the first found wins.
            Vector3 s = t.lossyScale();
            float area = std::fabs(s.x * s.z);
            if (area > groundArea)
                groundArea = area, groundHeight_ = t.position().y, hasGround_ = true, groundIndex = items_.size() - 1;
        }
    }
    // Set after the loop because growing the vector can move its elements, which would leave an
    // earlier pointer dangling.
    if (hasGround_) ground_ = &items_[groundIndex];
}

// Redraws the shadow map when a caster or the ground has changed, and sets shadowMatrix_ and
// shadowsCast_ for DrawCamera and DrawItem. With an unchanged key the last map, matrix and ground
// light all still hold, so a still scene costs no shadow drawing.
void SceneRenderer::UpdateShadowMap() {
    if (shadowMap_ == ShadowMap::NotYet) {
        // Nothing casts yet, so blob shadows would draw nothing either: the map waits.
        if (std::none_of(items_.begin(), items_.end(), [](const Item& i) { return i.renderer->castShadows; })) return;
        // Without a depth framebuffer the blob shadows stand in; that is no reason to stop.
        shadowMap_ = InitShadowMap() ? ShadowMap::Ready : ShadowMap::Unavailable;
    }
    // Zero here means that creating the map failed earlier; it is not tried again, and DrawCamera
    // draws blob shadows.
    if (!shadowFramebuffer_) return;
    // What the map depends on: every caster's shape and place, and the ground's.
    std::vector<float> key;
    auto addMatrix = [&](const Matrix4x4& m) { key.insert(key.end(), std::begin(m.m), std::end(m.m)); };
    std::vector<const Item*> casters;
    for (const Item& item : items_)
        if (item.renderer->castShadows && !IsTransparent(*item.renderer)) {
            casters.push_back(&item);
            addMatrix(item.model);
            // A float holds whole numbers exactly up to 2^24, so keeping 24 bits of the hash lets
            // it enter the key without rounding.
            key.push_back(static_cast<float>(std::hash<std::string>{}(item.renderer->mesh) & 0xFFFFFF));
        }
    if (ground_) addMatrix(ground_->model);
    if (key == shadowKey_) return;
    shadowKey_ = std::move(key);
    shadowsCast_ = !casters.empty();
    // With no casters the old map is left as it is; shadowsCast_ being false makes DrawItem switch
    // receiving off, so nobody reads it.
    if (!shadowsCast_) return;

    // The light's box: round the ground and every caster (their shapes lie within -0.5..1 of
    // their units), seen along the light.
    Vector3 f = -LightDirection();
    // The axes r and u span the plane across the light and f runs along it. All three are unit
    // length and perpendicular, so dot products with them give coordinates in the light's box.
    Vector3 r = Vector3::Cross(Vector3::up(), f).normalized();
    Vector3 u = Vector3::Cross(f, r);
    float lo[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
    float hi[3] = {-lo[0], -lo[1], -lo[2]};
    auto include = [&](Vector3 p) {
        const float d[3] = {Vector3::Dot(r, p), Vector3::Dot(u, p), Vector3::Dot(f, p)};
        for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], d[i]), hi[i] = std::max(hi[i], d[i]);
    };
    if (ground_)
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) include(ground_->model.MultiplyPoint3x4({x, 0, z}));
    // One box serves all shapes: y from -0.5 covers the centred ones and y up to 1 those that
    // stand on their origin.
    for (const Item* c : casters)
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 1.0f})
                for (float z : {-0.5f, 0.5f}) include(c->model.MultiplyPoint3x4({x, y, z}));
    // A margin keeps the filtered edge of the map off the ground, and depth room at both ends.
    for (int i = 0; i < 3; ++i) {
        // A span of 100 gets 2 on each side and a span of 10 gets the minimum of 0.5. That minimum
        // also keeps every span at 1 or more, so the divisions below cannot meet zero, even for a
        // flat extent.
        float margin = std::max(0.5f, (hi[i] - lo[i]) * 0.02f);
        lo[i] -= margin, hi[i] += margin;
    }
    // World to texture coordinates (0..1) and depth (0 nearest the light).
    Matrix4x4 toMap;
    const Vector3 axes[3] = {r, u, f};
    for (int i = 0; i < 3; ++i) {
        // Each row computes (axis . p - lo) / span. With lo = -3 and hi = 7, a point at 2 along
        // the axis maps to 5 / 10 = 0.5.
        float span = hi[i] - lo[i];
        toMap.at(i, 0) = axes[i].x / span;
        toMap.at(i, 1) = axes[i].y / span;
        toMap.at(i, 2) = axes[i].z / span;
        toMap.at(i, 3) = -lo[i] / span;
    }
    shadowMatrix_ = toMap;
    Matrix4x4 clip = toMap;  // the same in clip space: 2 t - 1
    // A row of 0.1 x + 0.3 becomes 0.2 x - 0.4, so x = 2 gives 0.5 in the map and 0 in clip space.
    // GL turns clip depth -1 to 1 back into 0 to 1, so stored depths can be compared directly with
    // the z of shadowMatrix_.
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < 3; ++c) clip.at(i, c) *= 2;
        clip.at(i, 3) = clip.at(i, 3) * 2 - 1;
    }

    // The shadow passes bind their own framebuffers; the one noted here is bound again at the end.
    GLint before = 0;
    GetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    Viewport(0, 0, kShadowMapSize, kShadowMapSize);
    DepthMask(GL_TRUE);
    Clear(GL_DEPTH_BUFFER_BIT);
    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LEQUAL);
    Disable(GL_BLEND);
    // Both sides: open shapes cast too. The offset keeps lit faces from shadowing themselves.
    Disable(GL_CULL_FACE);
    Enable(GL_POLYGON_OFFSET_FILL);
    PolygonOffset(2.5f, 8);
    depth_.Use();
    depth_.Set("u_viewProjection", clip);
    for (const Item* c : casters) {
        depth_.Set("u_model", c->model);
        MeshCache::Draw(meshes_.Get(c->renderer->mesh));
        ++drawCalls_;
    }
    Disable(GL_POLYGON_OFFSET_FILL);
    // Runs after the casters are drawn because it samples the finished map, and before the
    // framebuffer is restored because it leaves its own bound.
    if (ground_) UpdateGroundLight(casters);
    else groundLit_ = false;
    BindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(before));
    ++shadowMapDraws_;
}

// Needs a ground, a freshly drawn shadow map and its matrix. It evaluates the filtered shadow once
// per texel, so that the board and the table later need a single texture read per pixel.
void SceneRenderer::UpdateGroundLight(const std::vector<const Item*>& casters) {
    // The rectangle of the ground plane, in world x and z, that holds the ground and every
    // caster's shadow on it (each corner of a caster's box followed along the light down to it).
    const Vector3 light = LightDirection();
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {-lo[0], -lo[1]};
    auto include = [&](Vector3 p) {
        lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
        lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
    };
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) include(ground_->model.MultiplyPoint3x4({x, 0, z}));
    for (const Item* c : casters)
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 1.0f})
                for (float z : {-0.5f, 0.5f}) {
                    const Vector3 p = c->model.MultiplyPoint3x4({x, y, z});
                    include(p);
                    // Follows the light down to the ground's height. A corner at (0, 2, 0) over
                    // ground at 0 lands at about (1.125, 0, 1), since the light leans 0.45 in x
                    // and 0.4 in z for every 0.8 in y.
                    if (p.y > groundHeight_) include(p - light * ((p.y - groundHeight_) / light.y));
                }
    // Room for the filter's reach and for the lit border texels.
    for (int i = 0; i < 2; ++i) {
        const float margin = std::max(0.5f, (hi[i] - lo[i]) * 0.02f);
        lo[i] -= margin, hi[i] += margin;
    }
    const float w = hi[0] - lo[0], d = hi[1] - lo[1];
    // The longer side gets the full size and the other is scaled to match, so texels stay about
    // square: 20 by 10 units gives full width and half height. The floor of 16 leaves texels
    // inside the lit border for very narrow grounds.
    const int width = w >= d ? kGroundLightSize : std::max(16, static_cast<int>(std::lround(kGroundLightSize * w / d)));
    const int height = d >= w ? kGroundLightSize : std::max(16, static_cast<int>(std::lround(kGroundLightSize * d / w)));
    // Stored as corner and inverse size, so the shader finds its texture coordinate by a
    // subtraction and a multiplication: with corner -10 and size 20, x = 0 gives 10 * 0.05 = 0.5.
    groundRect_ = Color{lo[0], lo[1], 1 / w, 1 / d};

    // Storage is made anew when the size changes; otherwise the texture and the known completeness
    // are used again.
    if (!groundLightTexture_ || width != groundLightWidth_ || height != groundLightHeight_) {
        if (!groundLightTexture_) GenTextures(1, &groundLightTexture_);
        BindTexture(GL_TEXTURE_2D, groundLightTexture_);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        BindTexture(GL_TEXTURE_2D, 0);
        if (!groundLightFramebuffer_) GenFramebuffers(1, &groundLightFramebuffer_);
        BindFramebuffer(GL_FRAMEBUFFER, groundLightFramebuffer_);
        FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, groundLightTexture_, 0);
        const GLenum colour = GL_COLOR_ATTACHMENT0;
        DrawBuffers(1, &colour);
        groundLightWidth_ = width, groundLightHeight_ = height;
        groundLightComplete_ = CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // If the framebuffer is incomplete, the flat pictures are drawn as fully lit, while standing
    // things still read the shadow map.
    groundLit_ = groundLightComplete_;
    if (!groundLit_) return;
    BindFramebuffer(GL_FRAMEBUFFER, groundLightFramebuffer_);
    Viewport(0, 0, width, height);
    Disable(GL_DEPTH_TEST);
    DepthMask(GL_FALSE);
    // The shadow map goes on unit 1, matching the sampler set below. Unit 0 is made active again
    // because other code binds its textures to whichever unit is active.
    ActiveTexture(GL_TEXTURE1);
    BindTexture(GL_TEXTURE_2D, shadowTexture_);
    ActiveTexture(GL_TEXTURE0);
    groundLight_.Use();
    groundLight_.Set("u_shadowMap", 1);
    groundLight_.Set("u_shadowStep", engine::Vector2{kShadowStep, kShadowStep});
    groundLight_.Set("u_shadowMatrix", shadowMatrix_);
    groundLight_.Set("u_groundRect", groundRect_);
    groundLight_.Set("u_size", engine::Vector2{static_cast<float>(width), static_cast<float>(height)});
    groundLight_.Set("u_groundHeight", groundHeight_);
    // The quad (-0.5 to 0.5) stretched over the whole of clip space.
    groundLight_.Set("u_viewProjection", Matrix4x4::identity());
    // Culling and blending are still off from UpdateShadowMap, so the one-sided quad is drawn
    // whichever way it faces and overwrites each texel.
    groundLight_.Set("u_model", Matrix4x4::TRS({}, engine::Quaternion::identity(), {2, 2, 1}));
    MeshCache::Draw(meshes_.Get("Quad"));
    ++drawCalls_;
    DepthMask(GL_TRUE);
}

// Builds a lookup texture that tells a pixel of the ground which mark it may belong to, so the
// shader needs one read instead of a loop over all marks. It sets marked_, which DrawCamera and
// DrawOpaque go by.
void SceneRenderer::UpdateMarks() {
    const engine::Renderer* ground = ground_ ? ground_->renderer : nullptr;
    // Written as a negated comparison so that a radius that is not a number is turned away along
    // with zero and negative ones.
    if (!ground || ground->marks.empty() || !(ground->markRadius > 0)) {
        marked_ = false;
        return;
    }
    // What the map was made for: the marks and the ground's size (its scale sets the cells).
    const Vector3 s = ground->transform().lossyScale();
    std::vector<float> key{std::fabs(s.x), std::fabs(s.z), ground->markRadius};
    for (engine::Vector2 m : ground->marks) key.push_back(m.x), key.push_back(m.y);
    marked_ = true;
    // The texture is checked too, since a matching key is worth nothing without the picture made
    // for it.
    if (key == marksKey_ && marksTexture_) return;
    marksKey_ = std::move(key);

    // Each cell holds the uv of the nearest mark's middle within a little more than its radius:
    // 16 bits for u in red and green, for v in blue and alpha.
    const float sx = std::max(std::fabs(s.x), 1e-3f), sz = std::max(std::fabs(s.z), 1e-3f);
    const int w = kMarksWidth;
    // Rows follow the ground's proportions, so cells are about square in ground units: a ground
    // twice as deep as wide gets twice as many rows as columns. The limits bound the memory for
    // extreme shapes.
    const int h = std::clamp(static_cast<int>(std::lround(kMarksWidth * sz / sx)), 16, 4 * kMarksWidth);
    std::vector<uint8_t> cells(static_cast<size_t>(w) * h * 4, 0);
    std::vector<float> nearest(static_cast<size_t>(w) * h, std::numeric_limits<float>::max());
    // A point in a square cell lies at most about 0.71 cell widths from the cell's middle, so 1.5
    // cells of extra reach fill all cells that the mark's rim touches. The shader then tests the
    // exact radius itself.
    const float reach = ground->markRadius + 1.5f * std::max(sx / w, sz / h);
    for (engine::Vector2 m : ground->marks) {
        // Plane x runs with u, z against v.
        const float cu = m.x + 0.5f, cv = 0.5f - m.y;
        // A mark whose middle is off the picture is left out, which also keeps the 16-bit values
        // below in range.
        if (cu < 0 || cu > 1 || cv < 0 || cv > 1) continue;
        // The cells worth testing, clipped to the map. With w = 64, cu = 0.25 and reach / sx =
        // 0.125, the columns are 8 to 24.
        const int x0 = std::max(0, static_cast<int>((cu - reach / sx) * w)), x1 = std::min(w - 1, static_cast<int>((cu + reach / sx) * w));
        const int y0 = std::max(0, static_cast<int>((cv - reach / sz) * h)), y1 = std::min(h - 1, static_cast<int>((cv + reach / sz) * h));
        // For cu = 0.25 this gives 16384, stored as the bytes 64 and 0; MarkAt reads back 64 * 256
        // / 65535, or 0.250004.
        const auto u16 = static_cast<uint32_t>(std::lround(cu * 65535)), v16 = static_cast<uint32_t>(std::lround(cv * 65535));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Measured from the cell's middle in ground units, so a mark stays round on a
                // ground that is not square.
                const float d = std::hypot(((static_cast<float>(x) + 0.5f) / w - cu) * sx, ((static_cast<float>(y) + 0.5f) / h - cv) * sz);
                const size_t i = static_cast<size_t>(y) * w + x;
                // Where marks overlap, the nearest one owns the cell; at equal distance the
                // earlier mark keeps it.
                if (d > reach || d >= nearest[i]) continue;
                nearest[i] = d;
                uint8_t* c = &cells[i * 4];
                c[0] = static_cast<uint8_t>(u16 >> 8), c[1] = static_cast<uint8_t>(u16 & 0xFF);
                c[2] = static_cast<uint8_t>(v16 >> 8), c[3] = static_cast<uint8_t>(v16 & 0xFF);
            }
    }
    if (!marksTexture_) GenTextures(1, &marksTexture_);
    BindTexture(GL_TEXTURE_2D, marksTexture_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, cells.data());
    // Blending neighbouring cells would mix the high and low bytes of different marks and decode
    // to a place where no mark is.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    BindTexture(GL_TEXTURE_2D, 0);
}

// Draws one camera's view over the full window. The shared textures must be up to date, as this
// sets the uniforms that describe them and binds them before the three drawing steps.
void SceneRenderer::DrawCamera(engine::Camera& camera, int width, int height) {
    Color bg = camera.backgroundColor;
    DepthMask(GL_TRUE);
    bool cameraPicture = false;
    if (camera.clearDepthOnly) {
        // Keeps the colours of earlier cameras, so this one draws on top of them.
        Clear(GL_DEPTH_BUFFER_BIT);
    } else {
        ClearColor(bg.r, bg.g, bg.b, 1);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Only the main camera gets the live picture behind the scene. Its depth is cleared again
        // afterwards, so that nothing in the scene can be hidden by the background.
        if (&camera == engine::Camera::main() && cameraBackground_.Draw(width, height)) {
            cameraPicture = true;
            DepthMask(GL_TRUE);
            Clear(GL_DEPTH_BUFFER_BIT);
        }
    }
    Matrix4x4 view = camera.worldToCameraMatrix();
    Matrix4x4 viewProjection = camera.projectionMatrix() * view;
    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LEQUAL);
    Enable(GL_CULL_FACE);
    // The world is left-handed, so outward faces wind clockwise on screen.
    FrontFace(GL_CW);
    CullFace(GL_BACK);

    // Each program keeps its own uniform values, so shared ones are set in all of them. Texture
    // units are fixed: 0 for the item's picture, 1 for the shadow map, 2 for the marks and 3 for
    // the ground's light.
    SetAll("u_texture", 0);
    SetAll("u_shadowMap", 1);
    SetAll("u_viewProjection", viewProjection);
    SetAll("u_shadowMatrix", shadowMatrix_);
    SetAll("u_shadowLight", kShadowLight);
    SetAll("u_shadowStep", engine::Vector2{kShadowStep, kShadowStep});
    SetAll("u_groundLight", 3);
    SetAll("u_groundRect", groundRect_);
    SetAll("u_lightDirection", LightDirection());
    SetAll("u_lightColor", kLightColor);
    SetAll("u_ambient", kAmbient);
    // A radius of zero switches the clearing off; DrawTransparent sets a real one around each
    // light.
    SetAll("u_clear", Vector3{});
    SetAll("u_eye", camera.transform().position());
    // The table's pool of light round the ground's middle; the room's dark is the clear colour.
    Vector3 middle = ground_ ? Translation(ground_->model) : Vector3{};
    float halfDiagonal = 50;
    if (ground_) {
        Vector3 s = ground_->renderer->transform().lossyScale();
        // A ground of 6 by 8 gives 5. The table is then fully lit up to 5 * 1.6 = 8 units from the
        // middle and reaches the background colour at 8 * 2.6 = 20.8.
        halfDiagonal = 0.5f * std::hypot(s.x, s.z);
    }
    SetAll("u_table", Color{middle.x, middle.z, halfDiagonal * kTablePool, 1 / TablePicture::kTileUnits});
    SetAll("u_tableFar", Vector3{bg.r, bg.g, bg.b});
    // The marks on the ground turn so that "up" in their picture is the camera's up on the
    // ground (the picture reads upright looking towards its top edge, v = 0).
    SetAll("u_marks", 2);
    SetAll("u_hasMarks", marked_ ? 1 : 0);
    if (marked_) {
        const engine::Renderer& g = *ground_->renderer;
        const Vector3 s = g.transform().lossyScale();
        SetAll("u_markScale", engine::Vector2{std::fabs(s.x), std::fabs(s.z)});
        SetAll("u_markRadius", g.markRadius);
        const Matrix4x4 groundInverse = ground_->model.inverse();
        SetAll("u_groundInverse", groundInverse);
        // Worked out once here because the shader needs the eye in the ground's space for every
        // light pixel, and it is the same for all of them.
        SetAll("u_groundEye", groundInverse.MultiplyPoint3x4(camera.transform().position()));
        // The second row of the view matrix is the camera's up axis in world space; the first and
        // third columns of the ground's matrix are its own x and z axes.
        const Vector3 up{view.at(1, 0), view.at(1, 1), view.at(1, 2)};
        const Vector3 ax = Vector3{ground_->model.at(0, 0), ground_->model.at(1, 0), ground_->model.at(2, 0)}.normalized();
        const Vector3 az = Vector3{ground_->model.at(0, 2), ground_->model.at(1, 2), ground_->model.at(2, 2)}.normalized();
        engine::Vector2 h{Vector3::Dot(up, ax), -Vector3::Dot(up, az)};  // in the picture's u, v
        const float n = std::hypot(h.x, h.y);
        // If the camera's up stands square to the ground, it has no direction on it and the marks
        // stay unturned: h = (0, -1) gives the turn (1, 0). For h = (1, 0) the turn is (0, -1),
        // which takes d = (1, 0) to (0, -1), the picture's up.
        h = n > 1e-4f ? engine::Vector2{h.x / n, h.y / n} : engine::Vector2{0, -1};
        // The turn that takes the camera's up on the ground to the picture's up (0, -1).
        SetAll("u_markTurn", engine::Vector2{-h.y, -h.x});
    }
    ActiveTexture(GL_TEXTURE3);
    BindTexture(GL_TEXTURE_2D, groundLit_ ? groundLightTexture_ : 0);
    ActiveTexture(GL_TEXTURE2);
    BindTexture(GL_TEXTURE_2D, marked_ ? marksTexture_ : 0);
    ActiveTexture(GL_TEXTURE1);
    BindTexture(GL_TEXTURE_2D, shadowFramebuffer_ ? shadowTexture_ : 0);
    // DrawItem binds each item's picture to the active unit, so unit 0 must be the active one from
    // here on.
    ActiveTexture(GL_TEXTURE0);
    DrawOpaque(cameraPicture);
    if (!shadowFramebuffer_) DrawBlobShadows(viewProjection);
    // Comes last because blending needs the finished background, and the opaque depth hides what
    // lies behind.
    DrawTransparent(viewProjection, view, width, height);
}

// Leaves the last surface program current, so drawing code must select its own program afterwards,
// as DrawItem does.
template <class T>
void SceneRenderer::SetAll(const char* uniform, const T& value) {
    for (ShaderProgram& p : surfaces_) {
        p.Use();
        p.Set(uniform, value);
    }
}

// Picks the program, picture and uniforms for one item and draws it. Blending, depth writes and
// culling are the caller's to set; the polygon offset is switched off again after a decal.
void SceneRenderer::DrawItem(const Item& item, int mode, bool receive) {
    const engine::Renderer& r = *item.renderer;
    bool decal = MeshBuilder::IsDecal(r.mesh);
    if (decal) {
        Enable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the decal towards the eye in depth, so it wins against the surface
        // it lies on.
        PolygonOffset(-2, -4);
    }
    BindTexture(GL_TEXTURE_2D, mode == kTable ? tableTexture_ : textures_.Get(r.material().texture).id);
    Color c = r.material().color;
    // The shader multiplies the colour by this alpha, so an opaque item with alpha below 1 would
    // otherwise come out darker.
    if (!IsTransparent(r)) c.a = 1;
    ShaderProgram& surface = surfaces_[mode];
    surface.Use();
    surface.Set("u_color", c);
    // Flat things on the ground read the ground's light, standing things the shadow map.
    const bool fromMap = mode == kLit || mode == kShadowOnly;
    // Shadows are read if the caller asks for them, something casts, and the source that this mode
    // reads exists. Otherwise KeyLight returns 1, full light.
    surface.Set("u_receive", receive && shadowsCast_ && (fromMap || groundLit_) ? 1 : 0);
    surface.Set("u_model", item.model);
    surface.Set("u_normalMatrix", NormalMatrix(item.model));
    MeshCache::Draw(meshes_.Get(r.mesh));
    ++drawCalls_;
    if (decal) Disable(GL_POLYGON_OFFSET_FILL);
}

// With a camera picture behind the scene, the ground and the tables are not drawn, since they
// would cover it; the ground then adds its shadows alone.
void SceneRenderer::DrawOpaque(bool cameraPicture) {
    Disable(GL_BLEND);
    DepthMask(GL_TRUE);
    const bool mapped = shadowFramebuffer_ != 0;
    // Standing things first: the ground and the table behind them then skip the hidden pixels.
    std::vector<const Item*> tables;
    for (const Item& item : items_) {
        const engine::Renderer& r = *item.renderer;
        if (IsTransparent(r) || &item == ground_) continue;
        if (IsTable(r)) {
            if (!cameraPicture) tables.push_back(&item);
            continue;
        }
        // Only the "Lit" shader is shaded and receives shadows here; any other opaque shader shows
        // its picture plain.
        bool lit = ShaderOf(r) == "Lit";
        DrawItem(item, lit ? kLit : kUnlit, mapped && lit);
    }
    // Drawn before the tables so that its depth spares the table's pixels beneath it. The marked
    // program is chosen when there is a marks map to read.
    if (ground_ && !cameraPicture) DrawItem(*ground_, marked_ ? kMarked : kUnlit, mapped);
    for (const Item* t : tables) DrawItem(*t, kTable, mapped);
    if (ground_ && cameraPicture && mapped && shadowsCast_) {
        // Over the camera's picture of the print: its shadows alone.
        Enable(GL_BLEND);
        // The shadow's colour is black, so this leaves the background times one minus alpha.
        BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DepthMask(GL_FALSE);
        DrawItem(*ground_, kShadowOnly, true);
        DepthMask(GL_TRUE);
        Disable(GL_BLEND);
    }
}

void SceneRenderer::DrawBlobShadows(const Matrix4x4& viewProjection) {
    bool any = std::any_of(items_.begin(), items_.end(), [](const Item& i) { return i.renderer->castShadows; });
    if (!any) return;
    shadow_.Use();
    shadow_.Set("u_viewProjection", viewProjection);
    shadow_.Set("u_color", kShadowColor);
    Enable(GL_BLEND);
    BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The discs test depth but do not write it, so overlapping shadows do not cut each other off.
    DepthMask(GL_FALSE);
    Enable(GL_POLYGON_OFFSET_FILL);
    PolygonOffset(-1, -2);
    const GpuMesh& disc = meshes_.Get("Disc");
    Vector3 light = LightDirection();
    for (const Item& item : items_) {
        const engine::Renderer& r = *item.renderer;
        if (!r.castShadows) continue;
        const engine::Transform& t = r.transform();
        Vector3 s = t.lossyScale();
        // The disc has diameter 1, so this is the shadow's width: a Pawn at scale 2 gets 0.55 * 2
        // * 1.5 = 1.65.
        float foot = FootprintOf(r.mesh) * std::max(std::fabs(s.x), std::fabs(s.z)) * 1.5f;
        Vector3 base = t.position() - t.up() * (FootDepthOf(r.mesh) * std::fabs(s.y));
        // A thing whose foot is below the ground's height, or in a scene without a ground, gets
        // its shadow at its own foot.
        float ground = hasGround_ && base.y >= groundHeight_ ? groundHeight_ : base.y;
        // Taller things throw their shadow a little further away from the light.
        float lift = std::max(0.0f, base.y - ground) + std::fabs(s.y) * 0.25f;
        // The shift runs against the light's direction. A thing of height scale 2 standing on the
        // ground has a lift of 0.5, and its shadow moves by about 0.07 in x and 0.06 in z.
        Vector3 at{base.x - light.x * lift * 0.3f, ground, base.z - light.z * lift * 0.3f};
        Matrix4x4 model = Matrix4x4::TRS(at, engine::Quaternion::identity(), {foot, 1, foot});
        shadow_.Set("u_model", model);
        // The blob's fragment shader does not read the normal, so the model matrix serves without
        // inverting it.
        shadow_.Set("u_normalMatrix", model);
        MeshCache::Draw(disc);
        ++drawCalls_;
    }
    Disable(GL_POLYGON_OFFSET_FILL);
}

// Draws transparent items over the finished opaque picture. It relies on the depth test and
// winding set by DrawCamera and leaves culling on back faces.
void SceneRenderer::DrawTransparent(const Matrix4x4& viewProjection, const Matrix4x4& view, int width,
                                    int height) {
    std::vector<Item*> list;
    for (Item& item : items_)
        if (IsTransparent(*item.renderer)) {
            // The camera looks along negative z in view space, so an item at z = -5 is at distance
            // 5.
            item.distance = -view.MultiplyPoint3x4(Translation(item.model)).z;
            list.push_back(&item);
        }
    if (list.empty()) return;
    // The sorting order decides first; within it, farther items come first so that nearer ones
    // blend over them. Ties keep the order of collection.
    std::stable_sort(list.begin(), list.end(), [](const Item* a, const Item* b) {
        if (a->renderer->sortingOrder != b->renderer->sortingOrder)
            return a->renderer->sortingOrder < b->renderer->sortingOrder;
        return a->distance > b->distance;
    });
    Enable(GL_BLEND);
    BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent things are still hidden by opaque ones but write no depth, so one does not cut
    // holes into another drawn after it.
    DepthMask(GL_FALSE);
    // The camera's right in the world, for the size of a number's clearance on the screen.
    const Vector3 right = Vector3{view.at(0, 0), view.at(0, 1), view.at(0, 2)}.normalized();
    auto toWindow = [&](Vector3 world, engine::Vector2& out) {
        Vector3 ndc = viewProjection.MultiplyPoint(world);
        // Clip coordinates of -1 to 1 become pixels from the lower left corner, the same as
        // gl_FragCoord: 0 on a window 800 wide gives 400.
        out = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height)};
        return view.MultiplyPoint3x4(world).z < 0;  // in front of the camera
    };
    for (const Item* item : list) {
        bool light = ShaderOf(*item->renderer) == "Light";
        if (light) {
            Vector3 foot = Translation(item->model);
            engine::Vector2 at, edge;
            Vector3 clear{};
            // The radius is the distance on screen between the light's origin and a point
            // kNumberClearance to the camera's right of it. If either is behind the camera, the
            // radius stays 0 and nothing is cleared.
            if (toWindow(foot, at) && toWindow(foot + right * kNumberClearance, edge))
                clear = {at.x, at.y, std::hypot(edge.x - at.x, edge.y - at.y)};
            SetAll("u_clear", clear);
        }
        // Back faces are drawn first and front faces after them, so a closed shape's far side
        // blends under its near side. One-sided flat shapes show from both sides this way.
        CullFace(GL_FRONT);
        DrawItem(*item, light ? kLight : kUnlit, false);
        CullFace(GL_BACK);
        DrawItem(*item, light ? kLight : kUnlit, false);
        if (light) SetAll("u_clear", Vector3{});
    }
    // Depth writes go back on because a later clear of the depth buffer would otherwise do
    // nothing.
    DepthMask(GL_TRUE);
    Disable(GL_BLEND);
}

}  // namespace frontend::gl
