// The off-screen surface: size, open and close, fills, the copy to another DC,
// and no GDI object left behind over many drawing passes.
#include <gtest/gtest.h>

#include <vector>

#include "classlib/gdi/select_scope.h"
#include "memory_surface.h"
#include "views/bitmap_dc.h"
#include "views/dot_pen.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);

// Copies the surface's bitmap, as the views do between passes, into a readable surface.
void CopyOut(const CBitmapDC& surface, kxtest::MemorySurface& target) {
    // GDI lets a bitmap be selected into only one DC at a time, so this works only after the
    // surface's End. A failed ASSERT leaves this helper but not the test that called it.
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(nullptr));
    CBitmap* old = source.SelectObject(surface.GetBitmap());
    ASSERT_NE(old, nullptr) << "the bitmap must be free between passes";
    ASSERT_TRUE(::BitBlt(target.dc(), 0, 0, surface.GetWidth(), surface.GetHeight(), source.m_hDC, 0, 0, SRCCOPY));
    // Frees the bitmap again, so that the surface's next Begin can select it.
    source.SelectObject(old);
}

TEST(BitmapDC, SizeComesFromTheBitmap) {
    CBitmapDC surface;
    EXPECT_EQ(surface.GetWidth(), 0);
    EXPECT_EQ(surface.GetHeight(), 0);
    ASSERT_TRUE(surface.Create(40, 30));
    EXPECT_EQ(surface.GetWidth(), 40);
    EXPECT_EQ(surface.GetHeight(), 30);
    // A second Create replaces the first bitmap, and the size follows the new one even when it is
    // smaller.
    ASSERT_TRUE(surface.Create(17, 5));
    EXPECT_EQ(surface.GetWidth(), 17);
    EXPECT_EQ(surface.GetHeight(), 5);
    // A bitmap the display cannot make: no bitmap, size 0 by 0.
    EXPECT_FALSE(surface.Create(100000, 100000));
    EXPECT_EQ(surface.GetWidth(), 0);
    EXPECT_EQ(surface.GetHeight(), 0);
}

TEST(BitmapDC, OpensOnceAndClosesOnce) {
    CBitmapDC surface;
    ASSERT_TRUE(surface.Create(8, 8));
    EXPECT_FALSE(surface.End());
    ASSERT_TRUE(surface.Begin(nullptr));
    // Kept because End clears m_hDC, while the last check still needs the old handle.
    HDC first = surface.m_hDC;
    EXPECT_NE(first, nullptr);
    EXPECT_FALSE(surface.Begin(nullptr));
    EXPECT_EQ(surface.m_hDC, first);  // left as it was
    EXPECT_FALSE(surface.Create(4, 4));  // not while the bitmap is selected
    EXPECT_EQ(surface.GetWidth(), 8);
    EXPECT_TRUE(surface.End());
    EXPECT_EQ(surface.m_hDC, nullptr);
    EXPECT_FALSE(surface.End());
    EXPECT_EQ(::GetObjectType(first), 0u);  // the memory DC is gone
}

