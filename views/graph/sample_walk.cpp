#include "views/graph/sample_walk.h"

VisibleRange CalcVisibleRangeOf(uint32_t sampleCount, uint32_t dataSource, int32_t plotWidth,
                                const HorizontalExtent& extent) {
    const int64_t available = static_cast<int64_t>(sampleCount) - extent.scrollX;
    const int32_t n = static_cast<int32_t>(available < extent.visibleX ? available : extent.visibleX);
    VisibleRange r = {plotWidth - 1, 0, 0, n, false};
    int64_t steps, divisor;
    if (dataSource == ZELVO_SOURCE_LIVE) {
        steps = n - 1;
        divisor = extent.visibleX;
    } else if (dataSource == ZELVO_SOURCE_TREND_FILE) {
        steps = n;
        divisor = extent.visibleX;
    } else {
        steps = n - 1;
        divisor = static_cast<int64_t>(extent.visibleX) - 1;
    }
    if (steps < 1 || divisor < 1) return r;
    // Each step adds the width to the remainder and moves left by the whole
    // divisors in it: after k steps the walk has moved k * W / D pixels.
    const uint32_t w = static_cast<uint32_t>(plotWidth);
    const uint64_t total = static_cast<uint64_t>(steps) * w;
    const uint64_t before = static_cast<uint64_t>(steps - 1) * w;
    r.xFrom = static_cast<int32_t>(plotWidth - 1 - static_cast<int64_t>(total / divisor));
    r.remainder = static_cast<uint32_t>(total % divisor);
    r.stripWidth = static_cast<uint32_t>(total / divisor - before / divisor);
    r.walked = true;
    return r;
}

void PolylineReducer::Start(POINT p) {
    out_.clear();
    out_.push_back(p);
    inRun_ = false;
}

void PolylineReducer::Add(int32_t x, int32_t y) {
    if (inRun_ && x == runX_) {
        if (y < low_) {
            low_ = y;
            lowFirst_ = false;  // a new extreme comes after the other one
        } else if (y > high_) {
            high_ = y;
            lowFirst_ = true;
        }
        run_.push_back(y);
        return;
    }
    FlushRun();
    inRun_ = true;
    runX_ = x;
    low_ = high_ = y;
    lowFirst_ = true;
    run_.clear();
    run_.push_back(y);
}

void PolylineReducer::Finish() {
    // The last column is drawn as it stands: whether the polyline's end point
    // is drawn depends on its last lines (lines of no length included).
    if (inRun_)
        for (int32_t y : run_) out_.push_back(POINT{runX_, y});
    inRun_ = false;
}

void PolylineReducer::FlushRun() {
    if (!inRun_) return;
    inRun_ = false;
    Emit(runX_, run_.front());
    Emit(runX_, lowFirst_ ? low_ : high_);
    Emit(runX_, lowFirst_ ? high_ : low_);
    Emit(runX_, run_.back());
}

void PolylineReducer::Emit(int32_t x, int32_t y) {
    const POINT& prev = out_.back();
    if (prev.x == x && prev.y == y) return;
    if (out_.size() >= 2) {
        // A line that goes on along the same row in the same direction is one line.
        const POINT& before = out_[out_.size() - 2];
        if (before.y == y && prev.y == y && ((before.x < prev.x && prev.x < x) || (before.x > prev.x && prev.x > x))) {
            out_.back().x = x;
            return;
        }
    }
    out_.push_back(POINT{x, y});
}
