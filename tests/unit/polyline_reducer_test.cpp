// A long polyline drawn with a solid one-pixel pen and the lines and spans it
// is reduced to give the same pixels, read back from a surface of its own
// pixels: dense and sparse columns, steps to the left, rows along one line,
// points outside the clip, columns given by their rows or point by point, and
// spans drawn as lines or written into the pixels.
#include <gtest/gtest.h>

#include <vector>

#include "classlib/gdi/select_scope.h"
#include "views/bitmap_dc.h"
#include "views/graph/sample_walk.h"

namespace {

const int kSize = 80;
const COLORREF kInk = RGB(200, 30, 60);
const RECT kClip = {6, 4, 70, 75};
const int kEndX = 66;  // the polylines end inside the clip, so that their end points count

class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed) {}
    uint32_t Next(uint32_t n) {
        s_ = s_ * 1664525u + 1013904223u;
        return (s_ >> 8) % n;
    }

private:
    uint32_t s_;
};

struct Shape {
    const char* what;
    uint32_t perColumn;  // at most this many points share a column
    uint32_t jump;       // rows a point moves at most
    uint32_t back;       // one column in back of this many steps to the left
    uint32_t flat;       // one point in flat stays on its row
};

std::vector<POINT> Polyline(const Shape& s, uint32_t seed) {
    Noise noise(seed);
    std::vector<POINT> p;
    int x = 1, y = 40;
    for (int n = 0; n < 1000 && x < kEndX; ++n) {
        p.push_back(POINT{x, y});
        if (noise.Next(s.perColumn) == 0) x += s.back && noise.Next(s.back) == 0 ? -1 - static_cast<int>(noise.Next(2)) : 1 + static_cast<int>(noise.Next(2));
        if (s.flat && noise.Next(s.flat) != 0) continue;
        y += static_cast<int>(noise.Next(2 * s.jump + 1)) - static_cast<int>(s.jump);
        y = y < -10 ? -10 : (y > kSize + 10 ? kSize + 10 : y);
    }
    return p;
}

// The pixels of the drawing, as the surface holds them.
std::vector<uint32_t> Draw(CBitmapDC& surface, const std::vector<POINT>& points, int how) {
    EXPECT_TRUE(surface.Begin(nullptr));
    CBrush white;
    white.CreateSolidBrush(RGB(255, 255, 255));
    surface.Fill(nullptr, &white);
    CRgn clip;
    clip.CreateRectRgnIndirect(&kClip);
    surface.SelectClipRgn(&clip);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, kInk);
    SurfacePixels pixels;
    EXPECT_TRUE(surface.DirectPixels(&pixels));
    {
        CSelectScope select(surface, &pen);
        if (how == 0) {
            surface.Polyline(points.data(), static_cast<int>(points.size()));
        } else {
            // how 1: every point added; 2: columns but the last by their rows;
            // 3: the same with the spans written into the pixels.
            PolylineReducer r;
            r.Start(points[0], how == 3);
            size_t k = 1;
            while (k < points.size()) {
                size_t end = k;
                while (end < points.size() && points[end].x == points[k].x) ++end;
                if (how == 1 || end == points.size()) {
                    for (; k < end; ++k) r.Add(points[k].x, points[k].y);
                    continue;
                }
                ColumnRows rows = {points[k].y, points[end - 1].y, points[k].y, points[k].y};
                for (; k < end; ++k) {
                    rows.low = points[k].y < rows.low ? points[k].y : rows.low;
                    rows.high = points[k].y > rows.high ? points[k].y : rows.high;
                }
                r.AddColumn(points[end - 1].x, rows);
            }
            r.Finish();
            uint32_t ink = 0;
            EXPECT_TRUE(SurfacePixels::PixelOf(kInk, &ink));
            if (how == 3) {
                for (const RECT& s : r.Spans()) {
                    if (s.right - s.left == 1)
                        pixels.FillColumn(s.left, s.top, s.bottom, ink);
                    else
                        pixels.FillRow(s.top, s.left, s.right, ink);
                }
            } else {
                EXPECT_TRUE(r.Spans().empty());
            }
            if (!r.LineCounts().empty())
                surface.PolyPolyline(r.Lines().data(), r.LineCounts().data(), static_cast<int>(r.LineCounts().size()));
        }
    }
    ::GdiFlush();
    std::vector<uint32_t> bits(pixels.bits, pixels.bits + kSize * kSize);
    surface.End();
    return bits;
}

TEST(PolylineReducer, GivesThePixelsOfThePolylineItReduces) {
    const Shape shapes[] = {
        {"dense columns", 12, 9, 0, 0},
        {"a few points a column", 3, 4, 0, 0},
        {"one point a column", 1, 3, 0, 0},
        {"rows along one line", 2, 2, 0, 4},
        {"tall jumps", 6, 60, 0, 0},
        {"steps to the left", 5, 8, 4, 0},
        {"steps to the left along rows", 2, 3, 4, 3},
    };
    CBitmapDC surface;
    ASSERT_TRUE(surface.CreateWithPixels(kSize, kSize));
    for (const Shape& s : shapes)
        for (uint32_t seed = 1; seed <= 25; ++seed) {
            const std::vector<POINT> points = Polyline(s, seed);
            const std::vector<uint32_t> every = Draw(surface, points, 0);
            int inked = 0;
            for (uint32_t p : every) inked += p != 0xFFFFFF;
            ASSERT_GT(inked, 20) << s.what;
            for (int how = 1; how <= 3; ++how) {
                const std::vector<uint32_t> reduced = Draw(surface, points, how);
                size_t differ = 0;
                while (differ < every.size() && every[differ] == reduced[differ]) ++differ;
                EXPECT_EQ(differ, every.size()) << s.what << ", seed " << seed << ", way " << how << ": first at ("
                                                << differ % kSize << ", " << differ / kSize << ")";
            }
        }
}

}  // namespace
