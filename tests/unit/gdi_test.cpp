// GDI wrappers: who owns a handle, what SelectObject gives back, scoped
// selections, split output and attribute DCs, unit conversion and the window DCs.
#include <gtest/gtest.h>

#include "classlib/gdi/dc.h"
#include "classlib/gdi/select_scope.h"
#include "classlib/gdi/window_dc.h"
#include "kx_test.h"
#include "memory_surface.h"

namespace {

// Draws into memory surfaces and a test window to check the GDI wrappers by their effects: handle
// liveness, the objects selected, pixel counts and the process's GDI object count. A wrapper
// deletes the handles it created or attached, but only lets go of borrowed ones. A GDI object must
// be deselected before it is deleted, so the tests restore old selections by hand or through
// scopes that end before the pen or brush does. SurfaceDC lends a surface's DC to a CDC and takes
// it back at the end.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// GetObjectType returns 0 for a handle that names no GDI object, which tells deleted handles from
// live ones.
bool IsLiveObject(HGDIOBJ h) { return ::GetObjectType(h) != 0; }

// A CDC that borrows the surface's DC.
struct SurfaceDC {
    explicit SurfaceDC(kxtest::MemorySurface& s) { dc.m_hDC = dc.m_hAttribDC = s.dc(); }
    // This body runs before the member dc is destroyed, so CDC's destructor finds no handle and
    // the surface keeps its DC.
    ~SurfaceDC() { dc.m_hDC = dc.m_hAttribDC = nullptr; }
    CDC dc;
};

TEST(GdiObject, OwnsWhatItCreatedOrAttached) {
    // Kept outside the block so that the raw handles can be probed once their wrappers are gone.
    HGDIOBJ created, attached, detached;
    {
        CPen pen;
        ASSERT_TRUE(pen.CreatePen(PS_SOLID, 0, kRed));
        created = pen.m_hObject;
        CBrush brush;
        attached = ::CreateSolidBrush(kBlue);
        ASSERT_TRUE(brush.Attach(attached));
        CFont font;
        ASSERT_TRUE(font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
        // Detach passes ownership to the caller, so the font's destructor leaves this handle alone
        // and the test deletes it itself.
        detached = font.Detach();
        EXPECT_EQ(font.m_hObject, nullptr);
    }
    EXPECT_FALSE(IsLiveObject(created));
    EXPECT_FALSE(IsLiveObject(attached));
    EXPECT_TRUE(IsLiveObject(detached));
    ::DeleteObject(detached);
}

TEST(GdiObject, CreatingAgainDeletesTheHandleHeldBefore) {
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 0, kRed));
    HGDIOBJ first = pen.m_hObject;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 0, kBlue));
    EXPECT_FALSE(IsLiveObject(first));
    LOGPEN lp{};
    ASSERT_EQ(pen.GetLogPen(&lp), static_cast<int>(sizeof(lp)));
    EXPECT_EQ(lp.lopnColor, kBlue);
}

TEST(GdiObject, BorrowedHandlesOutliveTheObject) {
    HBRUSH system = ::GetSysColorBrush(COLOR_WINDOW);
    {
        CBrush brush;
        ASSERT_TRUE(brush.CreateSysColorBrush(COLOR_WINDOW));
        EXPECT_FALSE(brush.IsOwner());
        // For a borrowed brush DeleteObject returns TRUE but merely drops the handle. A wrapper
        // that holds nothing returns FALSE, as the last line of the test shows.
        EXPECT_TRUE(brush.DeleteObject());
        EXPECT_EQ(brush.m_hObject, nullptr);
        CPen stock;
        ASSERT_TRUE(stock.CreateStockObject(BLACK_PEN));
        EXPECT_EQ(stock.m_hObject, ::GetStockObject(BLACK_PEN));
    }
    EXPECT_TRUE(IsLiveObject(system));
    EXPECT_FALSE(CBrush().DeleteObject());
}

