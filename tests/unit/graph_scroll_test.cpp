// Scroll steps, the offsets that scroll-bar messages give and the bars' ranges.
#include <gtest/gtest.h>

#include "views/graph/graph_scroll.h"

namespace {

// The expected values fit visible / 20 with a floor of 1 for a line and visible * 2 / 5 with a
// floor of 4 for a page, both rounded down. 39 gives 1 and 15 (from 1.95 and 15.6), and 13 is the
// first size whose page step exceeds 4.
TEST(GraphScroll, LineAndPageSteps) {
    const struct {
        int32_t visible, line, page;
    } cases[] = {
        {0, 1, 4},     {1, 1, 4},       {12, 1, 4},   {13, 1, 5},   {39, 1, 15},
        {40, 2, 16},   {59, 2, 23},     {60, 3, 24},  {1000, 50, 400}, {8000, 400, 3200},
        {7200, 360, 2880},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScrollLineStep(c.visible), c.line) << c.visible;
        EXPECT_EQ(ScrollPageStep(c.visible), c.page) << c.visible;
    }
}

// With 1000 visible the steps are 50 and 400. Left goes to older samples and so adds: 6180 + 50 is
// held at 6200, and 399 - 400 is held at 0. The last three codes are neither steps nor thumb moves
// and keep the offset.
TEST(GraphScroll, ArrowsAndPagesStopAtBothEnds) {
    // 7200 samples, 1000 visible: offsets run from 0 (newest) to 6200 (oldest).
    const struct {
        int32_t scroll;
        UINT code;
        int32_t expected;
    } cases[] = {
        {0, SB_LINELEFT, 50},        {6180, SB_LINELEFT, 6200},   {6200, SB_LINELEFT, 6200},
        {100, SB_LINERIGHT, 50},     {30, SB_LINERIGHT, 0},       {0, SB_LINERIGHT, 0},
        {0, SB_PAGELEFT, 400},       {6000, SB_PAGELEFT, 6200},   {6200, SB_PAGELEFT, 6200},
        {1000, SB_PAGERIGHT, 600},   {399, SB_PAGERIGHT, 0},      {0, SB_PAGERIGHT, 0},
        {123, SB_ENDSCROLL, 123},    {123, SB_TOP, 123},          {123, 99, 123},
    };
    for (const auto& c : cases) {
        const ScrollAxis axis{7200, 1000, c.scroll, 0};
        EXPECT_EQ(ScrollOffsetAfter(axis, 500, c.code, 0), c.expected) << c.scroll << " code " << c.code;
    }
}

// Here total - visible is -3600, so that difference used directly as the upper limit would make
// the offset negative.
TEST(GraphScroll, VisiblePartWiderThanTheAxisNeverScrollsBelowZero) {
    // A host's VisiblePercent above 100 makes the visible part larger than the ring.
    const ScrollAxis axis{7200, 10800, 0, 0};
    EXPECT_EQ(ScrollOffsetAfter(axis, 500, SB_LINELEFT, 0), 0);
    EXPECT_EQ(ScrollOffsetAfter(axis, 500, SB_PAGELEFT, 0), 0);
}

TEST(GraphScroll, ThumbAtEitherEndGivesTheNewestOrOldestPart) {
    const int32_t client = 500;
    // The offset starts at 700 so that neither expected result, 0 or 5760, can be the old offset
    // left unchanged.
    ScrollAxis axis{7200, 1440, 700, 0};
    const ScrollBarState bar = ScrollBarFor(axis, client);
    ASSERT_TRUE(bar.enabled);
    EXPECT_EQ(bar.range, 2500);  // client x total / visible
    // Thumb messages are scaled by the range held in the axis, so it has to be taken over from the
    // bar first.
    axis.range = bar.range;
    for (UINT code : {UINT(SB_THUMBPOSITION), UINT(SB_THUMBTRACK)}) {
        EXPECT_EQ(ScrollOffsetAfter(axis, client, code, bar.range - client), 0);
        EXPECT_EQ(ScrollOffsetAfter(axis, client, code, bar.range), 0);  // past the end: never negative
        EXPECT_EQ(ScrollOffsetAfter(axis, client, code, 0), 7200 - 1440);
    }
}

