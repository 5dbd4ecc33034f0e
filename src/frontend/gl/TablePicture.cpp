#include "frontend/gl/TablePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace frontend::gl {

namespace {

// A hash of a lattice point, 0..1, wrapped to `period` cells so the tile joins up seamlessly.
float Lattice(int x, int y, int period, uint32_t seed) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise over [0, 1) x [0, 1) with `cellsX` x `cellsY` cells, periodic.
float Noise(float u, float v, int cellsX, int cellsY, uint32_t seed) {
    float x = u * static_cast<float>(cellsX), y = v * static_cast<float>(cellsY);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // Both directions wrap at their own cell count; a square lattice of the larger count keeps
    // the hash simple.
    auto at = [&](int i, int j) {
        return Lattice(((i % cellsX) + cellsX) % cellsX, ((j % cellsY) + cellsY) % cellsY, std::max(cellsX, cellsY),
                       seed);
    };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

}  // namespace

Image TablePicture::Make(int size) {
    Image img;
    img.width = img.height = size;
    img.pixels.resize(static_cast<size_t>(size) * size * 4);
    // Ink #2B2620 warmed towards the lamp #F5B82E: the dark and the light of the grain.
    const float ink[3] = {43, 38, 32}, lamp[3] = {245, 184, 46};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            int plank = std::min(kPlanks - 1, static_cast<int>(v * kPlanks));
            float across = v * kPlanks - static_cast<float>(plank);  // 0..1 over the plank's width
            auto seed = static_cast<uint32_t>(plank + 1);
            // Grain: bands across the plank, bent by slow noise along it, and fine streaks.
            float bend = Noise(u, across, 3, 2, seed) * 6;
            float rings = 0.5f + 0.5f * std::sin((across * 9 + bend) * 2 * 3.14159265f);
            float streaks = Noise(u, v, 64, 8 * kPlanks, seed + 17);
            float tone = 0.13f + 0.06f * rings + 0.05f * streaks + 0.03f * (Lattice(plank, 0, kPlanks, 99) - 0.5f);
            // The dark seam between planks.
            float seam = std::min(across, 1 - across) * static_cast<float>(size) / kPlanks;
            if (seam < 1.5f) tone *= 0.55f + 0.3f * seam;
            uint8_t* p = &img.pixels[(static_cast<size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(std::clamp(ink[c] + (lamp[c] - ink[c]) * tone, 0.0f, 255.0f));
            p[3] = 255;
        }
    return img;
}

}  // namespace frontend::gl