TEST(GdiObject, FromHandleGivesTheHolderOrOneTemporaryOfTheFittingClass) {
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 0, kRed));
    EXPECT_EQ(CGdiObject::FromHandle(pen.m_hObject), &pen);

    // Emptying the map first makes the count of 3 below exact: one temporary for each of the three
    // stock objects.
    CGdiObject::DeleteTempMap();
    struct Case {
        int stock;
        const CRuntimeClass* cls;
    } cases[] = {{BLACK_PEN, RUNTIME_CLASS(CPen)},
                 {WHITE_BRUSH, RUNTIME_CLASS(CBrush)},
                 {SYSTEM_FONT, RUNTIME_CLASS(CFont)}};
    for (const Case& c : cases) {
        HGDIOBJ h = ::GetStockObject(c.stock);
        CGdiObject* temp = CGdiObject::FromHandle(h);
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->GetRuntimeClass(), c.cls) << c.stock;
        EXPECT_EQ(temp->m_hObject, h);
        EXPECT_FALSE(temp->IsOwner());
        EXPECT_EQ(CGdiObject::FromHandle(h), temp);  // one temporary per handle
    }
    EXPECT_EQ(CGdiObject::TempMapCount(), 3u);
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(CGdiObject::TempMapCount(), 0u);
    EXPECT_TRUE(IsLiveObject(::GetStockObject(BLACK_PEN)));
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);

    // Once the holder lets go, the handle is no longer found as its object.
    HGDIOBJ h = pen.Detach();
    EXPECT_NE(CGdiObject::FromHandle(h), &pen);
    // The temporary made just above is removed before its handle is deleted, so the map keeps no
    // wrapper of a dead handle.
    CGdiObject::DeleteTempMap();
    ::DeleteObject(h);
}

TEST(DC, SelectObjectGivesBackWhatWasSelected) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CPen red, blue;
    red.CreatePen(PS_SOLID, 0, kRed);
    blue.CreatePen(PS_SOLID, 0, kBlue);

    // No CPen of the test holds the DC's first pen, so the result is a temporary wrapper. It has
    // to live until it is selected again below, so the temporary map must not be emptied in
    // between.
    CPen* first = dc.SelectObject(&red);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_hObject, ::GetStockObject(BLACK_PEN));  // a new DC's pen
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    EXPECT_EQ(dc.GetCurrentPen(), &blue);
    // This frees blue from the DC. Both pens are destroyed before dc, and a pen that is still
    // selected cannot be deleted.
    EXPECT_EQ(dc.SelectObject(first), &blue);

    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    ASSERT_NE(oldBrush, nullptr);
    EXPECT_EQ(oldBrush->m_hObject, ::GetStockObject(WHITE_BRUSH));
    // Passing a null pen returns null; the cast picks the CPen overload.
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
}

TEST(DC, ScopesPutTheOldObjectBackAndRemoveTheClipping) {
    kxtest::MemorySurface surface(20, 20);
    SurfaceDC s(surface);
    CBrush red;
    red.CreateSolidBrush(kRed);
    CRgn rgn;
    rgn.CreateRectRgn(5, 5, 10, 10);
    HGDIOBJ brushBefore = ::GetCurrentObject(surface.dc(), OBJ_BRUSH);
    {
        // The scopes end in reverse order, clipping first and brush last, and each puts back what
        // it found.
        CSelectScope brush(s.dc, &red);
        CSelectScope pen(s.dc, NULL_PEN);
        CClipScope clip(s.dc, &rgn);
        EXPECT_EQ(::GetCurrentObject(surface.dc(), OBJ_BRUSH), red.m_hObject);
        // With a null pen GDI draws a rectangle one pixel smaller, so 21 covers the whole 20 by 20
        // surface and only the clipping limits it.
        s.dc.Rectangle(0, 0, 21, 21);
    }
    EXPECT_EQ(::GetCurrentObject(surface.dc(), OBJ_BRUSH), brushBefore);
    EXPECT_EQ(::GetCurrentObject(surface.dc(), OBJ_PEN), ::GetStockObject(BLACK_PEN));
    // GetClipRgn needs an existing region to copy into; it returns 0 when the DC has no clipping
    // region.
    HRGN probe = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(surface.dc(), probe), 0);  // no clipping region left
    ::DeleteObject(probe);
    // The rectangle reached only the clipping region.
    EXPECT_EQ(surface.Count(0, 0, 20, 20, kRed), 25);
    // The region spans 5 to 9 in both directions, 5 * 5 = 25 pixels. The same count over the whole
    // surface means that none lie outside it.
    EXPECT_EQ(surface.Count(5, 5, 10, 10, kRed), 25);
    // Red can be deleted now: nothing holds it selected.
    EXPECT_TRUE(red.DeleteObject());
}

