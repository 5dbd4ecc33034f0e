// Textures loaded by resource path ("pictures/Board" reads resources/pictures/Board.png),
// uploaded once with premultiplied alpha and mipmaps, and kept until Clear. A picture that is
// missing or unreadable is logged once and drawn as a magenta checker.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace frontend::gl {

struct Texture {
    unsigned id = 0;
    int width = 0, height = 0;
    bool placeholder = false;  // the checker that stands in for a missing picture
    bool used = false;         // asked for since the cache last forgot its uses
};

// Makes the next smaller level of a width x height RGBA picture in its own buffer: afterwards its
// first max(1, width / 2) * max(1, height / 2) pixels are the means of two by two (rounded).
void HalveInPlace(uint8_t* pixels, int width, int height);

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
    // True when every pixel that a quad showing the part u0..u1 x v0..v1 (texture units, v down)
    // of the sprite atlas `resourcePath` samples is opaque, its filtering's neighbours and the
    // first smaller level included. False for pictures other than atlases and for parts with a
    // see-through pixel; loads the atlas when it is not yet.
    bool Opaque(std::string_view resourcePath, float u0, float v0, float u1, float v1);
    // Starts counting uses afresh; DropUnused then deletes the pictures that no Get asked for
    // since (the white texture and checkers stay). A picture dropped loads again when asked for.
    void ForgetUses();
    // Counts the picture of that path as used when it is loaded; loads nothing.
    void Keep(std::string_view resourcePath);
    void DropUnused();
    // Deletes every texture (needs the GL context).
    void Clear();
    // Whether the texture of that path is loaded (a checker for it counts).
    bool Loaded(std::string_view resourcePath) const { return textures_.find(resourcePath) != textures_.end(); }
    // Textures loaded so far, the checker and white included.
    size_t size() const { return textures_.size(); }
    // Pixels of the pictures held now (their full size, without smaller levels), and the most
    // held at once since the count began or was restarted.
    size_t pixelsHeld() const { return pixels_; }
    size_t mostPixelsHeld() const { return mostPixels_; }
    void RestartMostPixelsHeld() { mostPixels_ = pixels_; }

private:
    Texture Upload(std::string_view resourcePath);
    // The sharpest anisotropic filtering the driver offers, up to 8; 1 (none) on software
    // renderers, where it would cost half the frame rate. Asked once.
    float Anisotropy();

    // Which pixels of an atlas are opaque, a bit each, row by row.
    struct OpaqueMask {
        int width = 0, height = 0;
        std::vector<uint64_t> bits;
        bool at(int x, int y) const {
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            return (bits[i / 64] >> (i % 64)) & 1u;
        }
    };

    std::map<std::string, Texture, std::less<>> textures_;
    std::map<std::string, OpaqueMask, std::less<>> opaque_;
    float anisotropy_ = 0;  // 0 until asked
    size_t pixels_ = 0, mostPixels_ = 0;
};

}  // namespace frontend::gl
