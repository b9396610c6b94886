/*
 * Turns measured text extents into cell rectangles by arithmetic alone. The time box and the
 * analog row are placed downward from origin, while the digital row is placed upward from the
 * surface's lower edge, so neither group's position depends on the other's height.
 */
#include "views/table/table_layout.h"

#include <algorithm>

TableLayout LayOutTable(const TableTextExtents& e, POINT origin, int visibleDigital, int surfaceHeight,
                        bool monochromePrint) {
    TableLayout l{};
    const int x = origin.x, y = origin.y;
    const int h = e.timeLabel.cy;
    l.lineHeight = h;
    l.timeLabel = {x, y, x + e.timeLabel.cx, y + 2 * h};

    const int analogTop = y + 2 * h + h / 2;
    l.analogLabel = {x, analogTop, x + e.labelWidth, analogTop + h + (monochromePrint ? h / 2 : 0)};
    l.analogValue = {l.analogLabel.right, analogTop, l.analogLabel.right + e.valueWidth, l.analogLabel.bottom};
    l.timeValue = {l.timeLabel.right, l.timeLabel.top, l.timeLabel.right + e.dateText.cx, l.timeLabel.bottom};

    const int hd = e.dateText.cy;
    const int dh = std::max(hd + 8, 0);
    // With text 16 high, dh is 24; three visible channels on a surface 400 high start at 400 - 4 *
    // 24 = 304 and end at 376, which leaves one row free.
    const int digitalTop = surfaceHeight - (visibleDigital + 1) * dh;
    l.digitalLabel = {x, digitalTop, l.analogLabel.right, digitalTop + dh + (monochromePrint ? hd / 2 : 0)};
    l.lamp = {l.digitalLabel.right, digitalTop, l.digitalLabel.right + 2 * e.zeroWidth, l.digitalLabel.bottom};
    return l;
}

int TableContentRight(const TableLayout& layout) { return std::max(layout.analogValue.right, layout.lamp.right); }

int TableBlockWidth(const TableLayout& layout) {
    const int value = layout.analogValue.right - layout.analogValue.left;
    const int time = layout.timeValue.right - layout.timeValue.left;
    return (layout.analogLabel.right - layout.analogLabel.left) + std::max(value, time);
}

void LowerDigitalRows(TableLayout& layout, int dy) {
    OffsetRect(&layout.digitalLabel, 0, dy);
    OffsetRect(&layout.lamp, 0, dy);
}
