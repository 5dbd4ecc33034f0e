// Draws the 3D scene: every enabled engine::Renderer on an active object, seen by each enabled
// camera in order of depth (the main camera among them).
//
// Per camera: clear (colour and depth, or depth only); opaque surfaces ("Unlit", "Lit"); the
// soft blob shadows of renderers that cast shadows; then "Transparent" surfaces from the back to
// the front (lower sorting orders first), their inner sides before their outer ones. Disc and
// Ring lie on what is under them with a depth offset. Lit surfaces take one soft directional
// light from the upper left and a cool ambient light. Colours blend premultiplied. While a real
// camera's picture is the AR view (tracking::Tracker::CameraDrivesView), the main camera draws
// it first, in place of its clear colour.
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
    // Compiles the shaders; false with a message when the driver refuses them.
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

    // Surfaces drawn in the last Render, shadows included.
    int drawCalls() const { return drawCalls_; }
    TextureCache& textures() { return textures_; }

private:
    struct Item {
        engine::Renderer* renderer;
        engine::Matrix4x4 model;
        float distance;  // from the camera along its view axis
    };

    void Collect();
    void DrawCamera(engine::Camera& camera, int width, int height);
    void DrawOpaque(const engine::Matrix4x4& viewProjection);
    void DrawShadows(const engine::Matrix4x4& viewProjection);
    void DrawTransparent(const engine::Matrix4x4& viewProjection, const engine::Matrix4x4& view);
    void DrawItem(const Item& item, bool lit);

    CameraBackground cameraBackground_;  // the camera's picture behind the main camera's view
    ShaderProgram surface_;
    ShaderProgram shadow_;
    MeshCache meshes_;
    TextureCache textures_;
    std::vector<Item> items_;
    float groundHeight_ = 0;
    bool hasGround_ = false;
    int drawCalls_ = 0;
};

}  // namespace frontend::gl