TEST(BitmapDC, AnOpenSurfaceHoldsTheStockObjectsAndItsBitmap) {
    CBitmapDC surface;
    ASSERT_TRUE(surface.Create(8, 8));
    ASSERT_TRUE(surface.Begin(nullptr));
    // These are the objects a new memory DC starts with; the bitmap is the one thing Begin is
    // expected to have changed.
    EXPECT_EQ(::GetCurrentObject(surface.m_hDC, OBJ_PEN), ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(::GetCurrentObject(surface.m_hDC, OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(::GetCurrentObject(surface.m_hDC, OBJ_FONT), ::GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(::GetCurrentObject(surface.m_hDC, OBJ_BITMAP), surface.GetBitmap()->m_hObject);
    surface.End();
}

TEST(BitmapDC, FillsAndCopiesPixelForPixel) {
    const int w = 24, h = 16;
    CBitmapDC surface;
    ASSERT_TRUE(surface.Create(w, h));
    CBrush red, green;
    red.CreateSolidBrush(kRed);
    green.CreateSolidBrush(kGreen);
    const CRect inner(3, 2, 10, 9);
    const CRect noWidth(5, 5, 5, 12);
    // The inner rectangle is 7 by 7, so 49 of the 384 pixels turn green and 335 stay red. The one
    // without width is 7 high, yet fills all 384.
    struct Case {
        const RECT* second;
        int greenCount;
    } cases[] = {{&inner, inner.Width() * inner.Height()},  // only the rectangle
                 {nullptr, w * h},                             // no rectangle: all
                 {&noWidth, w * h}};                           // not wider than 0: all
    for (const Case& c : cases) {
        ASSERT_TRUE(surface.Begin(nullptr));
        // Red goes over the whole surface first, so nothing of the case before can be counted.
        surface.Fill(nullptr, &red);
        surface.Fill(c.second, &green);
        ASSERT_TRUE(surface.End());
        kxtest::MemorySurface target(w, h, kWhite);
        CopyOut(surface, target);
        EXPECT_EQ(target.Count(0, 0, w, h, kGreen), c.greenCount);
        EXPECT_EQ(target.Count(0, 0, w, h, kRed), w * h - c.greenCount);
        // The totals alone would also fit a 7 by 7 square in the wrong place; this count ties the
        // green to the rectangle.
        if (c.second == &inner) {
            EXPECT_EQ(target.Count(inner.left, inner.top, inner.right, inner.bottom, kGreen), c.greenCount);
        }
    }
}

TEST(BitmapDC, EndSelectsBackAndRemovesTheClipping) {
    CBitmapDC surface;
    ASSERT_TRUE(surface.Create(20, 20));
    CBrush red;
    red.CreateSolidBrush(kRed);
    {
        // Pen and region live only in this block, so both are gone before the second pass opens
        // the surface.
        CPen pen;
        pen.CreatePen(PS_SOLID, 0, kGreen);
        CRgn clip;
        clip.CreateRectRgn(0, 0, 5, 5);
        ASSERT_TRUE(surface.Begin(nullptr));
        surface.Fill(nullptr, &red);
        surface.SelectObject(&pen);  // not given back by the drawing code on purpose
        // Set after the red fill, so the fill covers the whole surface and the clip is still in
        // force when End runs.
        surface.SelectClipRgn(&clip);
        ASSERT_TRUE(surface.End());
        // The pen is no longer selected anywhere, so deleting it really frees it.
        const HGDIOBJ h = pen.m_hObject;
        EXPECT_TRUE(pen.DeleteObject());
        EXPECT_EQ(::GetObjectType(h), 0u);
    }
    // The next pass draws everywhere again.
    CBrush green;
    green.CreateSolidBrush(kGreen);
    ASSERT_TRUE(surface.Begin(nullptr));
    surface.Fill(nullptr, &green);
    surface.End();
    kxtest::MemorySurface target(20, 20);
    CopyOut(surface, target);
    // All 20 by 20 pixels are green; a clip left over from the first pass would have let only 25
    // through.
    EXPECT_EQ(target.Count(0, 0, 20, 20, kGreen), 400);
}

TEST(BitmapDC, BeginTakesTheReferenceDC) {
    CBitmapDC surface;
    ASSERT_TRUE(surface.Create(6, 6));
    kxtest::MemorySurface reference(4, 4);
    CDC ref;
    ref.m_hDC = ref.m_hAttribDC = reference.dc();
    ASSERT_TRUE(surface.Begin(&ref));
    EXPECT_EQ(::GetObjectType(surface.m_hDC), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_TRUE(surface.End());
    // Clears the handles before ref is destroyed, so that the DC stays with reference, whose
    // destructor deletes it.
    ref.m_hDC = ref.m_hAttribDC = nullptr;
}

TEST(BitmapDC, ManyPassesLeaveNoGdiObjectBehind) {
    // Warm up: the first pass may make objects the system keeps (fonts, caches).
    auto pass = [](CBitmapDC& surface, CDotPen& dots, int i) {
        // Every pass makes its own pen, brush, font and region, and their destructors must free
        // them after End has let go of them.
        CPen pen;
        pen.CreatePen(PS_SOLID, 0, RGB(i & 0xFF, 0, 0));
        CBrush brush;
        brush.CreateSolidBrush(RGB(0, i & 0xFF, 0));
        CFont font;
        font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                        PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
        CRgn rgn;
        rgn.CreateRectRgn(1, 1, 30, 20);
        ASSERT_TRUE(surface.Begin(nullptr));
        surface.Fill(nullptr, &brush);
        {
            // The scopes end in reverse order before End, so clip, font and pen are given back
            // while the DC is still open.
            CSelectScope p(surface, &pen);
            CSelectScope f(surface, &font);
            CClipScope c(surface, &rgn);
            surface.MoveTo(0, 0);
            surface.LineTo(31, 21);
            surface.TextOut(2, 2, "t = 1", 5);
            dots.Begin(&surface, 0, 10);
            dots.LineTo(&surface, 31, 10);
        }
        ASSERT_TRUE(surface.End());
    };
    CBitmapDC surface;
    CDotPen dots;
    ASSERT_TRUE(surface.Create(32, 22));
    // Runs before the first count, so that objects the system creates once and keeps are already
    // included.
    pass(surface, dots, 0);
    const DWORD before = kxtest::GdiObjectCount();
    for (int i = 1; i <= 3000; ++i) {
        // Six times, at passes 500 to 3000, the bitmap is replaced by one of width 33 to 38, so
        // that replacing it is covered by the count too.
        if (i % 500 == 0) {
            ASSERT_TRUE(surface.Create(32 + i / 500, 22));
        }
        pass(surface, dots, i);
    }
    // Equality is exact: a single object lost per pass would raise the count by 3000.
    EXPECT_EQ(kxtest::GdiObjectCount(), before);
}

TEST(BitmapDC, DestroyedOpenSurfaceFreesEverything) {
    // The surface goes out of scope without End, so its destructor has to release both the DC and
    // the bitmap selected into it.
    auto openSurface = [] {
        CBitmapDC surface;
        ASSERT_TRUE(surface.Create(10, 10));
        ASSERT_TRUE(surface.Begin(nullptr));
    };
    openSurface();  // the first display information context makes objects the system keeps
    const DWORD before = kxtest::GdiObjectCount();
    for (int i = 0; i < 200; ++i) openSurface();
    EXPECT_EQ(kxtest::GdiObjectCount(), before);
}

// A surface of its own pixels hands them out only while drawing lands on them
// one to one, and a column written there is the column a solid pen draws.
TEST(BitmapDC, OwnPixelsOnlyWhereDrawingLandsOnThemOneToOne) {
    CBitmapDC compatible;
    ASSERT_TRUE(compatible.Create(40, 30));
    ASSERT_TRUE(compatible.Begin(nullptr));
    SurfacePixels pixels;
    // A surface made by Create refuses even while open; only CreateWithPixels provides pixels to
    // hand out.
    EXPECT_FALSE(compatible.DirectPixels(&pixels));
    compatible.End();

    CBitmapDC surface;
    ASSERT_TRUE(surface.CreateWithPixels(40, 30));
    EXPECT_EQ(surface.GetWidth(), 40);
    EXPECT_EQ(surface.GetHeight(), 30);
    EXPECT_FALSE(surface.DirectPixels(&pixels));  // not open
    ASSERT_TRUE(surface.Begin(nullptr));
    ASSERT_TRUE(surface.DirectPixels(&pixels));
    EXPECT_EQ(pixels.width, 40);
    // Without a clip region the clip reported is the whole surface.
    EXPECT_TRUE(EqualRect(&pixels.clip, CRect(0, 0, 40, 30)));
    CRgn box, two;
    box.CreateRectRgn(5, 6, 20, 25);
    two.CreateRectRgn(22, 0, 30, 10);
    // two becomes the union of both rectangles. They lie apart, so no single clip rectangle can
    // describe the result, and DirectPixels must refuse it.
    two.CombineRgn(&box, &two, RGN_OR);
    surface.SelectClipRgn(&box);
    ASSERT_TRUE(surface.DirectPixels(&pixels));
    EXPECT_TRUE(EqualRect(&pixels.clip, CRect(5, 6, 20, 25)));
    surface.SelectClipRgn(&two);
    EXPECT_FALSE(surface.DirectPixels(&pixels));
    // Back to the single rectangle, so that each refusal below can come only from the state being
    // changed.
    surface.SelectClipRgn(&box);
    struct Spoil {
        const char* what;
        void (*on)(CDC&);
        void (*off)(CDC&);
    } spoils[] = {
        {"raster op", [](CDC& dc) { dc.SetROP2(R2_XORPEN); }, [](CDC& dc) { dc.SetROP2(R2_COPYPEN); }},
        {"mapping mode", [](CDC& dc) { dc.SetMapMode(MM_LOMETRIC); }, [](CDC& dc) { dc.SetMapMode(MM_TEXT); }},
        {"viewport origin", [](CDC& dc) { dc.SetViewportOrg(2, 0); }, [](CDC& dc) { dc.SetViewportOrg(0, 0); }},
        {"window origin", [](CDC& dc) { dc.SetWindowOrg(0, 3); }, [](CDC& dc) { dc.SetWindowOrg(0, 0); }},
    };
    // One state is changed at a time and then restored; the second check shows that the refusal
    // ends with its cause. The last successful call leaves pixels with the clip of box, which the
    // columns below rely on.
    for (const Spoil& sp : spoils) {
        sp.on(surface);
        EXPECT_FALSE(surface.DirectPixels(&pixels)) << sp.what;
        sp.off(surface);
        EXPECT_TRUE(surface.DirectPixels(&pixels)) << sp.what;
    }
    // Columns written across the clip's edges against the same lines drawn by a pen.
    CBrush white;
    white.CreateSolidBrush(kWhite);
    surface.Fill(nullptr, &white);
    uint32_t red = 0;
    ASSERT_TRUE(SurfacePixels::PixelOf(kRed, &red));
    // Red is 0x0000FF as a COLORREF but 0xFF0000 as a pixel, because the two orders place red and
    // blue at opposite ends.
    EXPECT_EQ(red, 0xFF0000u);
    // Each entry is x, first y and end y, the end excluded. The clip admits x 5 to 19 and y 6 to
    // 24, so the entries at x 4 and 20 fall just outside and the one from 9 to 9 is empty.
    const int columns[][3] = {{7, 2, 28}, {5, 6, 7}, {19, 24, 40}, {4, 0, 30}, {20, 0, 30}, {12, 9, 9}, {13, -5, 11}};
    for (const auto& c : columns) pixels.FillColumn(c[0], c[1], c[2], red);
    // A copy is needed because pixels.bits is the surface's own memory, which the pen pass draws
    // over.
    std::vector<uint32_t> written(pixels.bits, pixels.bits + 40 * 30);
    surface.Fill(nullptr, &white);
    {
        CPen pen;
        pen.CreatePen(PS_SOLID, 0, kRed);
        CSelectScope select(surface, &pen);
        // LineTo leaves out its end point, so a pen line covers the same half-open range as
        // FillColumn.
        for (const auto& c : columns) {
            surface.MoveTo(c[0], c[1]);
            surface.LineTo(c[0], c[2]);
        }
    }
    ::GdiFlush();
    int inked = 0;
    for (int k = 0; k < 40 * 30; ++k) {
        EXPECT_EQ(written[k], pixels.bits[k]) << "(" << k % 40 << ", " << k / 40 << ")";
        inked += written[k] == red;
    }
    // Guards against both passes drawing nothing: 19 pixels from the column at x 7, one each at x
    // 5 and 19, and five at x 13, 26 in all.
    EXPECT_EQ(inked, (25 - 6) + 1 + 1 + 5);
    surface.End();
    uint32_t any = 0;
    // Both macros set a flag in the top byte that refers the colour to a palette, so PixelOf has
    // to refuse them.
    EXPECT_FALSE(SurfacePixels::PixelOf(PALETTEINDEX(3), &any));
    EXPECT_FALSE(SurfacePixels::PixelOf(PALETTERGB(1, 2, 3), &any));
}

}  // namespace
