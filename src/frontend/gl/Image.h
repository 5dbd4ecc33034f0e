// An RGBA picture in memory, 8 bits per channel, rows from the top. Loads and writes PNG files
// (stb_image, stb_image_write) and makes the checker that stands in for a missing picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Result.h"

namespace frontend::gl {

// A picture as the decoder gives it: RGBA, 8 bits per channel, rows from the top, in the
// decoder's own buffer (for uploading without a copy).
struct DecodedPicture {
    struct Free {
        void operator()(uint8_t* p) const;
    };
    int width = 0;
    int height = 0;
    bool alpha = false;  // the file has an alpha channel (else every alpha is 255)
    std::unique_ptr<uint8_t, Free> pixels;
};

class Image {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA, top row first

    // Reads a PNG (or any picture stb_image knows); a failure names the file and the reason.
    static engine::Result<Image> Load(const std::filesystem::path& file);
    // The same, in the decoder's buffer.
    static engine::Result<DecodedPicture> Decode(const std::filesystem::path& file);
    // A magenta and dark grey checker of `cells` x `cells` squares, `size` pixels wide.
    static Image Checker(int size = 64, int cells = 8);
    // Writes the picture as PNG; a failure names the file.
    engine::Result<> WritePng(const std::filesystem::path& file) const;

    // Multiplies each pixel's colour by its alpha, as the renderer's blending expects.
    void Premultiply();
    // Turns the rows upside down (OpenGL reads the bottom row first).
    void FlipRows();
    // The pixel at column x, row y from the top: {r, g, b, a}.
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace frontend::gl
