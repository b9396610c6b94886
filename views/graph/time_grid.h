// The time axis as numbers: the visible time window, where a recorded time
// lies in it, the grid step and the first grid time.
#pragma once
#include <stdint.h>

#include "views/graph/value_mapping.h"
#include "zelvo.h"

// Horizontal extent in samples: the whole ring is totalX, visibleX samples are
// shown, and the window's right edge lies scrollX samples back from the newest.
struct HorizontalExtent {
    int32_t scrollX;
    int32_t visibleX;
    int32_t totalX;
};

// Seconds since the block's start time of the visible window's edges.
struct TimeWindow {
    float start;
    float end;
    // A window that places something: finite edges within 1e15 s, the end after the start.
    bool Usable() const;
};

TimeWindow VisibleTimeWindow(const TrendBlock& block, const HorizontalExtent& extent);

const float kTimeFractionLimit = 1000000.0f;

// Where the recorded time t lies in the window, in thousandths (0 its start,
// 1000 its end), held to -1000000..1000000; 0 when the window has no length.
inline int32_t TimeFraction(uint32_t t, const TimeWindow& window) {
    float f = (static_cast<float>(t) - window.start) / (window.end - window.start) * 1000.0f;
    if (f != f) return 0;
    if (f < -kTimeFractionLimit) f = -kTimeFractionLimit;
    if (f > kTimeFractionLimit) f = kTimeFractionLimit;
    return static_cast<int32_t>(f);
}

// Where the recorded time of a ring slot lies in the window (see TimeFraction):
// an entry of 255 counts as missing and the slot before it is taken; an entry
// of 0xFFFFFFFF (no time) lies at the start; no slot or no times count as 0 s.
inline int32_t SlotTimeFraction(const uint32_t* times, uint32_t capacity, int32_t slot, const TimeWindow& window) {
    if (!times || slot < 0) return TimeFraction(0, window);
    if (times[slot] == 255) slot = PreviousSlot(slot, capacity);
    const uint32_t t = times[slot];
    return t == 0xFFFFFFFFu ? 0 : TimeFraction(t, window);
}

// The grid step in seconds for a window of spanSeconds over plotWidth pixels
// with labels labelWidth wide: the first step of the table that leaves a label
// every one and a half label widths; when no step does, the first that leaves
// at least a pixel between lines. 0 when even the longest step does not.
int32_t ChooseTimeStep(float spanSeconds, int32_t plotWidth, int32_t labelWidth);

// The first grid time after the window's end, in seconds since the start.
// Aligned to the UTC clock when absolute: then *slack is one step when the start
// time is not itself on the grid (a label up to a step before the start).
int64_t FirstGridTime(float end, int32_t step, bool absTime, uint32_t startTime, int64_t* slack);

// The x (0 .. plotWidth - 1 inside the plot) of grid time g.
int32_t GridX(int64_t g, const TimeWindow& window, int32_t plotWidth);
