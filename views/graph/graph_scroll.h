// Scroll arithmetic of the graph: one axis at a time, as plain functions of
// the axis extents, so the view's scroll handlers and its scroll bars share
// one set of rules. Offsets count back from the newest sample (horizontal) or
// up from the bottom of the value range (vertical); a larger offset shows
// older samples or higher values.
#pragma once
#include <windows.h>
#include <stdint.h>

// One axis of the graph: total extent, visible part, offset of the visible
// part, and the maximum position of its scroll bar.
struct ScrollAxis {
    int32_t total;
    int32_t visible;
    int32_t scroll;
    int32_t range;
};

// Steps of a scroll bar's arrows and of its page area for a visible extent.
int32_t ScrollLineStep(int32_t visible);
int32_t ScrollPageStep(int32_t visible);

// The offset after a scroll-bar message (SB_* code, thumb position)
// on an axis whose client size along it is client. Codes 0 and 2 move
// toward larger offsets, 1 and 3 toward 0, the thumb codes place the offset
// so that position 0 shows the oldest part; other codes change nothing. The
// result never goes below 0.
int32_t ScrollOffsetAfter(const ScrollAxis& axis, int32_t client, UINT code, UINT position);

// What a scroll bar shows for an axis: enabled only while the axis is zoomed,
// its range 0 .. range, and the thumb position that ScrollOffsetAfter turns
// back into the axis' offset.
struct ScrollBarState {
    bool enabled;
    int32_t range;
    int32_t position;
};
ScrollBarState ScrollBarFor(const ScrollAxis& axis, int32_t client);
