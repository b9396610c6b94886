// Placing samples in the graph: ring slots, analog rows, digital levels, the
// value grid and its labels, the time window and its grid, the sample walk.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <limits>

#include "views/graph/sample_walk.h"
#include "views/graph/time_grid.h"
#include "views/graph/value_grid.h"
#include "views/graph/value_mapping.h"
#include "zelvo.h"

namespace {

const VerticalExtent kWhole = {0, 8000, 8000};

TEST(RingSlot, IsATrueModuloForEveryBackAndWriteIndex) {
    struct Case {
        uint32_t writeIndex;
        int64_t back;
        uint32_t capacity;
        int32_t slot;
    } cases[] = {
        {5, 0, 10, 4},  {5, 4, 10, 0},         {5, 5, 10, 9},        {0, 0, 10, 9},
        {3, 23, 10, 9}, {3, -1, 10, 3},        {3, -8, 10, 0},       {3, -1000001, 10, 3},
        {9, 65534, 65535, 9}, {70000, 0, 10, 9}, {0, 0, 1, 0},       {7, 3, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(RingSlot(c.writeIndex, c.back, c.capacity), c.slot) << c.writeIndex << " " << c.back;
}

TEST(AnalogRow, MinimumOnTheLowestRowMaximumOnTheHighest) {
    EXPECT_EQ(AnalogRow(0.0f, 0.0f, 100.0f, kWhole, 201), 200);
    EXPECT_EQ(AnalogRow(100.0f, 0.0f, 100.0f, kWhole, 201), 0);
    EXPECT_EQ(AnalogRow(50.0f, 0.0f, 100.0f, kWhole, 201), 100);
    // Zoomed to the upper half: the middle lies on the lowest row.
    const VerticalExtent upper = {4000, 4000, 8000};
    EXPECT_EQ(AnalogRow(50.0f, 0.0f, 100.0f, upper, 201), 200);
    EXPECT_EQ(AnalogRow(100.0f, 0.0f, 100.0f, upper, 201), 0);
}

TEST(AnalogRow, NoValueWithoutAPositionReachesACoordinate) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Far values are held to 30000 units from the lowest row.
    EXPECT_EQ(AnalogRow(1e20f, 0.0f, 1.0f, kWhole, 101), 100 - 30000);
    EXPECT_EQ(AnalogRow(-1e20f, 0.0f, 1.0f, kWhole, 101), 100 + 30000);
    EXPECT_EQ(AnalogRow(inf, 0.0f, 1.0f, kWhole, 101), 100 - 30000);
    // A zero range: above and below it far away, at it on the minimum's row.
    EXPECT_EQ(AnalogRow(1.0f, 5.0f, 5.0f, kWhole, 101), 100 - 30000);
    EXPECT_EQ(AnalogRow(-1.0f, 5.0f, 5.0f, kWhole, 101), 100 + 30000);
    EXPECT_EQ(AnalogRow(0.0f, 5.0f, 5.0f, kWhole, 101), 100);
    EXPECT_EQ(AnalogRow(nan, 0.0f, 1.0f, kWhole, 101), 100);
    EXPECT_EQ(AnalogRow(1.0f, nan, nan, kWhole, 101), 100);
    const VerticalExtent none = {0, 0, 8000};
    EXPECT_EQ(AnalogRow(0.0f, 0.0f, 1.0f, none, 101), 100);
}

TEST(AnalogOffsetAt, AGapShowsTheSampleBeforeItTwoGapsTheMinimum) {
    const float g = ZELVO_ANALOG_GAP;
    const float ring[] = {7.0f, g, g, 3.0f, g};
    EXPECT_EQ(AnalogOffsetAt(ring, 5, 0, 1.0f), 6.0f);
    EXPECT_EQ(AnalogOffsetAt(ring, 5, 1, 1.0f), 6.0f);   // the sample before
    EXPECT_EQ(AnalogOffsetAt(ring, 5, 2, 1.0f), 0.0f);   // two gaps: the minimum
    EXPECT_EQ(AnalogOffsetAt(ring, 5, 4, 1.0f), 2.0f);
    const float wraps[] = {g, 1.0f, 9.0f};
    EXPECT_EQ(AnalogOffsetAt(wraps, 3, 0, 0.0f), 9.0f);  // before the first slot: the last
    EXPECT_EQ(AnalogOffsetAt(ring, 5, -1, 1.0f), 0.0f);  // an empty ring
    EXPECT_EQ(AnalogOffsetAt(nullptr, 5, 0, 1.0f), 0.0f);
}

TEST(DigitalValueAt, GapsLookBackToTheFirstSlotThenOnceAtTheLast) {
    const uint8_t g = ZELVO_DIGITAL_GAP;
    const uint8_t ring[] = {g, 1, g, g, 0, 1};
    EXPECT_EQ(DigitalValueAt(ring, 6, 1), 1);
    EXPECT_EQ(DigitalValueAt(ring, 6, 3), 1);  // two back
    EXPECT_EQ(DigitalValueAt(ring, 6, 0), 1);  // wraps to the last slot
    const uint8_t gapAtEnd[] = {g, g, 0, g};
    EXPECT_EQ(DigitalValueAt(gapAtEnd, 4, 1), 0);  // the last slot is a gap too: off
    const uint8_t allGaps[] = {g, g, g};
    EXPECT_EQ(DigitalValueAt(allGaps, 3, 2), 0);
    EXPECT_EQ(DigitalValueAt(ring, 6, -1), 0);
}

TEST(DigitalLevel, OnIsTheUpperLevelOnScreenAndOnPaper) {
    // Lane 2 of height 20 with the screen inset 2: on at 42, off at 42 + 20 - 4 - 2.
    EXPECT_EQ(DigitalLevel(1, 2, 20, 2, false), 42);
    EXPECT_EQ(DigitalLevel(0, 2, 20, 2, false), 56);
    // Paper: inset MulDiv(70, 6, 7) = 60; value 1 takes b, which is then the upper one.
    EXPECT_EQ(DigitalLevel(1, 0, 70, 60, true), 60 + 70 - 120 - 2);
    EXPECT_EQ(DigitalLevel(0, 0, 70, 60, true), 60);
}

TEST(ChooseValueStep, FirstStepThatLeavesRoomForTheLabels) {
    // Text 13 high: a label every 39 rows; 400 rows give 10 labels.
    EXPECT_FLOAT_EQ(ChooseValueStep(400, 100.0f, 13), 10.0f);
    EXPECT_FLOAT_EQ(ChooseValueStep(400, 101.0f, 13), 20.0f);
    EXPECT_FLOAT_EQ(ChooseValueStep(400, 0.0001f, 13), 0.00001f);
    // Small text: at least 10 rows a label.
    EXPECT_FLOAT_EQ(ChooseValueStep(100, 10.0f, 2), 1.0f);
    // More than 500000 a label, and ranges that are no number: no step.
    EXPECT_EQ(ChooseValueStep(400, 1e8f, 13), 0.0f);
    EXPECT_EQ(ChooseValueStep(400, std::numeric_limits<float>::quiet_NaN(), 13), 0.0f);
    EXPECT_EQ(ChooseValueStep(400, std::numeric_limits<float>::infinity(), 13), 0.0f);
}

TEST(ValueGrid, LinesOnMultiplesOfTheStepFromTheBottom) {
    ValueGridLine lines[kMaxValueGridLines];
    // 0..100 over 401 rows, text 13: step 10, 11 lines, the last at the top.
    const int n = ValueGrid(0.0f, 100.0f, kWhole, 401, 400, 13, lines, kMaxValueGridLines);
    ASSERT_EQ(n, 11);
    for (int i = 0; i < n; ++i) {
        EXPECT_FLOAT_EQ(lines[i].value, 10.0f * i);
        EXPECT_EQ(lines[i].y, i == 10 ? 400 : static_cast<int32_t>(i * 10.0f * 400.0f / 100.0f));
    }
    // -5..5: the first line is -5, rounded down from the range's start.
    const int m = ValueGrid(-5.0f, 5.0f, kWhole, 401, 400, 13, lines, kMaxValueGridLines);
    ASSERT_GT(m, 0);
    EXPECT_FLOAT_EQ(lines[0].value, -5.0f);
    EXPECT_EQ(lines[0].y, 0);
}

TEST(ValueGrid, EndsWhenTheStepIsBelowTheValuesResolution) {
    ValueGridLine lines[kMaxValueGridLines];
    // 1e7 .. 1e7 + 1: the step 0.1 no longer changes a float of 1e7.
    EXPECT_LE(ValueGrid(1e7f, 1e7f + 1.0f, kWhole, 401, 400, 13, lines, kMaxValueGridLines), 1);
    // A grid of a tiny font on a tall plot stops at the room it has.
    EXPECT_EQ(ValueGrid(0.0f, 1.0f, kWhole, 30001, 30000, 1, lines, 5), 5);
    // Zero and non-finite ranges.
    EXPECT_GE(ValueGrid(3.0f, 3.0f, kWhole, 401, 400, 13, lines, kMaxValueGridLines), 0);
    EXPECT_EQ(ValueGrid(0.0f, std::numeric_limits<float>::infinity(), kWhole, 401, 400, 13, lines,
                        kMaxValueGridLines), 0);
    EXPECT_EQ(ValueGrid(std::numeric_limits<float>::quiet_NaN(), 1.0f, kWhole, 401, 400, 13, lines,
                        kMaxValueGridLines), 0);
}

TEST(ScaleLabels, CutToTheirWidths) {
    struct Case {
        float v;
        const char* right;
        const char* left;
    } cases[] = {
        {1234.567f, "1234.5", "1234.56"},
        {-1234.567f, "-1234.5", "-1234.5"},
        {5.0f, "5.000 ", "  5.000"},
        {-0.5f, "-0.500 ", " -0.500"},
    };
    for (const Case& c : cases) {
        char text[16];
        RightScaleLabel(text, c.v);
        EXPECT_STREQ(text, c.right) << c.v;
        LeftScaleLabel(text, c.v);
        EXPECT_STREQ(text, c.left) << c.v;
    }
}

TrendBlock BlockAt(uint32_t elapsedSec, uint32_t elapsedMs, float timeSpan) {
    TrendBlock b;
    memset(&b, 0, sizeof b);
    b.ElapsedSec = elapsedSec;
    b.ElapsedMs = elapsedMs;
    b.TimeSpan = timeSpan;
    return b;
}

TEST(TimeWindow, EndsAtTheNewestSampleLessTheScrollOffset) {
    const TrendBlock b = BlockAt(1000, 500, 720.0f);  // 7200 samples of 0.1 s
    const TimeWindow w = VisibleTimeWindow(b, HorizontalExtent{100, 1440, 7200});
    EXPECT_FLOAT_EQ(w.end, 990.5f);
    EXPECT_FLOAT_EQ(w.start, 990.5f - 144.0f);
    EXPECT_TRUE(w.Usable());
    EXPECT_EQ(TimeFraction(990, w), static_cast<int32_t>((990.0f - w.start) / (w.end - w.start) * 1000.0f));
    EXPECT_EQ(TimeFraction(0xFFFFFFFFu, w), 1000000);
}

TEST(TimeWindow, AWindowWithoutLengthPlacesNothing) {
    const TrendBlock b = BlockAt(10, 0, 0.0f);
    const TimeWindow w = VisibleTimeWindow(b, HorizontalExtent{0, 100, 100});
    EXPECT_FALSE(w.Usable());
    EXPECT_EQ(TimeFraction(10, w), 0);    // 0 / 0
    EXPECT_EQ(TimeFraction(11, w), 1000000);
    EXPECT_EQ(TimeFraction(9, w), -1000000);
    EXPECT_EQ(GridX(10, w, 500), -1);
    const TimeWindow noTotal = VisibleTimeWindow(BlockAt(10, 0, 5.0f), HorizontalExtent{0, 100, 0});
    EXPECT_FALSE(noTotal.Usable());
    const TimeWindow backwards = VisibleTimeWindow(BlockAt(10, 0, -5.0f), HorizontalExtent{0, 100, 100});
    EXPECT_FALSE(backwards.Usable());
}

TEST(ChooseTimeStep, FirstStepThatLeavesRoomForTheLabels) {
    // Labels 80 wide: one every 120 pixels; 960 pixels hold 8.
    EXPECT_EQ(ChooseTimeStep(144.0f, 960, 80), 20);
    EXPECT_EQ(ChooseTimeStep(8.0f, 960, 80), 1);
    EXPECT_EQ(ChooseTimeStep(86400.0f * 3, 960, 80), 43200);
    // A narrow plot holds no label: the first step longer than the window.
    EXPECT_EQ(ChooseTimeStep(100.0f, 50, 80), 120);
    // Too long for every step at one label each: at least a pixel per line.
    EXPECT_EQ(ChooseTimeStep(2e9f, 960, 80), 432000000);
    EXPECT_EQ(ChooseTimeStep(2e10f, 960, 80), 21600000);
    EXPECT_EQ(ChooseTimeStep(4e12f, 960, 80), 0);
    EXPECT_EQ(ChooseTimeStep(std::numeric_limits<float>::infinity(), 960, 80), 0);
}

TEST(FirstGridTime, AbsoluteTimeFallsOnTheUtcClock) {
    int64_t slack = -1;
    EXPECT_EQ(FirstGridTime(125.5f, 60, false, 0, &slack), 180);
    EXPECT_EQ(slack, 0);
    // Start 10:07:30 UTC: lines on whole minutes, 30 s off the start.
    const uint32_t start = 36450;
    EXPECT_EQ(FirstGridTime(125.5f, 60, true, start, &slack), 180 - 30);
    EXPECT_EQ(slack, 60);
    EXPECT_EQ((start + 150) % 60, 0u);
    EXPECT_EQ(FirstGridTime(125.5f, 60, true, 36000, &slack), 180);
    EXPECT_EQ(slack, 0);
}

TEST(CalcVisibleRange, SpreadsTheVisibleSamplesOverTheWidth) {
    // 1000 of 1000 visible samples over 700 pixels: the walk's 999 steps move
    // 999 * 700 / 1000 pixels.
    const VisibleRange r = CalcVisibleRangeOf(5000, 0, 700, HorizontalExtent{0, 1000, 7200});
    EXPECT_TRUE(r.walked);
    EXPECT_EQ(r.visibleCount, 1000);
    EXPECT_EQ(r.xFrom, 699 - 999 * 700 / 1000);
    EXPECT_EQ(r.remainder, 999u * 700u % 1000u);
    EXPECT_EQ(r.stripWidth, 999u * 700u / 1000u - 998u * 700u / 1000u);
    // The step by step walk gives the same.
    uint32_t rem = 0, q = 0;
    int32_t x = 699;
    for (int k = 0; k < 999; ++k) {
        rem += 700;
        q = rem / 1000;
        x -= q;
        rem -= q * 1000;
    }
    EXPECT_EQ(r.xFrom, x);
    EXPECT_EQ(r.remainder, rem);
    EXPECT_EQ(r.stripWidth, q);
    // A trend file walks one step more, the logs one divisor less.
    EXPECT_EQ(CalcVisibleRangeOf(5000, 1, 700, HorizontalExtent{0, 1000, 7200}).xFrom, 699 - 1000 * 700 / 1000);
    EXPECT_EQ(CalcVisibleRangeOf(5000, 3, 700, HorizontalExtent{0, 1000, 7200}).xFrom, 699 - 999 * 700 / 999);
}

TEST(CalcVisibleRange, FewSamplesOrAScrollBeyondThemDoNotWalk) {
    const VisibleRange one = CalcVisibleRangeOf(1, 0, 700, HorizontalExtent{0, 1000, 7200});
    EXPECT_FALSE(one.walked);
    EXPECT_EQ(one.xFrom, 699);
    EXPECT_EQ(one.visibleCount, 1);
    const VisibleRange beyond = CalcVisibleRangeOf(10, 0, 700, HorizontalExtent{50, 1000, 7200});
    EXPECT_FALSE(beyond.walked);
    EXPECT_EQ(beyond.visibleCount, -40);
    EXPECT_FALSE(CalcVisibleRangeOf(10, 0, 700, HorizontalExtent{0, 0, 0}).walked);
    // A file's single sample walks once.
    EXPECT_TRUE(CalcVisibleRangeOf(1, 1, 700, HorizontalExtent{0, 1000, 7200}).walked);
}

TEST(PolylineReducer, OneSpanPerColumnAndOnlyTheLinesThatAddPixels) {
    PolylineReducer r;
    r.Start(POINT{0, 5});
    const POINT in[] = {{1, 5}, {2, 5}, {3, 5},                          // along a row
                        {4, 9}, {4, 2}, {4, 7}, {4, 1}, {4, 8}, {4, 3},  // one column
                        {5, 3}, {5, 3}, {5, 6}};                         // the last column
    for (const POINT& p : in) r.Add(p.x, p.y);
    r.Finish();
    // Along the row, into the column and down its span from where it entered;
    // the line into the last column lies inside both spans and is left out;
    // the last column ends at 6, which no line before it passes over.
    const std::vector<POINT> lines = {{0, 5}, {3, 5}, {4, 9}, {4, 0}, {5, 3}, {5, 6}};
    ASSERT_EQ(r.Lines().size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(r.Lines()[i].x, lines[i].x) << i;
        EXPECT_EQ(r.Lines()[i].y, lines[i].y) << i;
    }
    EXPECT_EQ(r.LineCounts(), (std::vector<DWORD>{4, 2}));
}

TEST(EndColumnRows, TheEndPointOnlyWhereALineBeforeItPassesOverIt) {
    struct Case {
        std::vector<int32_t> rows;
        bool any;
        int32_t low, high;
    } cases[] = {
        {{4}, false, 0, 0},
        {{4, 4, 4}, false, 0, 0},
        {{4, 8}, true, 4, 7},
        {{8, 4}, true, 5, 8},
        {{4, 8, 8, 8}, true, 4, 7},
        {{4, 8, 2, 6}, true, 2, 8},
        {{4, 8, 4, 8}, true, 4, 8},
        {{8, 2, 5, 2}, true, 2, 8},
        {{5, 3, 5, 9}, true, 3, 8},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        int32_t low = 0, high = 0;
        ASSERT_EQ(EndColumnRows(c.rows.data(), c.rows.size(), &low, &high), c.any) << i;
        if (!c.any) continue;
        EXPECT_EQ(low, c.low) << i;
        EXPECT_EQ(high, c.high) << i;
    }
}

}  // namespace
