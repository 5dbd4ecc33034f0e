/*
 * Moves pictures between files, stb's buffers and plain RGBA memory. Decode reads a file, refuses
 * a picture that is too large and leaves the pixels in the decoder's buffer; Load builds on it and
 * copies them into a vector. WritePng goes the other way and encodes in memory before it touches
 * the file.
 */
#include "frontend/gl/Image.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Resources.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace frontend::gl {

namespace {
// This is 67,108,864 pixels, or 256 MiB once decoded to 4 bytes each; 8192 x 8192 is exactly the
// limit and still passes.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;
}  // namespace

engine::Result<DecodedPicture> Image::Decode(const std::filesystem::path& file) {
    auto bytes = engine::Resources::Read(file, engine::Resources::Kind::Picture);
    if (!bytes) return engine::Failure{"cannot read the picture " + bytes.error()};
    const auto* encoded = reinterpret_cast<const stbi_uc*>(bytes->data());
    const int encodedSize = static_cast<int>(bytes->size());
    int w = 0, h = 0, channels = 0;
    // A small file can declare a picture of gigabytes; such a one is refused before it is decoded.
    if (stbi_info_from_memory(encoded, encodedSize, &w, &h, &channels) &&
        static_cast<long long>(w) * h > kMaxPixels)
        return engine::Failure{"cannot read the picture " + file.string() + ": it is " + std::to_string(w) + " x " +
                               std::to_string(h) + " pixels, more than " + std::to_string(kMaxPixels / (1024 * 1024)) +
                               " million"};
    DecodedPicture d;
    // The final 4 asks for RGBA whatever the file holds, while channels still reports the file's
    // own count: 2 is grey with alpha, 4 is colour with alpha.
    d.pixels.reset(stbi_load_from_memory(encoded, encodedSize, &w, &h, &channels, 4));
    if (!d.pixels) {
        const char* why = stbi_failure_reason();
        return engine::Failure{"cannot read the picture " + file.string() + ": " + (why ? why : "unknown error")};
    }
    d.width = w;
    d.height = h;
    d.alpha = channels == 2 || channels == 4;
    return d;
}

engine::Result<Image> Image::Load(const std::filesystem::path& file) {
    auto d = Decode(file);
    if (!d) return engine::Failure{d.error()};
    Image img;
    img.width = d->width;
    img.height = d->height;
    img.pixels.assign(d->pixels.get(), d->pixels.get() + static_cast<size_t>(d->width) * d->height * 4);
    return img;
}

// The buffer comes from stb's allocator, so it must go back through stb and not through delete.
void DecodedPicture::Free::operator()(uint8_t* p) const { stbi_image_free(p); }

Image Image::Checker(int size, int cells) {
    Image img;
    img.width = img.height = size;
    img.pixels.resize(static_cast<size_t>(size) * size * 4);
    // The two maximums keep both this divisor and the cell at 1 or more, so nothing divides by
    // zero; 64 pixels in 8 cells give 8.
    int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool odd = ((x / cell) + (y / cell)) % 2 != 0;
            uint8_t* p = &img.pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = odd ? 0x40 : 0xFF;
            p[1] = odd ? 0x40 : 0x00;
            p[2] = odd ? 0x40 : 0xFF;
            p[3] = 0xFF;
        }
    return img;
}

engine::Result<> Image::WritePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4)
        return engine::Failure{"no picture to write to " + file.string()};
    std::string bytes;
    // The encoder hands its output to this callback, which appends, so the PNG may arrive in
    // several pieces.
    auto append = [](void* closure, void* data, int size) { static_cast<std::string*>(closure)->append(static_cast<const char*>(data), static_cast<size_t>(size)); };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, pixels.data(), width * 4))
        return engine::Failure{"cannot write the PNG file " + file.string()};
    return engine::AtomicFile::Write(file, bytes);
}

// Adding 127 before the division rounds to the nearest value: 200 at alpha 128 gives (25600 + 127)
// / 255 = 100. Call it once per picture, as a second pass would darken translucent pixels again.
void Image::Premultiply() {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
    }
}

void Image::FlipRows() {
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // With an odd height the middle row stays where it is: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = &pixels[y * row];
        uint8_t* bottom = &pixels[(height - 1 - y) * row];
        std::memcpy(tmp.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, tmp.data(), row);
    }
}

}  // namespace frontend::gl
