// The splits of steep lines between neighbouring columns, learnt from GDI:
// the lines they write give GDI's pixels for every height learnt, both ways,
// at several places and clipped at every edge; pixels of another shape are
// refused, and a refused table writes no line.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "classlib/gdi/select_scope.h"
#include "views/bitmap_dc.h"
#include "views/graph/sample_walk.h"
#include "views/steep_lines.h"

namespace {

const COLORREF kInk = RGB(10, 120, 240);

// The line from start to start + (1, dy) as the reducer gives it: its spans,
// and the lines it leaves to GDI.
PolylineReducer Reduce(POINT start, int32_t dy, const SteepSplits* splits) {
    PolylineReducer r;
    r.Start(start, true, splits);
    r.Add(start.x + 1, start.y + dy);
    r.Finish();
    return r;
}

TEST(SteepLines, WrittenLinesGiveGdisPixelsForEveryHeightPlaceAndClip) {
    const SteepSplits* splits = GdiSteepSplits(700);
    ASSERT_NE(splits, nullptr);
    ASSERT_GE(splits->Rows(), 700);
    const int32_t rows = splits->Rows();
    const int width = 10, height = rows + 12;
    CBitmapDC surface;
    ASSERT_TRUE(surface.CreateWithPixels(width, height));
    ASSERT_TRUE(surface.Begin(nullptr));
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, kInk);
    CSelectScope select(surface, &pen);
    uint32_t ink = 0;
    ASSERT_TRUE(SurfacePixels::PixelOf(kInk, &ink));
    SurfacePixels pixels;
    ASSERT_TRUE(surface.DirectPixels(&pixels));
    const size_t area = static_cast<size_t>(width) * height;
    std::vector<uint32_t> gdi(area);
    const POINT places[] = {{2, 2}, {3, 5}, {6, 4}};
    int failures = 0;
    for (int32_t d = 2; d <= rows && failures < 5; ++d)
        for (int way = 0; way < 2; ++way)
            for (const POINT& place : places) {
                const int32_t dy = way ? -d : d;
                const POINT start = {place.x, way ? place.y + d : place.y};
                const int32_t top = place.y, bottom = place.y + d + 1;  // the line's box, its end row included
                const int32_t mid = top + d / 2;
                // Whole, without either column, cut at the top, at the bottom, at both, to one row.
                const RECT clips[] = {{0, 0, width, height},
                                      {start.x + 1, 0, width, height},
                                      {0, 0, start.x + 1, height},
                                      {0, mid, width, height},
                                      {0, 0, width, mid},
                                      {0, top + 1, width, bottom - 2},
                                      {start.x, mid, start.x + 2, mid + 1}};
                const PolylineReducer r = Reduce(start, dy, splits);
                ASSERT_TRUE(r.LineCounts().empty()) << "dy " << dy << " left to GDI";
                for (const RECT& clip : clips) {
                    CRgn region;
                    region.CreateRectRgnIndirect(&clip);
                    surface.SelectClipRgn(&region);
                    memset(pixels.bits, 0, area * sizeof(uint32_t));
                    surface.MoveTo(start);
                    surface.LineTo(start.x + 1, start.y + dy);
                    ::GdiFlush();
                    gdi.assign(pixels.bits, pixels.bits + area);
                    memset(pixels.bits, 0, area * sizeof(uint32_t));
                    SurfacePixels clipped = pixels;
                    clipped.clip = clip;
                    for (const RECT& s : r.Spans()) clipped.FillColumn(s.left, s.top, s.bottom, ink);
                    size_t differ = 0;
                    while (differ < area && gdi[differ] == pixels.bits[differ]) ++differ;
                    if (differ != area && ++failures <= 5)
                        ADD_FAILURE() << "dy " << dy << " from (" << start.x << ", " << start.y << ") clipped to "
                                      << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom
                                      << ": first at (" << differ % width << ", " << differ / width << ")";
                }
            }
    surface.SelectClipRgn(nullptr);
    // Beyond the rows learnt, GDI draws the line.
    EXPECT_FALSE(Reduce(POINT{2, 2}, rows + 1, splits).LineCounts().empty());
    EXPECT_FALSE(Reduce(POINT{2, rows + 3}, -rows - 1, splits).LineCounts().empty());
}

// The calibration lines as GDI draws them, for another table to read.
class Calibration {
public:
    Calibration(int32_t from, int32_t to, int pass) : extent_(SteepSplits::Extent(from, to)) {
        EXPECT_TRUE(surface_.CreateWithPixels(extent_.cx, extent_.cy));
        EXPECT_TRUE(surface_.Begin(nullptr));
        EXPECT_TRUE(surface_.DirectPixels(&pixels_));
        memset(pixels_.bits, 0, static_cast<size_t>(extent_.cx) * extent_.cy * sizeof(uint32_t));
        CPen pen;
        pen.CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        CSelectScope select(surface_, &pen);
        SteepSplits::Draw(surface_, from, to, pass);
        ::GdiFlush();
        bits_.assign(pixels_.bits, pixels_.bits + static_cast<size_t>(extent_.cx) * extent_.cy);
    }
    std::vector<uint32_t>& Bits() { return bits_; }
    uint32_t& At(int x, int y) { return bits_[static_cast<size_t>(y) * extent_.cx + x]; }
    int32_t Width() const { return extent_.cx; }

private:
    SIZE extent_;
    CBitmapDC surface_;
    SurfacePixels pixels_;
    std::vector<uint32_t> bits_;
};

