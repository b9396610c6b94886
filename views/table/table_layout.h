// Where the value table's cells lie: the time box, the first analog row and
// the first digital row (later rows follow at the first row's height), from
// the measured text extents of the font in use.
#pragma once
#include <windows.h>

struct TableTextExtents {
    SIZE timeLabel;  // "t = "
    int labelWidth;  // the widest of "t" and the visible channels' names, plus the width of " = "
    int valueWidth;  // "-00000.000"
    SIZE dateText;   // "28-MAY-2000 "
    int zeroWidth;   // "0"
};

struct TableLayout {
    RECT timeLabel;    // "t = ", two lines high
    RECT timeValue;    // date and time, two lines high
    RECT analogLabel;  // first analog row's name
    RECT analogValue;  // first analog row's value
    RECT digitalLabel; // first digital row's name
    RECT lamp;         // first digital row's lamp
    int lineHeight;    // text height of "t = "
};

// origin is the block's top left: (MarginLeft - scroll position, MarginTop) on
// the screen. The digital rows are anchored at the bottom of a surface of
// surfaceHeight, one empty row above its lower edge. A monochrome printout
// makes the analog rows one and a half lines high for their legend lines.
TableLayout LayOutTable(const TableTextExtents& e, POINT origin, int visibleDigital, int surfaceHeight,
                        bool monochromePrint);

// The rightmost edge of the table's cells.
int TableContentRight(const TableLayout& layout);

// Width of the printed block: label column and the wider of value and time.
int TableBlockWidth(const TableLayout& layout);

// Moves the digital rows down (below a horizontal scroll bar).
void LowerDigitalRows(TableLayout& layout, int dy);
