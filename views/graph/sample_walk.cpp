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

bool EndColumnRows(const int32_t* rows, size_t count, int32_t* low, int32_t* high) {
    if (count == 0) return false;
    // The points after the last one off the end row add no pixel; the line
    // from that one to the end covers the rows up to the end, not the end.
    const int32_t end = rows[count - 1];
    size_t n = count - 1;
    while (n > 0 && rows[n - 1] == end) --n;
    if (n == 0) return false;
    int32_t lo = rows[0], hi = rows[0];
    for (size_t k = 1; k < n; ++k) {
        lo = rows[k] < lo ? rows[k] : lo;
        hi = rows[k] > hi ? rows[k] : hi;
    }
    *low = end < lo ? end + 1 : lo;
    *high = end > hi ? end - 1 : hi;
    return true;
}

void PolylineReducer::Start(POINT p, bool spansApart, const SteepSplits* splits) {
    spansApart_ = spansApart;
    splits_ = spansApart ? splits : nullptr;
    lines_.clear();
    counts_.clear();
    spans_.clear();
    hasDone_ = false;
    column_ = Column{p.x, ColumnRows{p.y, p.y, p.y, p.y}, false};
    byPoints_ = true;
    points_.assign(1, p.y);
}

void PolylineReducer::NextColumn(int32_t x, const ColumnRows& rows, bool byPoints) {
    Close(false);
    column_ = Column{x, rows, false};
    byPoints_ = byPoints;
    points_.clear();
    if (byPoints) points_.push_back(rows.first);
}

void PolylineReducer::AddColumn(int32_t x, const ColumnRows& rows) {
    if (x != column_.x) {
        NextColumn(x, rows, false);
        return;
    }
    column_.rows.low = rows.low < column_.rows.low ? rows.low : column_.rows.low;
    column_.rows.high = rows.high > column_.rows.high ? rows.high : column_.rows.high;
    column_.rows.last = rows.last;
    byPoints_ = false;
}

void PolylineReducer::Finish() {
    Close(true);
    Span(done_, false);
}

void PolylineReducer::Close(bool last) {
    Column& c = column_;
    c.covers = true;
    if (last && byPoints_) c.covers = EndColumnRows(points_.data(), points_.size(), &c.rows.low, &c.rows.high);
    if (hasDone_) {
        const Column& a = done_;
        const int32_t y1 = a.rows.last, y2 = c.rows.first;
        const int32_t lo = y1 < y2 ? y1 : y2, hi = y1 < y2 ? y2 : y1;
        const bool neighbours = c.x - a.x == 1 || a.x - c.x == 1;
        // Where spans are drawn as lines, a single row's span costs as much
        // as the line, and the line may go on into the next.
        const bool tall = spansApart_ || (a.rows.low < a.rows.high && c.rows.low < c.rows.high);
        bool covered = neighbours && a.covers && c.covers && tall && lo >= a.rows.low && lo >= c.rows.low &&
                       hi <= a.rows.high && hi <= c.rows.high;
        if (spansApart_ && !covered) {
            if (y1 == y2) {
                // A line along a row: the row from its start up to its end, not the end.
                spans_.push_back(c.x > a.x ? RECT{a.x, y1, c.x, y1 + 1} : RECT{c.x + 1, y1, a.x + 1, y1 + 1});
                covered = true;
            } else if (neighbours && hi - lo == 1) {
                // A line of one step each way: its start, which the span holds.
                covered = true;
            } else {
                covered = SteepSpans(POINT{a.x, y1}, POINT{c.x, y2});
            }
        }
        Span(a, !covered);
        if (!covered) Line(POINT{a.x, y1}, POINT{c.x, y2});
    }
    done_ = c;
    hasDone_ = true;
}

bool PolylineReducer::SteepSpans(POINT from, POINT to) {
    const int32_t dy = to.y - from.y;
    if (!splits_ || to.x - from.x != 1 || dy > splits_->Rows() || -dy > splits_->Rows()) return false;
    // The rows from the start on, the end left out: the first ones in the start's column.
    const int32_t left = splits_->LeftRows(dy);
    if (dy > 0) {
        if (left > 0) spans_.push_back(RECT{from.x, from.y, to.x, from.y + left});
        if (left < dy) spans_.push_back(RECT{to.x, from.y + left, to.x + 1, to.y});
    } else {
        if (left > 0) spans_.push_back(RECT{from.x, from.y - left + 1, to.x, from.y + 1});
        if (left < -dy) spans_.push_back(RECT{to.x, to.y + 1, to.x + 1, from.y - left + 1});
    }
    return true;
}

void PolylineReducer::Span(const Column& c, bool lineOut) {
    if (!c.covers) return;
    const ColumnRows& r = c.rows;
    // A single row is drawn by the line out of the column, when there is one.
    if (r.low == r.high && lineOut) return;
    if (spansApart_) {
        spans_.push_back(RECT{c.x, r.low, c.x + 1, r.high + 1});
        return;
    }
    // The span is drawn from the end it is entered at, so that it goes on the
    // same polyline, and to the row the line out starts at when that is its other end.
    const bool down = r.first == r.high || (r.first != r.low && lineOut && r.last == r.low);
    const int32_t from = down ? r.high : r.low, to = down ? r.low : r.high;
    const bool joins = lineOut && r.last == to;
    Line(POINT{c.x, from}, POINT{c.x, joins ? to : (down ? to - 1 : to + 1)});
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
