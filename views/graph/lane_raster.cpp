#include "views/graph/lane_raster.h"

#include <algorithm>

#include "views/graph/value_mapping.h"

bool RunsGoRight(int32_t startX, const std::vector<ColumnRun>& runs) {
    if (!runs.empty() && runs.front().x < startX - 1) return false;
    for (size_t r = 1; r < runs.size(); ++r)
        if (runs[r].x <= runs[r - 1].x) return false;
    return true;
}

namespace {

// Rows and spans of one colour; neighbouring ones of the same rows are joined
// before they are written.
class LaneWriter {
public:
    LaneWriter(const SurfacePixels& pixels, uint32_t pixel) : pixels_(pixels), pixel_(pixel) {}
    ~LaneWriter() {
        Flush(row_);
        Flush(span_);
    }
    // Columns x0 to x1 - 1 on one row.
    void Row(int32_t x0, int32_t x1, int32_t y) { Add(row_, RECT{x0, y, x1, y + 1}); }
    // Rows y0 to y1 of one column.
    void Span(int32_t x, int32_t y0, int32_t y1) { Add(span_, RECT{x, y0, x + 1, y1 + 1}); }

private:
    void Add(RECT& pending, const RECT& r) {
        if (r.left >= r.right || r.top >= r.bottom) return;
        if (pending.right == r.left && pending.top == r.top && pending.bottom == r.bottom) {
            pending.right = r.right;
            return;
        }
        Flush(pending);
        pending = r;
    }
    // Wider rectangles row by row: the pixels of a row lie side by side in memory.
    void Flush(const RECT& r) const {
        if (r.right - r.left == 1) {
            pixels_.FillColumn(r.left, r.top, r.bottom, pixel_);
            return;
        }
        for (int32_t y = r.top; y < r.bottom; ++y) pixels_.FillRow(y, r.left, r.right, pixel_);
    }

    const SurfacePixels& pixels_;
    uint32_t pixel_;
    RECT row_ = {0, 0, 0, 0};
    RECT span_ = {0, 0, 0, 0};
};

}  // namespace

void DrawLaneColumns(const SurfacePixels& pixels, uint32_t pixel, const LaneStart& start,
                     const std::vector<ColumnRun>& runs, const LaneLevels& levels) {
    if (runs.empty()) return;  // a single point draws nothing
    const int32_t x0 = start.first.x, firstX = start.left + runs.front().x;
    const int32_t low = std::min(start.rowOn, start.rowOff), high = std::max(start.rowOn, start.rowOff);
    const auto row = [&](bool on) { return on ? start.rowOn : start.rowOff; };
    LaneWriter out(pixels, pixel);
    bool on = start.on;
    // The first line runs along the first level to the first run's column;
    // it goes one column back when the first point stands right of it.
    if (firstX > x0)
        out.Row(x0, firstX, row(on));
    else if (firstX == x0 - 1)
        out.Row(x0, x0 + 1, row(on));
    const uint32_t capacity = levels.Capacity();
    int32_t slot = start.firstSlot;
    for (size_t r = 0; r < runs.size(); ++r) {
        const ColumnRun& run = runs[r];
        const int32_t x = start.left + run.x;
        if (r > 0) slot = SlotAfter(slot, runs[r - 1].count, capacity);
        if (r + 1 < runs.size()) {
            // A change within the column draws vertical lines from level to
            // level; the line out of the column adds the row it leaves on.
            // (The span holds the column's own pixel of that row.)
            const bool changes = levels.Leaves(slot, run.count, on);
            if (changes) {
                on = levels.After(slot, run.count, on);
                out.Span(x, low, high);
            }
            out.Row(changes ? x + 1 : x, start.left + runs[r + 1].x, row(on));
            continue;
        }
        // The last column has no line out of it, and the polyline's end point
        // is not drawn: one change leaves out the row it ends on.
        if (low == high) break;
        const int changes = levels.Changes(slot, run.count, on, 2);
        if (changes >= 2)
            out.Span(x, low, high);
        else if (changes == 1 && row(on) == low)
            out.Span(x, low, high - 1);
        else if (changes == 1)
            out.Span(x, low + 1, high);
    }
}
