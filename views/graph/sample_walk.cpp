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
    current_ = p;
    lines_.clear();
    counts_.clear();
    tail_.clear();
    inRun_ = false;
}

void PolylineReducer::AddColumn(int32_t x, int32_t y) {
    FlushRun();
    inRun_ = true;
    runX_ = x;
    low_ = high_ = y;
    run_.clear();
    run_.push_back(y);
}

void PolylineReducer::Finish() {
    tail_.push_back(current_);
    if (inRun_)
        for (int32_t y : run_) tail_.push_back(POINT{runX_, y});
    inRun_ = false;
}

void PolylineReducer::FlushRun() {
    if (!inRun_) return;
    inRun_ = false;
    // The line into the column ends where the column's span begins, so its
    // end point is drawn by the span, or by the line out of the column.
    Line(current_, POINT{runX_, run_.front()});
    // The span is drawn from the end it is entered at, so that it goes on the same polyline.
    if (high_ > low_) {
        if (run_.front() == high_)
            Line(POINT{runX_, high_}, POINT{runX_, low_ - 1});
        else
            Line(POINT{runX_, low_}, POINT{runX_, high_ + 1});
    }
    current_ = POINT{runX_, run_.back()};
}

void PolylineReducer::Line(POINT from, POINT to) {
    if (from.x == to.x && from.y == to.y) return;
    if (!lines_.empty() && from.y == to.y && counts_.back() >= 2) {
        // A line that goes on along the same row in the same direction is one line.
        POINT& a = lines_[lines_.size() - 2];
        POINT& b = lines_.back();
        if (a.y == from.y && b.y == from.y && b.x == from.x && ((a.x < b.x && b.x < to.x) || (a.x > b.x && b.x > to.x))) {
            b.x = to.x;
            return;
        }
    }
    if (!lines_.empty() && lines_.back().x == from.x && lines_.back().y == from.y) {
        // A line that begins where the last one ended goes on the same polyline.
        lines_.push_back(to);
        ++counts_.back();
        return;
    }
    lines_.push_back(from);
    lines_.push_back(to);
    counts_.push_back(2);
}
