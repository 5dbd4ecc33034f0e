#include "frontend/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/gl/GlApi.h"
#include "frontend/gl/MeshBuilder.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace frontend::gl {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_normalMatrix;
uniform mat4 u_viewProjection;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    v_normal = mat3(u_normalMatrix) * a_normal;
    v_uv = a_uv;
    gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0));
}
)";

constexpr const char* kSurfaceFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_lit;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    vec4 c = vec4(t.rgb * u_color.rgb * u_color.a, t.a * u_color.a);
    if (u_lit == 1) {
        // Wrapped diffuse light: the side away from the light darkens gently instead of going flat.
        float d = dot(normalize(v_normal), u_lightDirection);
        float wrapped = clamp(d * 0.65 + 0.35, 0.0, 1.0);
        c.rgb *= u_ambient + u_lightColor * wrapped;
    }
    o_color = c;
}
)";

constexpr const char* kShadowFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
out vec4 o_color;
void main() {
    float r = length(v_uv - vec2(0.5)) * 2.0;
    float a = u_color.a * (1.0 - smoothstep(0.2, 1.0, r));
    o_color = vec4(u_color.rgb * a, a);
}
)";

const Color kShadowColor{0.01f, 0.02f, 0.05f, 0.5f};
// Faces up get full light (a lit board shows its picture as drawn); faces turned away keep the
// cool ambient part, so that shapes read in 3D.
const Vector3 kAmbient{0.46f, 0.48f, 0.54f};
const Vector3 kLightColor{0.62f, 0.60f, 0.55f};

Matrix4x4 NormalMatrix(const Matrix4x4& model) {
    Matrix4x4 inv = model.inverse(), out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = inv.at(c, r);
    return out;
}

bool IsTransparent(const engine::Renderer& r) { return r.material().shader == "Transparent"; }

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

}  // namespace

Vector3 SceneRenderer::LightDirection() { return Vector3{-0.45f, 0.8f, -0.4f}.normalized(); }

bool SceneRenderer::Init(bool gles, std::string& error) {
    return surface_.Build("surface", kSurfaceVertex, kSurfaceFragment, gles, error) &&
           shadow_.Build("shadow", kSurfaceVertex, kShadowFragment, gles, error) &&
           cameraBackground_.Init(gles, error);
}

void SceneRenderer::Shutdown() {
    meshes_.Clear();
    textures_.Clear();
    surface_.Destroy();
    shadow_.Destroy();
    cameraBackground_.Shutdown();
}

int SceneRenderer::Render(int width, int height) {
    drawCalls_ = 0;
    Viewport(0, 0, width, height);
    Disable(GL_SCISSOR_TEST);
    std::vector<engine::Camera*> cameras;
    for (engine::Camera* c : engine::Scene::Active().FindObjectsOfType<engine::Camera>())
        if (c->enabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });

    DepthMask(GL_TRUE);
    ClearColor(kNight.r, kNight.g, kNight.b, 1);
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cameras.empty()) return 0;
    Collect();
    for (engine::Camera* c : cameras) DrawCamera(*c, width, height);
    BindVertexArray(0);
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    Disable(GL_POLYGON_OFFSET_FILL);
    return static_cast<int>(cameras.size());
}

void SceneRenderer::Collect() {
    items_.clear();
    hasGround_ = false;
    float groundArea = 0;
    for (engine::Renderer* r : engine::Scene::Active().FindObjectsOfType<engine::Renderer>()) {
        if (!r->enabled()) continue;
        const engine::Transform& t = r->transform();
        items_.push_back({r, t.localToWorldMatrix(), 0});
        // The largest plane is the ground that shadows fall on (the board).
        if (r->mesh == "Plane") {
            Vector3 s = t.lossyScale();
            float area = std::fabs(s.x * s.z);
            if (area > groundArea) groundArea = area, groundHeight_ = t.position().y, hasGround_ = true;
        }
    }
}

