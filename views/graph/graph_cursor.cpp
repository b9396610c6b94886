// Ruler column and the sample under the cursor.
#include "views/graph/graph_cursor.h"

#include <algorithm>
#include <cmath>

#include "trendblock/block_table.h"
#include "views/graph/time_grid.h"
#include "views/graph/value_mapping.h"

namespace {
bool InRowsOf(const RECT& r, int32_t y) {
    return r.top < y && y < r.bottom;
}

int32_t ClampInside(const RECT& r, int32_t x) {
    return std::max(std::min(x, static_cast<int32_t>(r.right) - 2), static_cast<int32_t>(r.left) + 1);
}

// The newest sample whose recorded time lies before the cursor time; a time
// entry of 255 stands for the one before it.
int32_t SampleBeforeTime(const TrendBlock& block, const uint32_t* timeData, int32_t ring, int32_t totalX,
                         float time) {
    const int32_t first = std::min(totalX - (block.DataSource == ZELVO_SOURCE_TREND_FILE ? 2 : 1), ring - 1);
    for (int32_t i = first; i >= 0; --i) {
        uint32_t t = 0;
        if (timeData) {
            t = timeData[i];
            if (t == 255) t = timeData[PreviousSlot(i, static_cast<uint32_t>(ring))];
        }
        if (static_cast<float>(t) < time) return i;
    }
    return -1;
}
}  // namespace

int32_t RulerColumnFor(POINT pt, const RECT& rcAnalog, const RECT& rcDigital, bool inPlot, int32_t rulerX) {
    if (PtInRect(&rcAnalog, pt) || (inPlot && InRowsOf(rcAnalog, pt.y))) return ClampInside(rcAnalog, pt.x);
    if (PtInRect(&rcDigital, pt) || (inPlot && InRowsOf(rcDigital, pt.y))) return ClampInside(rcDigital, pt.x);
    return rulerX;
}

CursorPlace CursorAt(const TrendBlock& block, const uint32_t* timeData, const CursorView& view) {
    const float newest = static_cast<float>(block.ElapsedMs) / 1000.0f + static_cast<float>(block.ElapsedSec);
    const TimeWindow w = VisibleTimeWindow(block, HorizontalExtent{view.scrollX, view.visibleX, view.totalX});
    CursorPlace place{w.end, -1};
    if (view.ruler && view.plotWidth > 0)
        place.time = w.start + static_cast<float>(view.rulerX - view.plotLeft) * (w.end - w.start) /
                                   static_cast<float>(view.plotWidth);
    // No extent, or a host-written TimeSpan that is infinite or NaN: the
    // cursor time is shown as whole seconds and must stay a number.
    if (!std::isfinite(place.time)) place.time = newest;

    const uint32_t ring = LayoutCapacity(&block);
    if (ring == 0) return place;
    if (HasRecordedTimes(block)) {
        place.sample = SampleBeforeTime(block, timeData, static_cast<int32_t>(ring), view.totalX, place.time);
        return place;
    }
    int64_t back = view.scrollX;
    if (view.ruler && view.plotWidth > 0)
        back += MulDiv(view.plotWidth - (view.rulerX - view.plotLeft), view.visibleX, view.plotWidth);
    place.sample = RingSlot(block.WriteIndex, back, ring);
    return place;
}
