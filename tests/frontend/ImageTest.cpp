// Pictures in memory: PNG files in and out, the checker, premultiplying and flipping.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "frontend/gl/Image.h"
#include "frontend/gl/TextureCache.h"

using frontend::gl::Image;

namespace {

// Red and alpha change with the column and green with the row, so a swapped row, column or channel
// shows up in a comparison. Values wrap to a byte: at x = 26, red is 260 - 256 = 4.
Image Gradient(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.pixels[(y * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 10);
            p[1] = static_cast<uint8_t>(y * 20);
            p[2] = 77;
            p[3] = static_cast<uint8_t>(255 - x);
        }
    return img;
}

TEST(ImageTest, APngWrittenReadsBackPixelForPixel) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("nyxor-image-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Image img = Gradient(7, 5);
    ASSERT_TRUE(img.WritePng(dir / "g.png"));
    auto back = Image::Load(dir / "g.png");
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    // Alpha is below 255 from the second column on (254 at x = 1), so equality also requires that
    // neither writing nor loading scales colour by alpha.
    EXPECT_EQ(back->pixels, img.pixels);
    std::filesystem::remove_all(dir);
}

TEST(ImageTest, AMissingOrBrokenPictureNamesTheFile) {
    auto missing = Image::Load("/no/such/picture.png");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("/no/such/picture.png"), std::string::npos);
    Image empty;
    auto r = empty.WritePng("/tmp/never-written.png");
    EXPECT_FALSE(r);
    // A refused write must not leave a file behind; one already at this path would fail the test
    // too.
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.png"));
}

TEST(ImageTest, FlippingSwapsRowsAndTwiceRestores) {
    Image img = Gradient(3, 4);
    Image flipped = img;
    flipped.FlipRows();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(flipped.At(x, y)[c], img.At(x, 3 - y)[c]);
    flipped.FlipRows();
    EXPECT_EQ(flipped.pixels, img.pixels);
}

struct Premul {
    uint8_t r, a, expected;
};

class PremultiplyTest : public ::testing::TestWithParam<Premul> {};

TEST_P(PremultiplyTest, ColourIsScaledByAlphaAndAlphaKept) {
    Image img;
    img.width = img.height = 1;
    img.pixels = {GetParam().r, GetParam().r, GetParam().r, GetParam().a};
    img.Premultiply();
    EXPECT_EQ(img.pixels[0], GetParam().expected);
    EXPECT_EQ(img.pixels[3], GetParam().a);
}

// 200 at alpha 128 is 200 * 128 / 255 = 100.4, so 100. The pairs with 255 and 1 rule out dividing
// by 256, which would turn 1 into 0 when truncated.
INSTANTIATE_TEST_SUITE_P(Values, PremultiplyTest,
                         ::testing::Values(Premul{255, 255, 255}, Premul{255, 0, 0}, Premul{200, 128, 100},
                                           Premul{255, 1, 1}, Premul{1, 255, 1}));

TEST(ImageTest, TheCheckerAlternatesMagentaAndGrey) {
    Image c = Image::Checker(64, 8);
    EXPECT_EQ(c.width, 64);
    const uint8_t* a = c.At(0, 0);
    const uint8_t* b = c.At(8, 0);
    // One square across changes the colour; one across and one down changes it back.
    const uint8_t* d = c.At(8, 8);
    EXPECT_EQ(a[0], 255);
    EXPECT_EQ(a[1], 0);
    EXPECT_NE(a[0], b[0]);
    EXPECT_EQ(a[0], d[0]);
}

// The atlas's smaller level is made in the atlas's own buffer: every pixel is the rounded mean
// of the two by two it covers (the last row and column repeated on odd sizes), as made apart.
TEST(ImageTest, HalvingInPlaceGivesTheMeanOfEachTwoByTwo) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{8, 6}, Size{7, 5}, Size{1, 9}, Size{9, 1}, Size{1, 1}, Size{64, 3}}) {
        Image img = Gradient(s.w, s.h);
        // Gradient's blue is the same everywhere and would hide a wrong choice of source pixels,
        // so a varying offset is added to every byte, wrapping where it overflows.
        for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<uint8_t>(img.pixels[i] + i * 37 % 251);
        // Halving overwrites its input, so the expected means need a copy taken beforehand.
        const Image source = img;
        frontend::gl::HalveInPlace(img.pixels.data(), s.w, s.h);
        const int w = std::max(1, s.w / 2), h = std::max(1, s.h / 2);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    // A width of 7 gives three results that read columns 0 to 5. At width 1 the
                    // clamp makes both columns 0, so the single column counts twice.
                    const int x0 = std::min(2 * x, s.w - 1), x1 = std::min(2 * x + 1, s.w - 1);
                    const int y0 = std::min(2 * y, s.h - 1), y1 = std::min(2 * y + 1, s.h - 1);
                    const int sum = source.At(x0, y0)[c] + source.At(x1, y0)[c] + source.At(x0, y1)[c] + source.At(x1, y1)[c];
                    // Results are packed at the new width w from the start of the buffer, not at
                    // the old row length. Adding 2 rounds halves up: a sum of 6 gives 8 / 4 = 2.
                    ASSERT_EQ(img.pixels[(static_cast<size_t>(y) * w + x) * 4 + c], (sum + 2) / 4)
                        << s.w << " x " << s.h << " at " << x << ", " << y << " channel " << c;
                }
    }
}

}  // namespace
