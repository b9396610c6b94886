// The clipboard picture of the trend window: the value table's surface at the
// left, a one-pixel separator, the graph's surface beside it, all in a black
// frame one pixel wide, and the ruler line when it is shown.
#pragma once
#include <memory>

#include "classlib/gdi/dc.h"

struct ClipboardParts {
    CBitmap* graph;   // the graph's surface bitmap; null or empty gives no picture
    CBitmap* table;   // the table's surface bitmap, or null for no table part
    bool ruler;       // the ruler is shown
    int rulerX;       // its column in the graph's surface
    RECT plots[2];    // the analog plot and the digital lanes, in the graph's surface
};

// The picture, compatible with ref; null when it cannot be made.
std::unique_ptr<CBitmap> MakeClipboardPicture(CDC& ref, const ClipboardParts& parts);
