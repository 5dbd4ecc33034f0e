// Draws the 3D scene: every enabled engine::Renderer on an active object, seen by each enabled
// camera in order of depth (the main camera among them).
//
// Light: one key light from the upper left ("LightDirection") with a cool ambient light, so that
// no face goes black. Renderers that cast shadows are drawn from the light into a depth map (the
// shadow map, 1024 x 1024, drawn again only when one of them moves or the ground changes). Lit
// surfaces sample it four times with filtering, which softens the shadows' edges. The ground and
// the table lie in one plane: with the map, the filtered light on that plane is drawn once into
// the ground's light (one texel per point of a rectangle round the ground and the shadows thrown
// on it, lit at its border), and they read it with one filtered sample a pixel. Where the driver
// gives no depth framebuffer, soft blob shadows stand in.
//
// Per camera: clear (colour and depth, or depth only); opaque surfaces ("Unlit", "Lit") with the
// standing things first, then the ground (the largest plane, the board) and the "Table" last, so
// the depth test spares the pixels they hide; then "Transparent" and "Light" surfaces from the
// back to the front (lower sorting orders first), their inner sides before their outer ones.
// Disc, Ring and Glow lie on what is under them with a depth offset. Colours blend
// premultiplied. A "Light" surface keeps the location number under its origin clear: within a
// circle of kNumberClearance world units round it, as it shows on the screen, it fades out; and
// where the ground has marks (engine::Renderer::marks, its location discs), it fades out wherever
// a mark lies behind it as the camera sees it. Each mark's picture turns about its middle so that
// its number reads upright from the camera.
//
// While a real camera's picture is the AR view (tracking::Tracker::CameraDrivesView), the main
// camera draws it first, in place of its clear colour, and then neither the table nor the
// ground: only what stands on the board, whose shadows darken the picture of the print.
#pragma once

#include <string>
#include <vector>

#include "frontend/gl/CameraBackground.h"
#include "frontend/gl/MeshCache.h"
#include "frontend/gl/ShaderProgram.h"
#include "frontend/gl/TextureCache.h"
#include "platform/engine/Math.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace frontend::gl {

class SceneRenderer {
public:
    // Readies the renderer for a GL ES (true) or desktop context. The shaders, the table's
    // picture and the camera picture's quad are made when a camera first has to be drawn
    // (screens without a 3D view never hold them); a driver that refuses them is logged once
    // and the 3D view stays the clear colour. Always true.
    bool Init(bool gles, std::string& error);
    // Draws the active scene into the current framebuffer of `width` x `height` pixels.
    // Returns the number of cameras drawn; with none it only clears to the night colour.
    int Render(int width, int height);
    // Frees the GL objects (needs the context).
    void Shutdown();

    // The colour the screen shows where no camera draws (#0B1426).
    static constexpr engine::Color kNight{0.0431f, 0.0784f, 0.149f, 1};
    // Towards the light, in world space (from the upper left, in front of the board).
    static engine::Vector3 LightDirection();
    // How much of the light a surface in full shadow still gets, besides the ambient light.
    static constexpr float kShadowLight = 0.35f;
    // The radius round a "Light" surface's origin, in world units, that it leaves clear on the
    // screen. A printed disc is 2.6 units across (1.3 round its middle) and its number, three
    // digits included, reaches 1.1 from the middle; on a ground with marks the marks keep all of
    // it clear. This circle is what a ground without marks gets: the number's middle digits. A
    // circle as wide as the whole number would dim the glow just past the disc's rim above and
    // below it, where the board is foreshortened on the screen.
    static constexpr float kNumberClearance = 0.8f;
    // Pixels a side of the shadow map, and of the longer side of the ground's light.
    static constexpr int kShadowMapSize = 1024;
    static constexpr int kGroundLightSize = 1024;

    // Surfaces drawn in the last Render, shadows included.
    int drawCalls() const { return drawCalls_; }
    // Whether shadows come from the shadow map (false: blob shadows, the driver gave no depth
    // framebuffer), and how often it was drawn. The map is made when the first caster is drawn.
    bool shadowMapped() const { return shadowMap_ != ShadowMap::Unavailable; }
    // Whether the shadow map's storage is allocated.
    bool shadowMapAllocated() const { return shadowFramebuffer_ != 0; }
    int shadowMapDraws() const { return shadowMapDraws_; }
    TextureCache& textures() { return textures_; }

private:
    struct Item {
        engine::Renderer* renderer;
        engine::Matrix4x4 model;
        float distance;  // from the camera along its view axis
    };

    // Makes what Init put off, once; false when the driver refused it.
    bool Prepare();
    bool Build(std::string& error);
    void Collect();
    bool InitShadowMap();
    void UpdateShadowMap();
    void UpdateGroundLight(const std::vector<const Item*>& casters);
    void UpdateMarks();
    void DrawCamera(engine::Camera& camera, int width, int height);
    void DrawOpaque(bool cameraPicture);
    void DrawBlobShadows(const engine::Matrix4x4& viewProjection);
    void DrawTransparent(const engine::Matrix4x4& viewProjection, const engine::Matrix4x4& view, int width,
                         int height);
    void DrawItem(const Item& item, int mode, bool receive);
    template <class T>
    void SetAll(const char* uniform, const T& value);

    enum class Programs { NotYet, Ready, Refused };
    Programs programs_ = Programs::NotYet;
    bool gles_ = false;
    CameraBackground cameraBackground_;  // the camera's picture behind the main camera's view
    // The surface shader, one program a shading mode (unlit, lit, table, light, shadow only,
    // marked ground); uniforms of the whole view go to every one of them.
    static constexpr int kSurfaceModes = 6;
    ShaderProgram surfaces_[kSurfaceModes];
    ShaderProgram shadow_;  // blob shadows
    ShaderProgram depth_;   // the shadow map
    ShaderProgram groundLight_;  // the ground's light, from the shadow map
    MeshCache meshes_;
    TextureCache textures_;
    std::vector<Item> items_;
    const Item* ground_ = nullptr;  // the largest plane (the board), in items_
    float groundHeight_ = 0;
    bool hasGround_ = false;

    // The map is allocated when something first casts a shadow (menus never need its memory).
    enum class ShadowMap { NotYet, Ready, Unavailable };
    ShadowMap shadowMap_ = ShadowMap::NotYet;
    unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0, tableTexture_ = 0;
    engine::Matrix4x4 shadowMatrix_;  // world to shadow map texture coordinates and depth
    std::vector<float> shadowKey_;    // what the shadow map was drawn for
    bool shadowsCast_ = false;        // something cast a shadow into the map
    // The ground's light (one channel) and the rectangle of the ground plane it covers: its
    // corner's world x and z and the inverse of its width and depth.
    unsigned groundLightFramebuffer_ = 0, groundLightTexture_ = 0;
    int groundLightWidth_ = 0, groundLightHeight_ = 0;
    bool groundLightComplete_ = false;  // its framebuffer can be drawn into
    bool groundLit_ = false;            // it is drawn for the shadow map and can be read
    engine::Color groundRect_{0, 0, 1, 1};
    // The ground's marks (its location discs) as a map of cells, each naming the nearest mark.
    static constexpr int kMarksWidth = 512;
    unsigned marksTexture_ = 0;
    std::vector<float> marksKey_;  // what the map was made for
    bool marked_ = false;          // the ground has marks this frame
    int shadowMapDraws_ = 0;
    int drawCalls_ = 0;
};

}  // namespace frontend::gl