void SceneRenderer::DrawCamera(engine::Camera& camera, int width, int height) {
    Color bg = camera.backgroundColor;
    DepthMask(GL_TRUE);
    if (camera.clearDepthOnly) {
        Clear(GL_DEPTH_BUFFER_BIT);
    } else {
        ClearColor(bg.r, bg.g, bg.b, 1);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (&camera == engine::Camera::main() && cameraBackground_.Draw(width, height)) {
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
    ActiveTexture(GL_TEXTURE0);

    surface_.Use();
    surface_.Set("u_texture", 0);
    surface_.Set("u_viewProjection", viewProjection);
    surface_.Set("u_lightDirection", LightDirection());
    surface_.Set("u_lightColor", kLightColor);
    surface_.Set("u_ambient", kAmbient);
    DrawOpaque(viewProjection);
    DrawShadows(viewProjection);
    DrawTransparent(viewProjection, view);
}

void SceneRenderer::DrawItem(const Item& item, bool lit) {
    const engine::Renderer& r = *item.renderer;
    bool decal = MeshBuilder::IsDecal(r.mesh);
    if (decal) {
        Enable(GL_POLYGON_OFFSET_FILL);
        PolygonOffset(-2, -4);
    }
    const Texture& tex = textures_.Get(r.material().texture);
    BindTexture(GL_TEXTURE_2D, tex.id);
    Color c = r.material().color;
    if (!IsTransparent(r)) c.a = 1;
    surface_.Set("u_color", c);
    surface_.Set("u_lit", lit ? 1 : 0);
    surface_.Set("u_model", item.model);
    surface_.Set("u_normalMatrix", NormalMatrix(item.model));
    MeshCache::Draw(meshes_.Get(r.mesh));
    ++drawCalls_;
    if (decal) Disable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawOpaque(const Matrix4x4&) {
    Disable(GL_BLEND);
    DepthMask(GL_TRUE);
    for (const Item& item : items_)
        if (!IsTransparent(*item.renderer)) DrawItem(item, item.renderer->material().shader == "Lit");
}

void SceneRenderer::DrawShadows(const Matrix4x4& viewProjection) {
    bool any = std::any_of(items_.begin(), items_.end(), [](const Item& i) { return i.renderer->castShadows; });
    if (!any) return;
    shadow_.Use();
    shadow_.Set("u_viewProjection", viewProjection);
    shadow_.Set("u_color", kShadowColor);
    Enable(GL_BLEND);
    BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
        float foot = FootprintOf(r.mesh) * std::max(std::fabs(s.x), std::fabs(s.z)) * 1.5f;
        Vector3 base = t.position() - t.up() * (FootDepthOf(r.mesh) * std::fabs(s.y));
        float ground = hasGround_ && base.y >= groundHeight_ ? groundHeight_ : base.y;
        // Taller things throw their shadow a little further away from the light.
        float lift = std::max(0.0f, base.y - ground) + std::fabs(s.y) * 0.25f;
        Vector3 at{base.x - light.x * lift * 0.3f, ground, base.z - light.z * lift * 0.3f};
        Matrix4x4 model = Matrix4x4::TRS(at, engine::Quaternion::identity(), {foot, 1, foot});
        shadow_.Set("u_model", model);
        shadow_.Set("u_normalMatrix", model);
        MeshCache::Draw(disc);
        ++drawCalls_;
    }
    Disable(GL_POLYGON_OFFSET_FILL);
    surface_.Use();
}

void SceneRenderer::DrawTransparent(const Matrix4x4&, const Matrix4x4& view) {
    std::vector<Item*> list;
    for (Item& item : items_)
        if (IsTransparent(*item.renderer)) {
            Vector3 p{item.model.at(0, 3), item.model.at(1, 3), item.model.at(2, 3)};
            item.distance = -view.MultiplyPoint3x4(p).z;
            list.push_back(&item);
        }
    if (list.empty()) return;
    std::stable_sort(list.begin(), list.end(), [](const Item* a, const Item* b) {
        if (a->renderer->sortingOrder != b->renderer->sortingOrder)
            return a->renderer->sortingOrder < b->renderer->sortingOrder;
        return a->distance > b->distance;
    });
    Enable(GL_BLEND);
    BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DepthMask(GL_FALSE);
    for (const Item* item : list) {
        CullFace(GL_FRONT);
        DrawItem(*item, false);
        CullFace(GL_BACK);
        DrawItem(*item, false);
    }
    DepthMask(GL_TRUE);
    Disable(GL_BLEND);
}

}  // namespace frontend::gl
