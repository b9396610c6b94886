// The zoom rectangle's arithmetic, in single precision as the picture uses it.
#include "views/graph/graph_zoom.h"

#include <algorithm>

namespace {
// Both limits are exclusive, so an edge lying exactly on one counts as outside.
bool Between(int32_t lo, int32_t v, int32_t hi) {
    return lo < v && v < hi;
}

int32_t Trunc(float f) {
    return static_cast<int32_t>(f);
}

void ZoomTime(GraphExtents& e, const RECT& r, int32_t w, int32_t xl, int32_t xr) {
    if (w <= 0) return;
    int32_t a = xl - (r.left + 1);
    int32_t b = xr - (r.left + 1);
    if (a <= 0) a = 0;
    if (b >= w - 1) b = w - 1;
    const float fw = static_cast<float>(w);
    // The added 1 keeps a sample visible when the product truncates to 0. With w 400, 1000 samples
    // visible and columns 100 to 199 selected, n is 250 + 1 = 251.
    const int32_t n = std::max(Trunc(static_cast<float>(b - a + 1) / fw * static_cast<float>(e.visibleX)) + 1,
                               e.totalX / 50);
    if (n == e.visibleX) return;
    // Offsets count from the newest sample at the right, so this adds the samples cut off there:
    // 1000 - 251 - 250 = 499 in that example, from scroll 0.
    int32_t scroll = (e.visibleX - n) + e.scrollX - Trunc(static_cast<float>(a) / fw * static_cast<float>(e.visibleX));
    scroll = std::max(std::min(scroll, e.totalX - n), 0);
    e.scrollX = scroll;
    e.visibleX = n;
}

void ZoomValues(GraphExtents& e, const RECT& r, int32_t h, int32_t yt, int32_t yb) {
    if (h - 1 <= 0) return;
    int32_t c = yt - (r.top + 1);
    int32_t d = yb - (r.top + 1);
    if (c <= 0) c = 0;
    if (d >= h - 1) d = h - 1;
    const float fh = static_cast<float>(h - 1);
    const int32_t n = std::max(Trunc(static_cast<float>(d - c + 1) / fh * static_cast<float>(e.visibleY)),
                               e.totalY / 500);
    if (n == e.visibleY) return;
    // Offsets grow upward, so the rows below the selection are added. With h 401, 800 units
    // visible and d 300, 100 of 400 rows lie below, raising the offset by 200.
    int32_t scroll = e.scrollY + Trunc(static_cast<float>(h - d - 1) / fh * static_cast<float>(e.visibleY));
    scroll = std::max(std::min(scroll, e.totalY - n), 0);
    e.scrollY = scroll;
    e.visibleY = n;
}
}  // namespace

void ZoomExtentsToRect(GraphExtents& e, const RECT& rcAnalog, const RECT& rcDigital, int32_t plotWidth,
                       int32_t plotHeight, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t xl = std::min(x1, x2), xr = std::max(x1, x2);
    const int32_t yt = std::min(y1, y2), yb = std::max(y1, y2);
    if (xr - xl < 2 || yb - yt < 2) return;
    const RECT& r = IsRectEmpty(&rcAnalog) ? rcDigital : rcAnalog;
    const bool hx = Between(r.left, xl, r.right) || Between(r.left, xr, r.right);
    // Uses the analog frame even when r is the lanes: an all-zero frame leaves vy false, so values
    // are never zoomed there.
    const bool vy = Between(rcAnalog.top, yt, rcAnalog.bottom) || Between(rcAnalog.top, yb, rcAnalog.bottom);
    if (r.right > xl && xr > r.left) {
        if (hx) {
            ZoomTime(e, r, plotWidth, xl, xr);
        } else if (!vy) {
            // Needs both tests to fail: a rectangle wider than the plot with an edge inside its
            // rows zooms the values and leaves the time axis alone.
            e.scrollX = 0;
            e.visibleX = e.totalX;
        }
    }
    if (r.bottom > yt && yb > r.top) {
        if (vy) {
            ZoomValues(e, r, plotHeight, yt, yb);
        } else if (!hx) {
            e.scrollY = 0;
            e.visibleY = e.totalY;
        }
    }
}
