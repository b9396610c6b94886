// Number texts written without the C runtime against the runtime's own.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "classlib/format_text.h"
#include "classlib/number_text.h"

namespace {

// Holds the writers for three decimals and for zero-padded integers to the text that the general
// formatter gives for %.3f and %0*u. Fixed3 and Printf3 turn the same float into text by the two
// ways, and Fixed3 also checks that the returned length is that of the text. The float test runs
// edge values, rounding ties and seeded random numbers through both; the small-buffer test
// compares with kx::FormatFixed instead.
std::string Fixed3(float value) {
    char text[64];
    const int n = kx::FormatFixed3(text, sizeof text, value);
    EXPECT_EQ(n, static_cast<int>(strlen(text)));
    return text;
}

std::string Printf3(float value) {
    char text[64];
    kx::FormatText(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

// The pattern is copied with memcpy because reading a uint32_t through a float pointer would break
// the aliasing rules. Random patterns can thus also become NaNs, infinities and denormals.
float Bits(uint32_t u) {
    float f;
    memcpy(&f, &u, 4);
    return f;
}

// Floats whose thousandths are exactly half-way, and their neighbours.
std::vector<float> Halves() {
    std::vector<float> v;
    // 2.0625 is exact in binary and makes 2062.5 thousandths, a true tie. 0.0005f is only the
    // float nearest to one, so its rounding depends on which side it lies.
    for (float h : {0.0005f, 0.0015f, 0.0025f, 1.0005f, 2.0625f, 0.0625f, 0.1875f, 1024.0625f, 1048576.5f / 1000.0f})
        v.insert(v.end(), {h, -h, nextafterf(h, 0.0f), nextafterf(h, 1e9f)});
    // Multiples of 1/16 and 1/32 are exact halves at the third decimal (x.0625, x.03125 ...).
    for (int k = 1; k < 200; ++k) v.push_back(static_cast<float>(k) / 16.0f + 0.03125f);
    return v;
}

TEST(FormatFixed3, SameTextAsPrintf) {
    const float max = std::numeric_limits<float>::max();
    // 2147483.5 and 2147483.75 lie on either side of 2147483.648, where the thousandths no longer
    // fit a signed 32-bit integer.
    std::vector<float> values = {0.0f, -0.0f, 1e-4f, -1e-4f, 4e-4f, 5e-4f, 6e-4f, 1.0f, -1.0f, 0.1f, 0.7f, 99.9995f,
                                 100.0f, 1e6f, 1e9f, -1e9f, 2147483.5f, 2147483.75f, -2147483.5f, 2147484.0f,
                                 4294967296.0f, max, -max, std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(), INFINITY, -INFINITY, NAN, -NAN};
    for (float h : Halves()) values.push_back(h);
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(12);
    for (int k = 0; k < 20000; ++k) {
        const int exponent = static_cast<int>(random() % 45) - 14;  // 1e-14 .. 1e30
        values.push_back(static_cast<float>((random() % 2000001) / 1000000.0 - 1.0) * powf(10.0f, exponent));
        values.push_back(Bits(static_cast<uint32_t>(random())));
    }
    int wrong = 0;
    for (float v : values) {
        const std::string expected = Printf3(v);
        // Only the first ten differences are printed, but wrong counts them all, as it is
        // incremented before the comparison with 10.
        if (Fixed3(v) != expected && ++wrong <= 10) ADD_FAILURE() << expected << " became " << Fixed3(v);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(FormatFixed3, SmallBufferCutsAsFormatFixed) {
    // The whole text, -123456.789, has 11 characters and needs 12 bytes with its terminator: sizes
    // 1 to 11 cut it, 12 to 14 hold it.
    for (size_t size = 1; size <= 14; ++size) {
        char text[16], expected[16];
        const int n = kx::FormatFixed3(text, size, -123456.789f);
        EXPECT_EQ(n, kx::FormatFixed(expected, size, -123456.789f, 3)) << size;
        EXPECT_STREQ(text, expected) << size;
    }
}

TEST(AppendDecimal, AsPrintfWithLeadingZeros) {
    const uint32_t values[] = {0, 1, 9, 10, 99, 100, 999, 1000, 65535, 2147483647u, 4294967295u};
    for (uint32_t v : values) {
        // The width is a minimum: 9 at width 3 gives 009, while 1000 at width 2 stays 1000. The
        // returned pointer is the end of the digits, where the test puts the terminator.
        for (int width = 1; width <= 12; ++width) {
            char expected[32], text[32];
            kx::FormatText(expected, sizeof expected, "%0*u", width, v);
            *kx::AppendDecimal(text, v, width) = '\0';
            EXPECT_STREQ(text, expected) << v << " " << width;
        }
    }
}

}  // namespace
