// Textures loaded by resource path ("pictures/Board" reads resources/pictures/Board.png),
// uploaded once with premultiplied alpha and mipmaps, and kept until Clear. A picture that is
// missing or unreadable is logged once and drawn as a magenta checker.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace frontend::gl {

struct Texture {
    unsigned id = 0;
    int width = 0, height = 0;
    bool placeholder = false;  // the checker that stands in for a missing picture
};

class TextureCache {
public:
    TextureCache() = default;
    // Leaves the GL objects alone: Clear them while the context is current.
    ~TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a resource path without extension; the checker when it cannot be read.
    const Texture& Get(std::string_view resourcePath);
    // A 1 x 1 white texture, for surfaces without a picture.
    const Texture& White();
    // Deletes every texture (needs the GL context).
    void Clear();
    // Textures loaded so far, the checker and white included.
    size_t size() const { return textures_.size(); }

private:
    Texture Upload(std::string_view resourcePath);
    // The sharpest anisotropic filtering the driver offers, up to 8; 1 (none) on software
    // renderers, where it would cost half the frame rate. Asked once.
    float Anisotropy();

    std::map<std::string, Texture, std::less<>> textures_;
    float anisotropy_ = 0;  // 0 until asked
};

}  // namespace frontend::gl
