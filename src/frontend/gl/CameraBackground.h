// The camera's picture as the AR view's background: a texture streamed from the newest camera
// picture (uploaded when a new one comes) and drawn over the whole screen before the scene, as
// tracking::LayoutCameraView places it, so that the scene's board overlays stand on the print.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/gl/ShaderProgram.h"

namespace frontend::gl {

class CameraBackground {
public:
    // Compiles the shader; false with a message when the driver refuses it.
    bool Init(bool gles, std::string& error);
    // Draws the tracker's newest camera picture into a `width` x `height` framebuffer; does
    // nothing while the camera's picture is not the view. True when it drew.
    bool Draw(int width, int height);
    // Frees the GL objects (needs the context).
    void Shutdown();

private:
    ShaderProgram program_;
    unsigned texture_ = 0;
    unsigned vao_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    int64_t uploadedFrame_ = -2;
    const void* uploadedPicture_ = nullptr;
};

}  // namespace frontend::gl
