// Zooming the graph to a rectangle dragged with the mouse, as a plain function
// of the plot rectangles and the extents of both axes.
#pragma once
#include <windows.h>
#include <stdint.h>

// Extents of both axes: samples across the time axis, and units of which the
// whole value range holds totalY.
struct GraphExtents {
    int32_t totalX;
    int32_t visibleX;
    int32_t scrollX;
    int32_t totalY;
    int32_t visibleY;
    int32_t scrollY;
};

// The part of the plot that lies under the rectangle with the corners
// (x1, y1) and (x2, y2) in client coordinates becomes the visible part.
// rcAnalog and rcDigital are the frames of the analog plot and the digital
// lanes (the time axis follows the analog plot, or the lanes without one),
// plotWidth and plotHeight the inside of the analog plot. A rectangle
// narrower or lower than 2 changes nothing; one whose ends both lie outside
// the plot shows that axis whole. At least totalX / 50 samples and
// totalY / 500 units stay visible.
void ZoomExtentsToRect(GraphExtents& e, const RECT& rcAnalog, const RECT& rcDigital, int32_t plotWidth,
                       int32_t plotHeight, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
