/*
 * Draw does its work in three stages: it checks that there is a picture to show, brings the
 * texture up to date if the picture has changed, and draws one quad where the layout puts it. Init
 * must have succeeded first, since Draw gives up without a valid program, whereas the texture is
 * made on the first Draw that has a picture.
 */
#include "frontend/gl/CameraBackground.h"

#include "frontend/gl/GlApi.h"
#include "platform/tracking/CameraView.h"
#include "platform/tracking/Tracker.h"

namespace frontend::gl {

namespace {

// A quad from the vertex number alone (no buffer): u_rect is left, bottom, right, top in
// clip space; the picture's first row is its top.
constexpr const char* kVertex = R"(
uniform vec4 u_rect;
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    v_uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(mix(u_rect.x, u_rect.z, corner.x), mix(u_rect.y, u_rect.w, corner.y), 0.0, 1.0);
}
)";
constexpr const char* kFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = vec4(texture(u_texture, v_uv).rgb, 1.0); }
)";

}  // namespace

bool CameraBackground::Init(bool gles, std::string& error) {
    if (!program_.Build("camera background", kVertex, kFragment, gles, error)) return false;
    // The quad has no vertex attributes, but core profile OpenGL still needs a vertex array bound
    // to draw.
    GenVertexArrays(1, &vao_);
    return true;
}

void CameraBackground::Shutdown() {
    if (texture_) DeleteTextures(1, &texture_);
    if (vao_) DeleteVertexArrays(1, &vao_);
    program_.Destroy();
    texture_ = vao_ = 0;
    // With the size back at 0, the next upload allocates storage through TexImage2D; a stale size
    // would send TexSubImage2D to a new texture that has none.
    textureWidth_ = textureHeight_ = 0;
    uploadedFrame_ = -2;
    uploadedPicture_ = nullptr;
}

bool CameraBackground::Draw(int width, int height) {
    if (!program_.valid() || !tracking::Tracker::CameraDrivesView()) return false;
    auto picture = tracking::Tracker::cameraPicture();
    // Three bytes per pixel are needed, so 640x480 takes 921600; a shorter buffer would be read
    // past its end by the upload.
    if (!picture || picture->width <= 0 || picture->rgb.size() < static_cast<size_t>(picture->width) * picture->height * 3)
        return false;
    ActiveTexture(GL_TEXTURE0);
    if (!texture_) {
        GenTextures(1, &texture_);
        BindTexture(GL_TEXTURE_2D, texture_);
        // The default minifying filter expects mipmaps, which are not made here, and the texture
        // would be incomplete with it.
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    BindTexture(GL_TEXTURE_2D, texture_);
    // Both are compared, because a new picture may reuse an old address and one object may be
    // refilled with a new frame.
    if (picture.get() != uploadedPicture_ || picture->frameIndex != uploadedFrame_) {
        // Rows are tightly packed: at a width of 641 a row has 1923 bytes, and the default
        // alignment of 4 would skip to 1924. The default is put back afterwards.
        PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (picture->width != textureWidth_ || picture->height != textureHeight_) {
            TexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, picture->width, picture->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                       picture->rgb.data());
            textureWidth_ = picture->width;
            textureHeight_ = picture->height;
        } else {
            TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture->width, picture->height, GL_RGB, GL_UNSIGNED_BYTE,
                          picture->rgb.data());
        }
        PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Kept only for comparison and never dereferenced, as the picture may be gone by then.
        uploadedPicture_ = picture.get();
        uploadedFrame_ = picture->frameIndex;
    }
    tracking::CameraIntrinsics k = tracking::Tracker::cameraIntrinsics();
    if (k.width != picture->width || k.height != picture->height) k = k.ScaledTo(picture->width, picture->height);
    tracking::CameraViewLayout l = tracking::LayoutCameraView(width, height, k);
    // Pixels from the top-left become clip space: with a width of 1000, 250 gives -0.5; with a
    // height of 800, 200 gives 0.5.
    auto x = [&](double px) { return static_cast<float>(px / width * 2 - 1); };
    auto y = [&](double px) { return static_cast<float>(1 - px / height * 2); };
    Viewport(0, 0, width, height);
    // These stay disabled on return, so later drawing has to enable what it needs. Without the
    // depth test the quad writes no depth either, and cannot hide the scene.
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    Disable(GL_BLEND);
    program_.Use();
    // The colour only serves as a carrier for four floats, in the order left, bottom, right, top.
    program_.Set("u_rect", engine::Color{x(l.left), y(l.top + picture->height * l.scale),
                                         x(l.left + picture->width * l.scale), y(l.top)});
    program_.Set("u_texture", 0);
    BindVertexArray(vao_);
    DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    BindVertexArray(0);
    return true;
}

}  // namespace frontend::gl
