#include "frontend/gl/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

void SetFilters(int maxLevel, bool nearest, float anisotropy) {
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, maxLevel);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  nearest ? GL_NEAREST : (maxLevel > 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    // Pictures seen at a slant (the board) stay sharp towards the far edge.
    if (anisotropy > 1) TexParameterf(GL_TEXTURE_2D, kMaxAnisotropy, anisotropy);
}

// The filters are set before the pixels: the driver sizes the texture's storage by them and would
// otherwise make room for a whole chain of levels, then move it when fewer are asked for.
Texture UploadPixels(const uint8_t* pixels, int width, int height, int maxLevel, bool nearest, float anisotropy = 1,
                     bool makeLevels = true) {
    Texture t;
    t.width = width;
    t.height = height;
    GenTextures(1, &t.id);
    BindTexture(GL_TEXTURE_2D, t.id);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SetFilters(maxLevel, nearest, anisotropy);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (maxLevel > 0 && makeLevels) GenerateMipmap(GL_TEXTURE_2D);
    return t;
}

}  // namespace

void HalveInPlace(uint8_t* pixels, int width, int height) {
    // Pixel (x, y) of the half is written at or before the first of the four it is made of, and
    // every later one reads pixels past it: the buffer can be its own source.
    const size_t w = static_cast<size_t>(std::max(1, width / 2)), h = static_cast<size_t>(std::max(1, height / 2));
    const size_t full = static_cast<size_t>(width);
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) {
            const size_t x0 = std::min(2 * x, full - 1), x1 = std::min(2 * x + 1, full - 1);
            const size_t y0 = std::min(2 * y, static_cast<size_t>(height) - 1);
            const size_t y1 = std::min(2 * y + 1, static_cast<size_t>(height) - 1);
            for (size_t c = 0; c < 4; ++c) {
                auto at = [&](size_t px, size_t py) { return static_cast<unsigned>(pixels[(py * full + px) * 4 + c]); };
                pixels[(y * w + x) * 4 + c] = static_cast<uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
            }
        }
}

