#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/FloatText.h"

namespace {

// Board files, exports and saved fields are written with this text: the same on every platform.
TEST(FloatTextTest, WritesTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"}, {-0.0f, "-0"}, {1.5f, "1.5"}, {12.25f, "12.25"}, {0.1f, "0.1"}, {-3.0f, "-3"},
        {100.0f, "100"}, {1e8f, "1e+08"}, {123456789.0f, "123456792"}, {0.0001f, "1e-04"},
        {0.001f, "0.001"}, {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"}, {1e-45f, "1e-45"}, {16777216.0f, "16777216"},
        {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::FloatText(c.value), c.text) << c.text;
    EXPECT_EQ(engine::FloatText(0.1), "0.1");
    EXPECT_EQ(engine::FloatText(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(engine::FloatText(std::nan("")), "nan");
}

#if defined(__GLIBCXX__)
// Where the standard conversions exist, every kind of value is compared with them: random bit
// patterns cover all exponents, the powers of two the values next to them where the rounded
// digits of the shortest length do not read back.
TEST(FloatTextTest, MatchesTheStandardConversion) {
    auto standard = [](auto v) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, end);
    };
    std::mt19937 bits(12345);
    for (int i = 0; i < 20000; ++i) {
        uint32_t b = static_cast<uint32_t>(bits());
        float f;
        std::memcpy(&f, &b, sizeof f);
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(engine::FloatText(f), standard(f)) << "bits " << b;
    }
    for (int e = -149; e <= 127; ++e) {
        float p = std::ldexp(1.0f, e);
        for (float f : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e38f)})
            ASSERT_EQ(engine::FloatText(f), standard(f)) << "2^" << e;
    }
    std::mt19937_64 bits64(678);
    for (int i = 0; i < 5000; ++i) {
        uint64_t b = bits64();
        double d;
        std::memcpy(&d, &b, sizeof d);
        if (!std::isfinite(d)) continue;
        ASSERT_EQ(engine::FloatText(d), standard(d)) << "bits " << b;
    }
}
#endif

TEST(FloatTextTest, ReadsPlainNumbersOnly) {
    struct Case {
        const char* text;
        size_t read;   // characters taken; 0: no number
        float value;
    };
    const Case cases[] = {
        {"12", 2, 12}, {"-0.5", 4, -0.5f}, {".5", 2, 0.5f}, {"1e3", 3, 1000}, {"2.5E-1", 6, 0.25f},
        {"3;4", 1, 3}, {"1e", 1, 1}, {"7.", 2, 7}, {"1e+2x", 4, 100},
        {"+1", 0, 0}, {" 1", 0, 0}, {"", 0, 0}, {"-", 0, 0}, {".", 0, 0}, {"inf", 0, 0}, {"nan", 0, 0},
        {"0x10", 1, 0}, {"1e60", 0, 0}, {"1e-60", 0, 0},
    };
    for (const Case& c : cases) {
        float out = -99;
        EXPECT_EQ(engine::ReadFloat(c.text, out), c.read) << '"' << c.text << '"';
        EXPECT_EQ(out, c.read ? c.value : -99) << '"' << c.text << '"';
    }
    double d = 0;
    EXPECT_EQ(engine::ReadFloat("1e60", d), 4u);
    EXPECT_EQ(d, 1e60);
}

}  // namespace