// The one ink pixel of row y among columns x and x + 1: the column, or -1.
int InkAt(Calibration& c, int x, int y) {
    return c.At(x, y) && !c.At(x + 1, y) ? x : (!c.At(x, y) && c.At(x + 1, y) ? x + 1 : -1);
}

// Moves the split of the line from (x, y) one row: its last left row goes
// right, or its first right one left.
void MoveSplit(Calibration& c, int x, int y) {
    int k = 0;
    while (InkAt(c, x, y + k) == x) ++k;
    if (k > 1) {
        c.At(x, y + k - 1) = 0;
        c.At(x + 1, y + k - 1) = 1;
    } else {
        c.At(x + 1, y + k) = 0;
        c.At(x, y + k) = 1;
    }
}

// Reads every pass of the lines for dy 1 .. to - 1 as GDI draws them, the
// one numbered spoilt first spoilt at the start of its line down of dy = 9.
bool ReadAll(SteepSplits& s, int32_t to, int spoilt, void (*spoil)(Calibration& c, int x, int y)) {
    bool read = true;
    for (int pass = 0; pass < SteepSplits::kPasses; ++pass) {
        Calibration c(1, to, pass);
        const int x = 6 * 8 + 1 + (pass == 1 || pass == 2), y = 1 + (pass == 1 || pass == 3);
        EXPECT_EQ(InkAt(c, x, y), x) << "the line starts in its left column";
        if (pass == spoilt) spoil(c, x, y);
        read = s.Read(c.Bits().data(), c.Width(), 1, to, pass) && read;
    }
    return read;
}

TEST(SteepLines, PixelsOfAnotherShapeAreRefusedAndNoLineIsWritten) {
    const int32_t to = 40;
    const SteepSplits* gdi = GdiSteepSplits(to);
    ASSERT_NE(gdi, nullptr);
    {
        // Read back as drawn, every pass agrees with the process's table.
        SteepSplits s;
        ASSERT_TRUE(ReadAll(s, to, -1, nullptr));
        ASSERT_EQ(s.Rows(), to - 1);
        for (int32_t dy = 2; dy < to; ++dy) {
            EXPECT_EQ(s.LeftRows(dy), gdi->LeftRows(dy)) << dy;
            EXPECT_EQ(s.LeftRows(-dy), gdi->LeftRows(-dy)) << -dy;
        }
    }
    // The line down of dy = 9 starts at (49, 1) in pass 0 (six columns a
    // height), one column right, one row down or both in the others; its
    // split row is where the ink moves to the right column.
    struct Spoil {
        const char* what;
        int pass;  // the pass spoilt
        void (*spoil)(Calibration& c, int x, int y);
    } spoils[] = {
        {"a row without its pixel", 0, [](Calibration& c, int x, int y) { c.At(InkAt(c, x, y + 4), y + 4) = 0; }},
        {"a row with two pixels", 0, [](Calibration& c, int x, int y) { c.At(x, y + 3) = c.At(x + 1, y + 3) = 1; }},
        {"the end point drawn", 0, [](Calibration& c, int x, int y) { c.At(x + 1, y + 9) = 1; }},
        {"a pixel beside the lines", 0, [](Calibration& c, int x, int y) { c.At(x + 2, y + 5) = 1; }},
        {"a pixel below the lines", 0, [](Calibration& c, int x, int y) { c.At(x, y + 30) = 1; }},
        {"left after right", 0,
         [](Calibration& c, int x, int y) {
             c.At(x, y + 8) = 1;
             c.At(x + 1, y + 8) = 0;
         }},
        {"another split one column right and one row down", 1, MoveSplit},
        {"another split one column right", 2, MoveSplit},
        {"another split one row down", 3, MoveSplit},
    };
    for (const Spoil& spoil : spoils) {
        SteepSplits s;
        EXPECT_FALSE(ReadAll(s, to, spoil.pass, spoil.spoil)) << spoil.what;
        EXPECT_EQ(s.Rows(), 0) << spoil.what;
        EXPECT_FALSE(s.Learn(to)) << spoil.what << ": refused for good";
        // A refused table writes no line: GDI draws it.
        const PolylineReducer r = Reduce(POINT{5, 5}, 9, &s);
        EXPECT_EQ(r.LineCounts().size(), 1u) << spoil.what;
    }
}

}  // namespace
