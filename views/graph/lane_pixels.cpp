#include "views/graph/lane_pixels.h"

#include <algorithm>

void LanePixels::Start(POINT first, int32_t rowA, int32_t rowB, int32_t xLow, int32_t xHigh) {
    at_ = first;
    low_ = std::min(rowA, rowB);
    high_ = std::max(rowA, rowB);
    xLow_ = xLow;
    points_.assign(1, first);
    columns_.assign(static_cast<size_t>(xHigh - xLow + 1), Column());
}

bool LanePixels::AddLine(int32_t x, int32_t y) {
    const POINT to = {x, y};
    if (to.x < xLow_ || to.x >= xLow_ + static_cast<int32_t>(columns_.size()) || (y != low_ && y != high_))
        return false;
    if (to.y == at_.y) {
        // A line draws from its start up to, not including, its end.
        const int32_t from = to.x > at_.x ? at_.x : to.x + 1, end = to.x > at_.x ? to.x : at_.x + 1;
        for (int32_t cx = from; cx < end; ++cx) {
            Column& c = columns_[static_cast<size_t>(cx - xLow_)];
            (to.y == low_ ? c.rowLow : c.rowHigh) = true;
        }
    } else if (to.x == at_.x) {
        Column& c = columns_[static_cast<size_t>(to.x - xLow_)];
        const int32_t from = to.y > at_.y ? at_.y : to.y + 1, last = to.y > at_.y ? to.y - 1 : at_.y;
        if (c.from > c.to) {
            c.from = from;
            c.to = last;
        } else {
            // Each vertical line runs from one row to the other, so they overlap or touch.
            c.from = std::min(c.from, from);
            c.to = std::max(c.to, last);
        }
    } else {
        return false;
    }
    at_ = to;
    // A line that goes on in the same direction as the last one joins it.
    const size_t n = points_.size();
    if (n >= 2) {
        POINT& a = points_[n - 2];
        POINT& b = points_[n - 1];
        if ((a.y == b.y && b.y == to.y && (a.x < b.x) == (b.x < to.x)) ||
            (a.x == b.x && b.x == to.x && (a.y < b.y) == (b.y < to.y))) {
            b = to;
            return true;
        }
    }
    points_.push_back(to);
    return true;
}

bool LanePixels::Full(const Column& c) const {
    const int32_t from = c.rowLow ? low_ : c.from, to = c.rowHigh ? high_ : c.to;
    return c.from <= c.to && from == low_ && to == high_ && c.from <= low_ + 1 && c.to >= high_ - 1;
}

void LanePixels::Finish(std::vector<RECT>* rects) {
    rects->clear();
    const int32_t n = static_cast<int32_t>(columns_.size());
    filled_.assign(columns_.size(), false);
    for (int32_t i = 0; i < n;) {
        int32_t end = i;
        while (end < n && Full(columns_[static_cast<size_t>(end)])) ++end;
        if (end - i >= 2) {
            rects->push_back(RECT{xLow_ + i, low_, xLow_ + end, high_ + 1});
            for (int32_t k = i; k < end; ++k) filled_[static_cast<size_t>(k)] = true;
        }
        i = std::max(end, i + 1);
    }
}

bool LanePixels::Filled(int32_t a, int32_t b) const {
    for (int32_t x = std::min(a, b); x <= std::max(a, b); ++x)
        if (x < xLow_ || x >= xLow_ + static_cast<int32_t>(filled_.size()) || !filled_[static_cast<size_t>(x - xLow_)])
            return false;
    return true;
}

void LaneChain::Build() {
    points_.clear();
    counts_.clear();
    const std::vector<POINT>& line = filled_.Points();
    bool open = false;
    for (size_t k = 1; k < line.size(); ++k) {
        const POINT from = line[k - 1], to = line[k];
        // A line within the filled columns draws nothing the rectangles miss; a
        // line into them ends its polyline, one out of them begins the next.
        if (filled_.Filled(from.x, to.x)) {
            open = false;
            continue;
        }
        if (!open) {
            points_.push_back(from);
            counts_.push_back(1);
        }
        points_.push_back(to);
        ++counts_.back();
        open = !filled_.Filled(to.x, to.x);
    }
}