namespace {

// The atlas with its one smaller level (the UI draws its sprites at half their size on a
// 1280 x 720 screen), made here from the premultiplied pixels (each the mean of two by two) in
// the pixels' own buffer, which this leaves holding the smaller level. The storage holds exactly
// the two levels where the context can say so; otherwise drivers keep a whole chain.
Texture UploadAtlas(uint8_t* pixels, int width, int height) {
    Texture t;
    t.width = width;
    t.height = height;
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    GenTextures(1, &t.id);
    BindTexture(GL_TEXTURE_2D, t.id);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SetFilters(1, false, 1);
    const bool storage = GlApi::HasTextureStorage();
    if (storage) {
        TexStorage2D(GL_TEXTURE_2D, 2, GL_RGBA8, width, height);
        TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    HalveInPlace(pixels, width, height);
    if (storage) TexSubImage2D(GL_TEXTURE_2D, 1, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    else TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

Texture UploadImage(Image& image, int maxLevel, bool nearest, float anisotropy = 1) {
    image.Premultiply();
    return UploadPixels(image.pixels.data(), image.width, image.height, maxLevel, nearest, anisotropy);
}

// Multiplies each colour by its alpha, as the renderer's blending expects (opaque pictures need
// nothing).
void Premultiply(DecodedPicture& p) {
    if (!p.alpha) return;
    uint8_t* px = p.pixels.get();
    for (size_t i = 0, n = static_cast<size_t>(p.width) * p.height * 4; i < n; i += 4) {
        unsigned a = px[i + 3];
        for (int c = 0; c < 3; ++c) px[i + c] = static_cast<uint8_t>((px[i + c] * a + 127) / 255);
    }
}

// The sizes of the levels below level 0 of a width x height picture, and the height they take
// stacked one under the other.
std::vector<std::pair<int, int>> SmallerLevels(int width, int height, int& stacked) {
    std::vector<std::pair<int, int>> levels;
    stacked = 0;
    for (int w = width, h = height; w > 1 || h > 1;) {
        w = std::max(1, w / 2), h = std::max(1, h / 2);
        levels.emplace_back(w, h);
        stacked += h;
    }
    return levels;
}

// Uploads the levels below level 0 from a file made for the picture (nyxor-author print-board
// --mips: the levels stacked at the left edge). False when the file is missing or does not fit
// the picture (then the driver makes the levels).
bool UploadMips(const std::filesystem::path& file, std::string_view path, int width, int height) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    int stacked = 0;
    const std::vector<std::pair<int, int>> levels = SmallerLevels(width, height, stacked);
    auto decoded = Image::Decode(file);
    if (!decoded || levels.empty() || decoded->width != levels.front().first || decoded->height < stacked) {
        engine::Log::Warning("The mip levels in " + file.string() + " do not fit the picture \"" + std::string(path) +
                             "\" (" + std::to_string(width) + " x " + std::to_string(height) +
                             "); they are made at load instead. Write them again with the picture.");
        return false;
    }
    DecodedPicture& mips = decoded.value();
    Premultiply(mips);
    PixelStorei(GL_UNPACK_ROW_LENGTH, mips.width);
    int top = 0;
    for (size_t k = 0; k < levels.size(); ++k) {
        const uint8_t* rows = mips.pixels.get() + static_cast<size_t>(top) * mips.width * 4;
        TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(k + 1), GL_RGBA8, levels[k].first, levels[k].second, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, rows);
        top += levels[k].second;
    }
    PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
    return true;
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
    if (it == textures_.end()) {
        it = textures_.emplace(std::string(path), Upload(path)).first;
        pixels_ += static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height);
        mostPixels_ = std::max(mostPixels_, pixels_);
    }
    it->second.used = true;
    return it->second;
}

Texture TextureCache::Upload(std::string_view path) {
    std::string why;
    if (engine::Resources::IsSafeRelativePath(path)) {
        std::filesystem::path file = engine::Resources::Root() / (std::string(path) + ".png");
        auto decoded = Image::Decode(file);
        if (decoded) {
            DecodedPicture& image = decoded.value();
            Premultiply(image);
            const bool atlas = path.starts_with(kAtlasPrefix);
            if (atlas) {
                OpaqueMask& mask = opaque_[std::string(path)];
                mask.width = image.width;
                mask.height = image.height;
                const size_t n = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
                mask.bits.assign((n + 63) / 64, 0);
                for (size_t i = 0; i < n; ++i)
                    if (image.pixels.get()[i * 4 + 3] == 255) mask.bits[i / 64] |= uint64_t{1} << (i % 64);
                return UploadAtlas(image.pixels.get(), image.width, image.height);  // spends the pixels
            }
            // Level 0 with room for the whole chain, which the file made for it or the driver fills.
            Texture t = UploadPixels(image.pixels.get(), image.width, image.height, 1000, false, Anisotropy(), false);
            std::filesystem::path mips = engine::Resources::Root() / (std::string(path) + ".mips.png");
            image.pixels.reset();  // level 0 is the driver's now
            if (!UploadMips(mips, path, t.width, t.height)) {
                TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
                GenerateMipmap(GL_TEXTURE_2D);
            }
            return t;
        }
        why = decoded.error();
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

bool TextureCache::Opaque(std::string_view path, float u0, float v0, float u1, float v1) {
    if (Get(path).placeholder) return false;
    auto it = opaque_.find(path);
    if (it == opaque_.end()) return false;
    const OpaqueMask& m = it->second;
    // Two pixels more on every side: linear filtering reads the next pixel, and a pixel of the
    // smaller level is made of two by two.
    constexpr int kMargin = 2;
    int x0 = std::max(0, static_cast<int>(std::floor(u0 * static_cast<float>(m.width))) - kMargin);
    int y0 = std::max(0, static_cast<int>(std::floor(v0 * static_cast<float>(m.height))) - kMargin);
    int x1 = std::min(m.width, static_cast<int>(std::ceil(u1 * static_cast<float>(m.width))) + kMargin);
    int y1 = std::min(m.height, static_cast<int>(std::ceil(v1 * static_cast<float>(m.height))) + kMargin);
    if (x1 <= x0 || y1 <= y0) return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!m.at(x, y)) return false;
    return true;
}

void TextureCache::ForgetUses() {
    for (auto& [path, t] : textures_) t.used = false;
}

void TextureCache::Keep(std::string_view path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) it->second.used = true;
}

void TextureCache::DropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        Texture& t = it->second;
        if (t.used || t.placeholder || it->first.empty()) {
            ++it;
            continue;
        }
        if (t.id && GlApi::loaded()) DeleteTextures(1, &t.id);
        pixels_ -= static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
        opaque_.erase(it->first);
        it = textures_.erase(it);
    }
}

void TextureCache::Clear() {
    if (GlApi::loaded())
        for (auto& [path, t] : textures_)
            if (t.id) DeleteTextures(1, &t.id);
    textures_.clear();
    opaque_.clear();
    pixels_ = 0;
}

}  // namespace frontend::gl
