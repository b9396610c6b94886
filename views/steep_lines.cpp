#include "views/steep_lines.h"

#include <string.h>

#include "classlib/gdi/select_scope.h"
#include "views/bitmap_dc.h"

namespace {

// Each dy has six columns: its line down in the first two, a free one, its
// line up in the next two, a free one. The passes move them by a column, a
// row or both, so that each is drawn at every parity of x and y.
POINT Shift(int pass) { return POINT{pass == 1 || pass == 2, pass == 1 || pass == 3}; }
POINT DownStart(int32_t j, int pass) { return POINT{6 * j + 1 + Shift(pass).x, 1 + Shift(pass).y}; }
POINT UpEnd(int32_t j, int pass) { return POINT{6 * j + 5 + Shift(pass).x, 1 + Shift(pass).y}; }
// The first two passes draw every dy, the others a sample.
bool Drawn(int32_t dy, int pass) { return pass < 2 || dy < 16 || dy % 5 == 0; }

// How many of the line's dy rows from start on (step +1 down, -1 up) lie in
// column x; -1 when a row has no pixel or two, a left one follows a right
// one, or the end point is drawn.
int32_t LeftRowsOf(const uint32_t* bits, int32_t width, int32_t x, int32_t start, int32_t step, int32_t dy) {
    int32_t left = -1;
    for (int32_t i = 0; i <= dy; ++i) {
        const uint32_t* row = bits + static_cast<size_t>(start + step * i) * width + x;
        const bool l = row[0] != 0, r = row[1] != 0;
        if (i == dy) return l || r ? -1 : (left < 0 ? dy : left);
        if (l == r || (l && left >= 0)) return -1;
        if (r && left < 0) left = i;
    }
    return -1;
}

}  // namespace

SIZE SteepSplits::Extent(int32_t from, int32_t to) { return SIZE{6 * (to - from) + 2, to + 3}; }

void SteepSplits::Draw(CDC& dc, int32_t from, int32_t to, int pass) {
    std::vector<POINT> points;
    for (int32_t dy = from; dy < to; ++dy) {
        if (!Drawn(dy, pass)) continue;
        const POINT down = DownStart(dy - from, pass), up = UpEnd(dy - from, pass);
        points.push_back(down);
        points.push_back(POINT{down.x + 1, down.y + dy});
        points.push_back(POINT{up.x - 1, up.y + dy});
        points.push_back(up);
    }
    const std::vector<DWORD> counts(points.size() / 2, 2);
    if (!counts.empty()) dc.PolyPolyline(points.data(), counts.data(), static_cast<int>(counts.size()));
}

bool SteepSplits::Read(const uint32_t* bits, int32_t width, int32_t from, int32_t to, int pass) {
    if (refused_ || from < 1 || to < from || (pass == 0 && from != Rows() + 1) || (pass != 0 && to - 1 > Rows()))
        return Refuse();
    const SIZE extent = Extent(from, to);
    if (width < extent.cx) return Refuse();
    size_t inked = 0, drawn = 0;
    for (size_t k = 0; k < static_cast<size_t>(extent.cy) * width; ++k) inked += bits[k] != 0;
    for (int32_t dy = from; dy < to; ++dy) {
        if (!Drawn(dy, pass)) continue;
        const POINT down = DownStart(dy - from, pass), up = UpEnd(dy - from, pass);
        const int32_t d = LeftRowsOf(bits, width, down.x, down.y, 1, dy);
        const int32_t u = LeftRowsOf(bits, width, up.x - 1, up.y + dy, -1, dy);
        if (d < 0 || u < 0) return Refuse();
        if (pass == 0) {
            down_.push_back(d);
            up_.push_back(u);
        } else if (down_[dy] != d || up_[dy] != u) {
            return Refuse();
        }
        drawn += 2 * static_cast<size_t>(dy);
    }
    return inked == drawn || Refuse();
}

bool SteepSplits::Learn(int32_t rows) {
    if (refused_) return false;
    if (rows > kMaxRows) rows = kMaxRows;
    if (rows <= Rows()) return true;
    // Learnt in steps, so that a plot a little taller does not learn again.
    rows = (rows + 255) / 256 * 256;
    if (rows > kMaxRows) rows = kMaxRows;
    // A few dy at a time, so that little of the bitmap lies below the shorter
    // lines; one bitmap for all, as tall as the longest lines need.
    const int32_t perBitmap = 64;
    const SIZE most = Extent(rows + 1 - perBitmap, rows + 1);
    CBitmapDC scratch;
    SurfacePixels pixels;
    if (!scratch.CreateWithPixels(most.cx, most.cy) || !scratch.Begin(nullptr) || !scratch.DirectPixels(&pixels))
        return Refuse();
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    CSelectScope select(scratch, &pen);
    while (Rows() < rows) {
        const int32_t from = Rows() + 1;
        const int32_t to = from + perBitmap <= rows + 1 ? from + perBitmap : rows + 1;
        const size_t area = static_cast<size_t>(pixels.width) * Extent(from, to).cy;
        for (int pass = 0; pass < kPasses; ++pass) {
            memset(pixels.bits, 0, area * sizeof(uint32_t));
            Draw(scratch, from, to, pass);
            ::GdiFlush();
            if (!Read(pixels.bits, pixels.width, from, to, pass)) return false;
        }
    }
    return true;
}

bool SteepSplits::Refuse() {
    refused_ = true;
    down_.assign(1, 0);
    up_.assign(1, 0);
    return false;
}

const SteepSplits* GdiSteepSplits(int32_t rows) {
    static SteepSplits splits;
    return splits.Learn(rows) ? &splits : nullptr;
}
