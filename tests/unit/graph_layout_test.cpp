// The areas of the graph for scales on and off, few and many lanes, lanes
// alone and a window too small, measured with a font of fixed cell size.
#include <gtest/gtest.h>

#include <string.h>

#include "views/graph/graph_layout.h"

namespace {

// Every character 7 wide and 13 high.
class CellMeasure : public TextMeasure {
public:
    using TextMeasure::Extent;
    // The width comes from the length alone (4 characters give 28), so the expected edges can be
    // worked out by hand. The using line keeps the base class's other Extent overloads visible,
    // which this override would hide.
    SIZE Extent(const char* /*text*/, int length) const override { return SIZE{7 * length, 13}; }
};

const int32_t kCx = 7, kCy = 13;
const int32_t kScaleW = 10 * kCx;  // " -888.888 "

// Starts from zeroed memory, so names are empty and measure 0 wide until a test fills them in. The
// first channels of each kind are the visible ones. The margins and the spacing all differ, so an
// edge built from the wrong one misses its expected value.
struct Block {
    TrendBlock b;
    Block(int analog, int digital, int shownAnalog, int shownDigital) {
        memset(&b, 0, sizeof b);
        b.AnalogCount = static_cast<uint16_t>(analog);
        b.DigitalCount = static_cast<uint16_t>(digital);
        for (int i = 0; i < shownAnalog; ++i) b.Analog[i].Visible = 1;
        for (int j = 0; j < shownDigital; ++j) b.Digital[j].Visible = 1;
        b.MarginLeft = 5;
        b.MarginTop = 4;
        b.Spacing = 3;
        b.MarginBottom = 2;
        // -1 turns the left scale off and 0 gives the right scale to channel 0; tests that need
        // another pairing overwrite both.
        b.ScaleLeft = -1;
        b.ScaleRight = 0;
    }
};

// The checks are not fatal, so one run reports all four sides; `what` names the rectangle in the
// message.
void ExpectRect(const RECT& r, int32_t l, int32_t t, int32_t rr, int32_t b, const char* what) {
    EXPECT_EQ(r.left, l) << what;
    EXPECT_EQ(r.top, t) << what;
    EXPECT_EQ(r.right, rr) << what;
    EXPECT_EQ(r.bottom, b) << what;
}

TEST(CalcGraphLayout, RightScaleWithLanesBelowThePlot) {
    Block k(4, 8, 3, 2);
    strcpy(k.b.Analog[0].Name, "Temp");
    strcpy(k.b.Digital[1].Name, "A long lane name");  // 16 characters, wider than the scale
    const GraphLayout l = CalcGraphLayout(k.b, 800, 500, false, CellMeasure());
    // The call writes the counts of visible channels back into the block it was given: 3 of 4
    // analog, 2 of 8 digital.
    EXPECT_EQ(k.b.ShownAnalog, 3);
    EXPECT_EQ(k.b.ShownDigital, 2);
    EXPECT_FALSE(l.scaleLeft);
    EXPECT_TRUE(l.scaleRight);
    // The right band takes the wider of scale text and lane names: 16 * 7 = 112 beats 70, so the
    // plots end at 800 - 5 - 112 - 5 = 678.
    const int32_t left = 5, right = 800 - 5 - 16 * kCx - 5;
    // The areas stack upward from the bottom: lanes 454 to 497, time 425 to 451, and the analog
    // plot gets the rest, 26 to 422.
    const int32_t lane = kCy + 8, b = 500 - 2 - 1, d = 2 * lane + 1;
    ExpectRect(l.digital, left, b - d, right, b, "digital");
    ExpectRect(l.time, left, b - d - 3 - 2 * kCy, right, b - d - 3, "time");
    ExpectRect(l.analog, left, 4 + 3 + (3 * kCy) / 2, right, b - d - 3 - 2 * kCy - 3, "analog");
    ExpectRect(l.scaleNameRight, 800 - 5 - (4 + 2) * kCx - 1, 4, 800 - 5 - 1, 4 + kCy, "right name");
    EXPECT_EQ(l.laneHeight, lane);
    EXPECT_EQ(l.laneInset, 2);
    EXPECT_EQ(l.plotWidth, right - left - 2);
    EXPECT_EQ(l.plotHeight, l.analog.bottom - l.analog.top - 2);
    EXPECT_EQ(l.timeLabel.cx, 12 * kCx);
    EXPECT_FALSE(l.tooSmall);
}

TEST(CalcGraphLayout, BothScalesAndNoLanes) {
    Block k(4, 0, 4, 0);
    k.b.ScaleLeft = 2;
    k.b.ScaleRight = 3;
    strcpy(k.b.Analog[2].Name, "Left");
    const GraphLayout l = CalcGraphLayout(k.b, 600, 400, false, CellMeasure());
    EXPECT_TRUE(l.scaleLeft);
    EXPECT_TRUE(l.scaleRight);
    // Each scale takes its 70 from its own side: left = 79, right = 520. Without lanes the time
    // band moves down to the bottom margin, 371 to 397.
    const int32_t left = 5 + 4 + kScaleW, right = 600 - 5 - kScaleW - 5;
    ExpectRect(l.digital, 0, 0, 0, 0, "digital");
    ExpectRect(l.time, left, 400 - 2 - 1 - 2 * kCy, right, 400 - 2 - 1, "time");
    ExpectRect(l.analog, left, 4 + 3 + (3 * kCy) / 2, right, 400 - 2 - 1 - 2 * kCy - 3, "analog");
    ExpectRect(l.scaleNameLeft, 5, 4, 5 + 4 * kCx + 2 * kCx, 4 + kCy, "left name");
    // An empty name still has its box.
    ExpectRect(l.scaleNameRight, 600 - 5 - 2 * kCx - 1, 4, 600 - 5 - 1, 4 + kCy, "right name");
}

TEST(CalcGraphLayout, LeftScaleAloneSetsTheLaneNamesOnTheLeft) {
    Block k(2, 3, 2, 3);
    k.b.ScaleLeft = 1;
    k.b.ScaleRight = -1;
    const GraphLayout l = CalcGraphLayout(k.b, 600, 400, false, CellMeasure());
    EXPECT_TRUE(l.scaleLeft);
    EXPECT_FALSE(l.scaleRight);
    EXPECT_EQ(l.analog.left, 5 + 4 + kScaleW);
    EXPECT_EQ(l.analog.right, 600 - 10);
}

TEST(CalcGraphLayout, ScaleChannelsOutsideTheRecordsAreOff) {
    struct Case {
        int16_t left, right;
        bool leftOn, rightOn;
        // ScaleRight as the call leaves it in the block. It is rewritten to 0 when neither side
        // names a channel; with a valid left scale an unusable right value stays as it was.
        int16_t rightAfter;
    } cases[] = {
        {-1, -1, false, true, 0},   // neither: the right scale on channel 0
        {4, 9, false, true, 0},     // both past AnalogCount 4
        {-32768, 3, false, true, 3},
        {3, 4, true, false, 4},
        {0, 32767, true, false, 32767},
    };
    for (const Case& c : cases) {
        // A fresh block for each case, because the call may change ScaleRight.
        Block k(4, 0, 4, 0);
        k.b.ScaleLeft = c.left;
        k.b.ScaleRight = c.right;
        const GraphLayout l = CalcGraphLayout(k.b, 600, 400, false, CellMeasure());
        EXPECT_EQ(l.scaleLeft, c.leftOn) << c.left << " " << c.right;
        EXPECT_EQ(l.scaleRight, c.rightOn) << c.left << " " << c.right;
        EXPECT_EQ(k.b.ScaleRight, c.rightAfter) << c.left << " " << c.right;
    }
}

TEST(CalcGraphLayout, LanesAloneAreCentredAndDrawn) {
    Block k(2, 22, 0, 22);
    const GraphLayout l = CalcGraphLayout(k.b, 800, 700, false, CellMeasure());
    // 22 lanes of 21 and one closing line make d = 463. With the gaps and text bands that is 501
    // of 700 rows; half the remaining 199, rounded down, is 99, and the top margin puts the lanes
    // at 103.
    const int32_t lane = kCy + 8, d = 22 * lane + 1, t = (3 * kCy) / 2;
    const int32_t top = (700 - (d + 2 * 3 + kCy + t)) / 2 + 4;
    ExpectRect(l.analog, 0, 0, 0, 0, "analog");
    EXPECT_EQ(l.digital.top, top);
    EXPECT_EQ(l.digital.bottom, top + d);
    EXPECT_EQ(l.time.top, top + d + 3);
    EXPECT_EQ(l.time.bottom, top + d + 3 + 2 * kCy);
    EXPECT_FALSE(l.tooSmall);
}

TEST(CalcGraphLayout, TooSmallBelowFiftyRowsOrFortyColumns) {
    // The plot's height is the window less the fixed bands: find the window
    // heights that give 49 and 50 rows.
    Block k(1, 0, 1, 0);
    // The fixed bands add up to 58, so windows 107 and 108 high sit on either side of the limit.
    // The 50 rows include the plot's frame, unlike plotHeight.
    const int32_t fixed = 4 + 3 + (3 * kCy) / 2 + 3 + 2 * kCy + 1 + 2;
    EXPECT_TRUE(CalcGraphLayout(k.b, 600, fixed + 49, false, CellMeasure()).tooSmall);
    const GraphLayout ok = CalcGraphLayout(k.b, 600, fixed + 50, false, CellMeasure());
    EXPECT_EQ(ok.analog.bottom - ok.analog.top, 50);
    EXPECT_FALSE(ok.tooSmall);
    // Width: right scale, left = 5, right = w - 5 - 70 - 5.
    EXPECT_TRUE(CalcGraphLayout(k.b, 5 + 39 + 80, 400, false, CellMeasure()).tooSmall);
    EXPECT_FALSE(CalcGraphLayout(k.b, 5 + 40 + 80, 400, false, CellMeasure()).tooSmall);
    // No surface at all.
    EXPECT_TRUE(CalcGraphLayout(k.b, 0, 0, false, CellMeasure()).tooSmall);
}

TEST(CalcGraphLayout, NamesWithoutTheirEndAreMeasuredWithinTheirField) {
    Block k(1, 1, 1, 1);
    // Filling the whole field leaves no terminating zero, so a measurement that looked for one
    // would run on into the next field.
    memset(k.b.Analog[0].Name, 'N', sizeof k.b.Analog[0].Name);
    memset(k.b.Digital[0].Name, 'D', sizeof k.b.Digital[0].Name);
    memset(k.b.Digital[0].Text, 'T', sizeof k.b.Digital[0].Text);  // what follows the name's field
    const GraphLayout l = CalcGraphLayout(k.b, 800, 500, false, CellMeasure());
    // 17 characters count for the lane name, 119 wide; the scale name's box adds two more, 19 * 7
    // = 133.
    EXPECT_EQ(l.analog.right, 800 - 5 - 17 * kCx - 5);
    EXPECT_EQ(l.scaleNameRight.left, 800 - 5 - 19 * kCx - 1);
}

TEST(CalcGraphLayout, PaperInsetsTheLaneLevels) {
    Block k(1, 2, 1, 2);
    const GraphLayout l = CalcGraphLayout(k.b, 800, 500, true, CellMeasure());
    // A lane is 21 high here, so the inset is 21 * 6 / 7 = 18, where the screen uses 2.
    EXPECT_EQ(l.laneInset, MulDiv(kCy + 8, 6, 7));
}

}  // namespace
