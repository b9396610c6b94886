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

// Reduces a polyline drawn with a solid one-pixel pen to the points that give
// the same pixels: of a run of points in one column only the first, the lowest,
// the highest and the last (the last column keeps all its points), and of
// points along one row only the ends. Points are added in drawing order after
// the start point; Points() is the polyline to draw, the start point first.
class PolylineReducer {
public:
    void Start(POINT p);
    void Add(int32_t x, int32_t y);
    // Ends the pending run; Points() is complete afterwards.
    void Finish();
    const std::vector<POINT>& Points() const { return out_; }

private:
    void Emit(int32_t x, int32_t y);
    void FlushRun();

    std::vector<POINT> out_;
    bool inRun_ = false;
    int32_t runX_ = 0;
    std::vector<int32_t> run_;  // the points of the column being walked
    int32_t low_ = 0, high_ = 0;
    bool lowFirst_ = true;  // the lowest point came before the highest
};
