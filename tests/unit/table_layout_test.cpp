// The value table's cell rectangles from measured text extents.
#include <gtest/gtest.h>

#include "views/table/table_layout.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Odd heights show the half lines rounding down.
const TableTextExtents kExtents = {{21, 13}, 70, 60, {80, 15}, 7};

TEST(TableLayout, CellsFollowEachOther) {
    const TableLayout l = LayOutTable(kExtents, {8 - 30, 8}, 3, 400, false);
    EXPECT_EQ(l.lineHeight, 13);
    EXPECT_TRUE(Same(l.timeLabel, {-22, 8, -1, 34}));
    EXPECT_TRUE(Same(l.timeValue, {-1, 8, 79, 34}));
    EXPECT_TRUE(Same(l.analogLabel, {-22, 40, 48, 53}));   // 8 + 26 + 6
    EXPECT_TRUE(Same(l.analogValue, {48, 40, 108, 53}));
    // Four rows of 23 above the surface's bottom: three channels and one empty row.
    EXPECT_TRUE(Same(l.digitalLabel, {-22, 308, 48, 331}));
    EXPECT_TRUE(Same(l.lamp, {48, 308, 62, 331}));
    EXPECT_EQ(TableContentRight(l), 108);
    EXPECT_EQ(TableBlockWidth(l), 70 + 80);

    TableLayout lowered = l;
    LowerDigitalRows(lowered, 17);
    EXPECT_TRUE(Same(lowered.digitalLabel, {-22, 325, 48, 348}));
    EXPECT_TRUE(Same(lowered.lamp, {48, 325, 62, 348}));
    EXPECT_TRUE(Same(lowered.analogValue, l.analogValue));
}

TEST(TableLayout, MonochromePrintRowsAreOneAndAHalfLines) {
    const TableLayout l = LayOutTable(kExtents, {100, 50}, 0, 0, true);
    EXPECT_TRUE(Same(l.analogLabel, {100, 82, 170, 82 + 13 + 6}));
    EXPECT_TRUE(Same(l.analogValue, {170, 82, 230, 101}));
    EXPECT_EQ(l.digitalLabel.bottom - l.digitalLabel.top, 23 + 7);
    // The value column is wider than the time box here.
    const TableLayout wide = LayOutTable({{21, 13}, 70, 90, {80, 15}, 7}, {0, 0}, 0, 0, false);
    EXPECT_EQ(TableBlockWidth(wide), 70 + 90);
    EXPECT_EQ(TableContentRight(wide), 160);
}

}  // namespace