TEST(DC, DrawingWrappersReachTheOutputDC) {
    kxtest::MemorySurface surface(30, 20);
    SurfaceDC s(surface);
    CDC& dc = s.dc;
    // Right and bottom edges are excluded: 6 wide and 4 high, so 24 blue pixels.
    const CRect fill(2, 2, 8, 6);
    dc.FillSolidRect(&fill, kBlue);
    EXPECT_EQ(dc.GetBkColor(), kWhite);  // the fill leaves the background colour alone
    CPen red;
    red.CreatePen(PS_SOLID, 0, kRed);
    CSelectScope pen(dc, &red);
    dc.MoveTo(10, 10);
    dc.LineTo(20, 10);  // end point excluded
    EXPECT_EQ(surface.Count(0, 0, 30, 20, kBlue), fill.Width() * fill.Height());
    // The line covers x from 10 to 19. Pixel 20 stays white although the current position moves
    // there.
    EXPECT_EQ(surface.Count(10, 10, 20, 11, kRed), 10);
    EXPECT_EQ(surface.Pixel(20, 10), kWhite);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(20, 10));

    // A copy to another DC carries the same pixels.
    kxtest::MemorySurface target(30, 20, kRed);
    SurfaceDC t(target);
    ASSERT_TRUE(t.dc.BitBlt(0, 0, 30, 20, &dc, 0, 0, SRCCOPY));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(target.Pixel(x, y), surface.Pixel(x, y)) << x << "," << y;
}

TEST(DC, TextIsMeasuredOnTheAttributeDCAndDrawnOnTheOutputDC) {
    // Two separate surfaces show which DC a call reached; with one shared DC, measuring and
    // drawing could not be told apart.
    kxtest::MemorySurface output(60, 30), attribute(60, 30);
    CDC dc;
    dc.m_hDC = output.dc();
    dc.m_hAttribDC = attribute.dc();
    CFont font;
    font.CreateStockObject(ANSI_VAR_FONT);
    CFont* old = dc.SelectObject(&font);
    ASSERT_NE(old, nullptr);
    // Both DCs got the font, the colours and the mode.
    EXPECT_EQ(::GetCurrentObject(output.dc(), OBJ_FONT), font.m_hObject);
    EXPECT_EQ(::GetCurrentObject(attribute.dc(), OBJ_FONT), font.m_hObject);
    dc.SetTextColor(kRed);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(::GetTextColor(output.dc()), kRed);
    EXPECT_EQ(::GetBkMode(attribute.dc()), TRANSPARENT);

    SIZE expected{};
    ::GetTextExtentPoint32A(attribute.dc(), "Wg", 2, &expected);
    EXPECT_EQ(dc.GetTextExtent("Wg", 2), CSize(expected));
    dc.TextOut(0, 0, "Wg", 2);
    EXPECT_GT(output.Count(0, 0, 60, 30, kRed), 0);
    EXPECT_EQ(attribute.Count(0, 0, 60, 30, kRed), 0);
    // The old font goes back while both handles are still set; once they are cleared, the
    // selection could no longer reach the surfaces' DCs.
    dc.SelectObject(old);
    dc.m_hDC = dc.m_hAttribDC = nullptr;
}

TEST(DC, HimetricConvertsByPixelsPerInchOrByTheMapping) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    for (int n : {0, 15, 40, 100, 250, 2540, 10000}) {
        SIZE s{n, n};
        dc.HIMETRICtoDP(&s);
        // An inch has 2540 of these units, and MulDiv rounds to the nearest pixel. At 96 pixels
        // per inch, 100 units are 3.78 and become 4.
        EXPECT_EQ(s.cx, ::MulDiv(n, dpiX, 2540)) << n;
        EXPECT_EQ(s.cy, ::MulDiv(n, dpiY, 2540)) << n;
        dc.DPtoHIMETRIC(&s);
        // Whole pixels lose precision, so the way back may be off by up to one pixel's worth of
        // units. At 96 per inch that is 26: 100 becomes 4 pixels and returns as 106.
        EXPECT_NEAR(s.cx, n, 2540 / dpiX) << n;
    }

    // In a metric mode the DC's own mapping converts; the mode stays as it was.
    dc.SetMapMode(MM_LOMETRIC);
    SIZE s{10000, 10000};
    dc.HIMETRICtoDP(&s);
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    ::SetMapMode(dc.m_hAttribDC, MM_HIMETRIC);
    // Subtracting the mapped origin removes any offset. The y is negative because metric modes
    // count upwards, which makes the device height come out positive.
    POINT p[2] = {{0, 0}, {10000, -10000}};
    ::LPtoDP(dc.m_hAttribDC, p, 2);
    EXPECT_EQ(s.cx, p[1].x - p[0].x);
    EXPECT_EQ(s.cy, p[1].y - p[0].y);
}

