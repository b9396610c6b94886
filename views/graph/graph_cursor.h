// Where the ruler cursor stands: its column for a mouse point, and the time
// and ring slot of the sample under it, as plain functions of the layout,
// the extents and the trend block.
#pragma once
#include <windows.h>
#include <stdint.h>

#include "zelvo.h"

// The ruler's column for a mouse at pt: inside a plot frame (or, once the
// mouse has been inside a plot, anywhere within the rows of that plot) the
// column follows x, never onto the frame; elsewhere it stays at rulerX.
int32_t RulerColumnFor(POINT pt, const RECT& rcAnalog, const RECT& rcDigital, bool inPlot, int32_t rulerX);

// What the graph shows across the time axis, and where the ruler stands.
struct CursorView {
    int32_t totalX;
    int32_t visibleX;
    int32_t scrollX;
    bool ruler;
    int32_t rulerX;
    int32_t plotLeft;   // left frame edge of the time axis' plot
    int32_t plotWidth;  // inside width of that plot
};

struct CursorPlace {
    float time;      // seconds since the recording's start time
    int32_t sample;  // ring slot, -1 for none
};

// The cursor's time and ring slot: the ruler's column or, with the ruler
// off, the right edge of the plot. Samples recorded with their own times
// (files) are found by time in timeData (null: every time 0); the others are
// counted back from the newest by the ruler's distance from the right edge.
// A block without a ring gives no slot, and the time stays finite whatever
// the block holds.
CursorPlace CursorAt(const TrendBlock& block, const uint32_t* timeData, const CursorView& view);
