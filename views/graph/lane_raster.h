// A digital lane written straight into the surface's pixels, a pixel column
// at a time: the same pixels as its polyline of horizontal and vertical lines
// drawn with a solid one-pixel pen (each line without its end point), worked
// out per column from the level entering it and whether the lane changes
// within it.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <vector>

#include "views/bitmap_dc.h"
#include "views/graph/lane_levels.h"
#include "views/graph/sample_walk.h"

// Whether a polyline that starts at startX and goes through the runs' columns
// only ever goes right, but for its first line, which may go one column back.
bool RunsGoRight(int32_t startX, const std::vector<ColumnRun>& runs);

// Where a lane begins and the rows of its two levels.
struct LaneStart {
    POINT first;        // the polyline's first point
    bool on;            // its level there
    int32_t firstSlot;  // ring slot of the sample after it
    int32_t rowOn, rowOff;
    int32_t left;       // added to the runs' x
};

// Writes the lane's pixels, clipped to the pixels' clip rectangle; the runs
// (of the samples after the first point) go right from start.first.x.
void DrawLaneColumns(const SurfacePixels& pixels, uint32_t pixel, const LaneStart& start,
                     const std::vector<ColumnRun>& runs, const LaneLevels& levels);
