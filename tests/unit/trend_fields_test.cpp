// Numbers in the fields of trend file lines.
#include <gtest/gtest.h>
#include <math.h>

#include "trendfile/trend_fields.h"

namespace {

TEST(TrendFields, Integers) {
    const struct {
        const char* field;
        bool ok;
        int32_t value;
    } cases[] = {
        {"0", true, 0},           {"7200", true, 7200},         {"-1", true, -1},
        {"+5", true, 5},          {"  12", true, 12},           {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},                       {"2147483648", false, 0},
        {"99999999999999999999", false, 0},                     {"12 ", false, 0},
        {"12x", false, 0},        {"1.5", false, 0},            {"", false, 0},
        {"-", false, 0},          {"x1", false, 0},
    };
    for (const auto& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(ReadIntField(c.field, v), c.ok) << c.field;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.field;
        }
    }
}

TEST(TrendFields, ScanIntStopsAfterTheNumber) {
    int32_t v = 0;
    const char text[] = "06/27/2019";
    const char* end = ScanInt(text, v);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(v, 6);
    EXPECT_EQ(*end, '/');
    EXPECT_EQ(ScanInt("/", v), nullptr);
}

TEST(TrendFields, ScanFloatStopsAfterTheNumber) {
    const struct {
        const char* text;
        int end;  // -1: no number
        float value;
    } cases[] = {
        {"2.5;1", 3, 2.5f},  {" -3,5", 3, -3.0f}, {"1e5;", 3, 1e5f}, {"1e;", 1, 1.0f},
        {"1e+;", 1, 1.0f},   {".5e-1", 5, 0.05f}, {"7", 1, 7.0f},    {"inf", -1, 0},
        {";1", -1, 0},       {"-.", -1, 0},       {"", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float v = 0;
        const char* end = ScanFloat(c.text, v);
        if (c.end < 0) {
            EXPECT_EQ(end, nullptr);
            EXPECT_EQ(v, 0.0f);
        } else {
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end - c.text, c.end);
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(TrendFields, Decimals) {
    const struct {
        const char* field;
        bool ok;
        float value;
    } cases[] = {
        {"720.000", true, 720.0f}, {"-5.500", true, -5.5f}, {"1.", true, 1.0f},   {".25", true, 0.25f},
        {"1e2", true, 100.0f},     {" 3", true, 3.0f},      {"1E-1", true, 0.1f}, {"inf", true, INFINITY},
        {"-inf", true, -INFINITY}, {"7,5", false, 0},        {"1.5 ", false, 0},   {"1e", false, 0},
        {".", false, 0},           {"", false, 0},           {"abc", false, 0},    {"infx", false, 0},
    };
    for (const auto& c : cases) {
        float v = 0;
        EXPECT_EQ(ReadFloatField(c.field, v), c.ok) << c.field;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.field;
        }
    }
    float v = 0;
    ASSERT_TRUE(ReadFloatField("nan", v));
    EXPECT_TRUE(isnan(v));
}

}  // namespace
