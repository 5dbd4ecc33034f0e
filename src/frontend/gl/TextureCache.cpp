#include "frontend/gl/TextureCache.h"

#include <algorithm>

#include "frontend/gl/GlApi.h"
#include "frontend/gl/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace frontend::gl {

namespace {

// The sprite atlas packs sprites two pixels apart, so only the first smaller level keeps its
// neighbours apart; pictures of their own use the whole chain.
constexpr std::string_view kAtlasPrefix = "atlas/";

// From GL_EXT_texture_filter_anisotropic (core in OpenGL 4.6).
constexpr GLenum kMaxAnisotropy = 0x84FE;
constexpr GLenum kMaxAnisotropyLimit = 0x84FF;

Texture UploadImage(Image& image, int maxLevel, bool nearest, float anisotropy = 1) {
    image.Premultiply();
    Texture t;
    t.width = image.width;
    t.height = image.height;
    GenTextures(1, &t.id);
    BindTexture(GL_TEXTURE_2D, t.id);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, maxLevel);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  nearest ? GL_NEAREST : (maxLevel > 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    if (maxLevel > 0) GenerateMipmap(GL_TEXTURE_2D);
    // Pictures seen at a slant (the board) stay sharp towards the far edge.
    if (anisotropy > 1) TexParameterf(GL_TEXTURE_2D, kMaxAnisotropy, anisotropy);
    return t;
}

}  // namespace

const Texture& TextureCache::White() {
    auto it = textures_.find("");
    if (it != textures_.end()) return it->second;
    Image white;
    white.width = white.height = 1;
    white.pixels = {255, 255, 255, 255};
    return textures_.emplace("", UploadImage(white, 0, true)).first->second;
}

const Texture& TextureCache::Get(std::string_view path) {
    if (path.empty()) return White();
    auto it = textures_.find(path);
    if (it == textures_.end()) it = textures_.emplace(std::string(path), Upload(path)).first;
    return it->second;
}

Texture TextureCache::Upload(std::string_view path) {
    std::string why;
    if (engine::Resources::IsSafeRelativePath(path)) {
        std::filesystem::path file = engine::Resources::Root() / (std::string(path) + ".png");
        auto image = Image::Load(file);
        if (image) {
            bool atlas = path.starts_with(kAtlasPrefix);
            return UploadImage(image.value(), atlas ? 1 : 1000, false, atlas ? 1 : Anisotropy());
        }
        why = image.error();
    } else {
        why = "the path must be relative to the resource folder, without \"..\"";
    }
    engine::Log::Error("The picture \"" + std::string(path) + "\" is drawn as a checker: " + why + ".");
    Image checker = Image::Checker();
    Texture t = UploadImage(checker, 0, true);
    t.placeholder = true;
    return t;
}

float TextureCache::Anisotropy() {
    if (anisotropy_ == 0) {
        anisotropy_ = 1;
        bool offered = GlApi::HasExtension("GL_EXT_texture_filter_anisotropic") ||
                       GlApi::HasExtension("GL_ARB_texture_filter_anisotropic");
        if (offered && !GlApi::SoftwareRendering()) {
            GLfloat limit = 1;
            GetFloatv(kMaxAnisotropyLimit, &limit);
            anisotropy_ = std::min(8.0f, std::max(1.0f, limit));
        }
    }
    return anisotropy_;
}

void TextureCache::Clear() {
    if (GlApi::loaded())
        for (auto& [path, t] : textures_)
            if (t.id) DeleteTextures(1, &t.id);
    textures_.clear();
}

}  // namespace frontend::gl