TEST(GraphScroll, ThumbPositionOfTheBarLeadsBackToItsOffset) {
    // The bar's thumb and the thumb message are inverses, up to the offsets
    // that share one thumb position.
    const struct {
        int32_t total, visible, client;
    } axes[] = {{7200, 1440, 500}, {7200, 144, 731}, {8000, 16, 300}, {8000, 3999, 417}, {65535, 1310, 1200}};
    for (const auto& a : axes) {
        // The most offsets that can share one thumb position, rounded up. For 7200/1440/500 the
        // bar has 2500 - 500 = 2000 positions for 5760 offsets, so the way back may miss by up to
        // 3.
        const int32_t perPosition = (a.total - a.visible) / (a.client * a.total / a.visible - a.client) + 1;
        for (int32_t scroll = 0; scroll <= a.total - a.visible; scroll += (a.total - a.visible) / 37 + 1) {
            ScrollAxis axis{a.total, a.visible, scroll, 0};
            const ScrollBarState bar = ScrollBarFor(axis, a.client);
            ASSERT_TRUE(bar.enabled);
            ASSERT_GE(bar.position, 0);
            ASSERT_LE(bar.position, bar.range - a.client);
            axis.range = bar.range;
            const int32_t back = ScrollOffsetAfter(axis, a.client, SB_THUMBTRACK, bar.position);
            EXPECT_LE(abs(back - scroll), perPosition) << a.total << "/" << a.visible << " at " << scroll;
        }
        ScrollAxis newest{a.total, a.visible, 0, 0};
        // The bar runs against the offset: the newest part has the thumb at the right end, the
        // oldest at position 0.
        EXPECT_EQ(ScrollBarFor(newest, a.client).position, ScrollBarFor(newest, a.client).range - a.client);
        ScrollAxis oldest{a.total, a.visible, a.total - a.visible, 0};
        EXPECT_EQ(ScrollBarFor(oldest, a.client).position, 0);
    }
}

TEST(GraphScroll, ThumbPositionsBeyondSixteenBits) {
    // A deep zoom on a wide client: the bar's range and its positions exceed
    // 65535, and the position times the extent exceeds 32 bits.
    const ScrollAxis wide{65535, 1310, 0, 2000 * 65535 / 1310};
    EXPECT_EQ(ScrollOffsetAfter(wide, 2000, SB_THUMBTRACK, 90000), 65535 - 64225 * 90000ll / (wide.range - 2000) - 1310);
    const ScrollAxis tall{8000, 16, 0, 600 * 8000 / 16};
    EXPECT_EQ(ScrollOffsetAfter(tall, 600, SB_THUMBPOSITION, 200000), 8000 - 7984 * 200000 / 299400 - 16);
}

// The travel, range - client, is 0 in the first call and -2 in the second, so there is nothing to
// divide by and the offset stays.
TEST(GraphScroll, ThumbOnABarShorterThanItsClientLeavesTheOffset) {
    const ScrollAxis axis{7200, 1000, 321, 3};
    EXPECT_EQ(ScrollOffsetAfter(axis, 3, SB_THUMBTRACK, 0), 321);
    EXPECT_EQ(ScrollOffsetAfter(axis, 5, SB_THUMBPOSITION, 2), 321);
}

TEST(GraphScroll, BarIsOffWhileTheAxisIsWhole) {
    const ScrollAxis whole{7200, 7200, 0, 0};
    EXPECT_FALSE(ScrollBarFor(whole, 500).enabled);
    EXPECT_EQ(ScrollBarFor(whole, 500).range, 500);
    const ScrollAxis wider{7200, 10800, 0, 0};
    EXPECT_FALSE(ScrollBarFor(wider, 500).enabled);
    // A visible part of 0 also turns the bar off; client x total / visible would divide by zero.
    const ScrollAxis empty{7200, 0, 0, 0};
    EXPECT_FALSE(ScrollBarFor(empty, 500).enabled);
}

}  // namespace