TEST(DC, FromHandleWrapsAForeignDCWithoutTakingIt) {
    HDC h = ::CreateCompatibleDC(nullptr);
    CDC* temp = CDC::FromHandle(h);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hDC, h);
    EXPECT_EQ(temp->m_hAttribDC, h);
    EXPECT_FALSE(temp->IsPrinting());
    EXPECT_EQ(CDC::FromHandle(h), temp);
    // Removing the temporary must leave the DC alive, since it only borrowed the handle.
    CDC::DeleteTempMap();
    EXPECT_NE(::GetObjectType(h), 0u);  // still alive
    CDC own;
    own.Attach(h);
    // The attached object is now found for this handle, and DeleteDC on it really ends the DC.
    EXPECT_EQ(CDC::FromHandle(h), &own);
    EXPECT_TRUE(own.DeleteDC());
    EXPECT_EQ(::GetObjectType(h), 0u);
}

class WindowDCs : public ::testing::Test {
protected:
    void SetUp() override {
        // wnd_ only borrows the window's handle. UpdateWindow then handles any pending paint, so a
        // test starts without an old update region.
        wnd_.m_hWnd = window_.Handle();
        ::UpdateWindow(wnd_.m_hWnd);
    }
    kxtest::CountingWindow window_{true};
    CWnd wnd_;
};

TEST_F(WindowDCs, PaintDCValidatesTheUpdateAndOthersGiveTheirDCBack) {
    ::InvalidateRect(wnd_.m_hWnd, nullptr, FALSE);
    // Without a pending update here, the check after the block would pass even if CPaintDC did
    // nothing.
    ASSERT_TRUE(::GetUpdateRect(wnd_.m_hWnd, nullptr, FALSE));
    {
        // The paint DC's BeginPaint validates the update region, and its destructor ends the
        // painting.
        CPaintDC dc(&wnd_);
        EXPECT_NE(dc.m_hDC, nullptr);
        EXPECT_EQ(dc.m_hAttribDC, dc.m_hDC);
    }
    EXPECT_FALSE(::GetUpdateRect(wnd_.m_hWnd, nullptr, FALSE));

    const DWORD before = kxtest::GdiObjectCount();
    // One object leaked per round would add 2000 to the count, far beyond the 2 allowed below.
    for (int i = 0; i < 2000; ++i) {
        CClientDC client(&wnd_);
        CWindowDC whole(&wnd_);
        ASSERT_NE(client.m_hDC, nullptr);
        ASSERT_NE(whole.m_hDC, nullptr);
        CPen pen;
        pen.CreatePen(PS_SOLID, 0, kRed);
        // Declared after the pen and so destroyed before it: the old pen is selected again before
        // this one is deleted.
        CSelectScope sel(client, &pen);
        client.LineTo(5, 5);
    }
    EXPECT_LE(kxtest::GdiObjectCount(), before + 2);
    // Without a window the client DC is that of the screen.
    CClientDC screen(nullptr);
    EXPECT_NE(screen.m_hDC, nullptr);
}

TEST(GdiCount, TheProcessCountFollowsCreationAndDeletion) {
    const DWORD before = kxtest::GdiObjectCount();
    ASSERT_GT(before, 0u) << "GetGuiResources must count GDI objects for the flat-count tests";
    {
        // Ten pens must raise the count by at least ten, and their destructors must bring it back
        // exactly. This shows that the count reacts to single objects, which the loop test above
        // depends on.
        CPen pens[10];
        for (CPen& p : pens) p.CreatePen(PS_SOLID, 1, kRed);
        EXPECT_GE(kxtest::GdiObjectCount(), before + 10);
    }
    EXPECT_EQ(kxtest::GdiObjectCount(), before);
}

}  // namespace
