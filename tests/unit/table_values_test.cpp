// The value table's cells at the ruler cursor: texts, gaps, in-between values
// of samples with recorded times, lamps, and the cursor check against the ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/table/table_values.h"
#include "zelvo.h"

namespace {

const float kGap = ZELVO_ANALOG_GAP;

std::string TextOf(float v) {
    char out[kValueTextSize];
    FormatAnalogCell({AnalogCell::kNumber, v}, out);
    return out;
}

std::string CellText(const std::vector<float>& data, const std::vector<uint32_t>& times, bool timed, int32_t c,
                     float T) {
    char out[kValueTextSize];
    FormatAnalogCell(AnalogCellAt(data.data(), times.data(), static_cast<int32_t>(data.size()), timed, c, T), out);
    return out;
}

TEST(TableValueText, NumberTexts) {
    const struct {
        float v;
        const char* text;
    } cases[] = {
        {1234.5678f, " 1234.568"}, {-12345.678f, "-12345.67"}, {123456.7f, "123456.70"},
        {999999.0f, "999999.00"},  {1000000.0f, "1.000e+06"},  {1234567.0f, "1.235e+06"},
        {-1234567.0f, "-1.235e+06"}, {0.0f, "    0.000"},     {-0.5f, "   -0.500"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOf(c.v), c.text) << c.v;
}

TEST(TableValueText, StatusValuesAndGaps) {
    const std::vector<uint32_t> times(4, 0);
    EXPECT_EQ(CellText({1, -31000.0f, 3, 4}, times, false, 1, 0), "FAIL");
    EXPECT_EQ(CellText({1, -32000.0f, 3, 4}, times, false, 1, 0), "OFF");
    // A gap at the cursor shows the sample before it; slot 0 looks at the ring's last slot.
    EXPECT_EQ(CellText({1, 2, kGap, 4}, times, false, 2, 0), "    2.000");
    EXPECT_EQ(CellText({kGap, 2, 3, 7}, times, false, 0, 0), "    7.000");
    EXPECT_EQ(CellText({1, -31000.0f, kGap, 4}, times, false, 2, 0), "FAIL");
    // Two gaps in a row leave the row empty.
    EXPECT_EQ(CellText({1, kGap, kGap, 4}, times, false, 2, 0), "");
    EXPECT_EQ(CellText({kGap, 2, 3, kGap}, times, false, 0, 0), "");
}

TEST(TableValueText, InBetweenValuesOfRecordedTimes) {
    // Samples 10 s apart; the cursor time runs from sample 1 (t = 10) toward sample 2 (t = 20).
    const std::vector<float> data = {0, 100, 200, 300};
    const std::vector<uint32_t> times = {0, 10, 20, 30};
    const struct {
        bool timed;
        int32_t c;
        float T;
        const char* text;
    } cases[] = {
        {true, 1, 10.05f, "  100.000"},  // within the first 1 %: sample c
        {true, 1, 15.0f, "  150.000"},   // half way: the mean
        {true, 1, 12.5f, "  125.000"},
        {true, 1, 19.95f, "  200.000"},  // the last 1 %: sample c + 1
        {true, 1, 25.0f, "  200.000"},   // past it
        {true, 3, 35.0f, "  300.000"},   // the ring's last slot keeps its own value
        {false, 1, 15.0f, "  100.000"},  // one cycle apart: no in-between value
    };
    for (const auto& c : cases) EXPECT_EQ(CellText(data, times, c.timed, c.c, c.T), c.text) << c.c << " " << c.T;
}

TEST(TableValueText, InBetweenValueEdges) {
    // Equal times: past them counts as all the way, at them as none of it.
    EXPECT_EQ(CellText({0, 100, 200, 0}, {0, 10, 10, 0}, true, 1, 11.0f), "  200.000");
    EXPECT_EQ(CellText({0, 100, 200, 0}, {0, 10, 10, 0}, true, 1, 10.0f), "  100.000");
    // A next sample that is a gap stands for the cursor's own value.
    EXPECT_EQ(CellText({0, 100, kGap, 0}, {0, 10, 20, 30}, true, 1, 15.0f), "  100.000");
    // A next sample that failed or is off does not move the value.
    EXPECT_EQ(CellText({0, 100, -31000.0f, 0}, {0, 10, 20, 30}, true, 1, 19.95f), "  100.000");
    EXPECT_EQ(CellText({0, 100, -32000.0f, 0}, {0, 10, 20, 30}, true, 1, 15.0f), "  100.000");
    // A missing time (255) at c takes the slot before's, at c + 1 the cursor's.
    EXPECT_EQ(CellText({0, 100, 200, 0}, {5, 255, 25, 30}, true, 1, 15.0f), "  150.000");
    EXPECT_EQ(CellText({0, 100, 200, 0}, {0, 10, 255, 30}, true, 1, 15.0f), "  200.000");
}

TEST(TableLamp, StepsBackOverGapsAndWrapsOnce) {
    const struct {
        std::vector<uint8_t> data;
        int32_t c;
        uint8_t value;
    } cases[] = {
        {{0, 1, 0, 1}, 1, 1},
        {{0, 1, 0, 1}, 2, 0},
        {{1, 0, 255, 255}, 3, 0},    // back over two gaps
        {{255, 0, 0, 7}, 0, 7},      // past slot 0 to the ring's end
        {{255, 255, 0, 255}, 1, 255} // the byte found after wrapping, whatever it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitalCellAt(c.data.data(), static_cast<int32_t>(c.data.size()), c.c), c.value) << c.c;
}

TEST(TableCursor, InsideTheRingOnly) {
    EXPECT_TRUE(CursorInRing(5, 100, 0, 0.0f));
    EXPECT_TRUE(CursorInRing(5, 100, 99, 0.5f));
    EXPECT_FALSE(CursorInRing(0, 100, 0, 0.0f));      // nothing recorded
    EXPECT_FALSE(CursorInRing(5, 100, -1, 1.0f));     // before the first recorded time
    EXPECT_FALSE(CursorInRing(5, 100, 0, -0.5f));     // negative cursor time
    EXPECT_FALSE(CursorInRing(5, 100, 100, 1.0f));    // a cursor left from a larger ring
    EXPECT_FALSE(CursorInRing(5, 0, 0, 1.0f));
}

}  // namespace
