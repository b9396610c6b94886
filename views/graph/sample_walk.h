// The walk over the visible samples, and the drawing of a long polyline from
// as few points as give the same pixels.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <vector>

#include "views/graph/time_grid.h"

struct VisibleRange {
    int32_t xFrom;         // x of the oldest visible sample
    uint32_t remainder;    // remainder of the pixel walk
    uint32_t stripWidth;   // the walk's last pixel step
    int32_t visibleCount;  // samples in the visible window
    bool walked;           // false: xFrom and remainder are the start values and stripWidth is untouched
};

// Walks from the newest visible sample (at x = plotWidth - 1) to the oldest,
// spreading the visible window's samples over the plot width with a carried
// integer remainder.
VisibleRange CalcVisibleRangeOf(uint32_t sampleCount, uint32_t dataSource, int32_t plotWidth,
                                const HorizontalExtent& extent);

// Reduces a polyline drawn with a solid one-pixel pen to fewer lines that
// give the same pixels. Within a pixel column the polyline covers every row
// from its lowest to its highest point, so each column but the last becomes
// the line that enters it and one vertical line over that span; lines along
// one row that follow each other become one. The last column keeps all its
// points: whether the polyline's end point is drawn depends on its last lines.
// Points are added in drawing order after the start point.
class PolylineReducer {
public:
    void Start(POINT p);
    void Add(int32_t x, int32_t y) {
        if (inRun_ && x == runX_) {
            low_ = y < low_ ? y : low_;
            high_ = y > high_ ? y : high_;
            run_.push_back(y);
            return;
        }
        AddColumn(x, y);
    }
    // Ends the walk; the lines are complete afterwards.
    void Finish();
    // Polylines of the columns before the last, one after the other, and
    // their point counts (for PolyPolyline).
    const std::vector<POINT>& Lines() const { return lines_; }
    const std::vector<DWORD>& LineCounts() const { return counts_; }
    // The polyline into and through the last column, from the point before it.
    const std::vector<POINT>& Tail() const { return tail_; }

private:
    void AddColumn(int32_t x, int32_t y);  // the first point of a new column
    void Line(POINT from, POINT to);
    void FlushRun();

    POINT current_ = {0, 0};  // where the drawing stands after the columns flushed so far
    std::vector<POINT> lines_;
    std::vector<DWORD> counts_;
    std::vector<POINT> tail_;
    bool inRun_ = false;
    int32_t runX_ = 0;
    std::vector<int32_t> run_;  // the points of the column being walked
    int32_t low_ = 0, high_ = 0;
};
