// The value table view in the trend window: its surface for the clipboard,
// its printed block, horizontal scrolling and the values repainted on the
// graph's message.
#include <gtest/gtest.h>

#include "memory_surface.h"
#include "trend_window_fixture.h"
#include "views/print_font.h"
#include "views/trend_messages.h"

namespace {

class TableView : public kxtest::TrendWindowTest {
protected:
    void SetSplit(int tableWidth) {
        g_pSplitter->SetColumnInfo(0, tableWidth, 0);
        g_pSplitter->RecalcLayout();
    }
    LRESULT PrintText(CDC* dc) { return table_->SendMessage(WM_TREND_PRINTTEXT, 0, reinterpret_cast<LPARAM>(dc)); }
};

TEST_F(TableView, LendsItsSurfaceOnlyWhenAtLeastTenPixelsWide) {
    Cycles(3);
    SetSplit(150);
    auto* surface = reinterpret_cast<CBitmapDC*>(table_->SendMessage(WM_TREND_GETBITMAP));
    ASSERT_EQ(surface, &table_->m_bitmapDC);
    RECT client;
    GetClientRect(table_->m_hWnd, &client);
    EXPECT_EQ(surface->GetWidth(), client.right);
    EXPECT_EQ(surface->GetHeight(), client.bottom);
    EXPECT_FALSE(surface->IsOpen());

    SetSplit(6);
    GetClientRect(table_->m_hWnd, &client);
    ASSERT_LT(client.right, 10);
    EXPECT_EQ(table_->SendMessage(WM_TREND_GETBITMAP), 0);
    kxtest::MemorySurface page(400, 300);
    CDC* dc = CDC::FromHandle(page.dc());
    dc->m_bPrinting = TRUE;
    EXPECT_EQ(PrintText(dc), 0);
    EXPECT_EQ(page.Count(0, 0, 400, 300, RGB(255, 255, 255)), 400 * 300);  // nothing drawn
    dc->m_bPrinting = FALSE;
    CDC::DeleteTempMap();
}

TEST_F(TableView, PrintedBlockStandsAtThePageMarginInThePrintFont) {
    Cycles(3);
    SetSplit(150);
    // Scrolled on the screen: the printout must not follow.
    table_->ScrollToPosition(CPoint(20, 0));
    const RECT screenLabel = table_->Layout().analogLabel;
    EXPECT_EQ(PrintText(nullptr), 0);

    kxtest::MemorySurface page(800, 600);
    CDC* dc = CDC::FromHandle(page.dc());
    dc->m_bPrinting = TRUE;
    const int dpi = dc->GetDeviceCaps(LOGPIXELSY);
    const int mx = MulDiv(2000, dc->GetDeviceCaps(LOGPIXELSX), 2540);
    const int my = MulDiv(2000, dpi, 2540);
    const TrendBlock* b = g_TrendMemory.GetTrendData();
    const LRESULT width = PrintText(dc);

    // The block's width from the print font's extents: labels and the wider of value and time.
    CFont font;
    ASSERT_TRUE(CreatePrintFont(font, *dc));
    HGDIOBJ old = SelectObject(page.dc(), font);
    SIZE s;
    int lw = 0;
    GetTextExtentPoint32A(page.dc(), "t", 1, &s);
    lw = s.cx;
    for (int i = 0; i < 2; ++i) {
        GetTextExtentPoint32A(page.dc(), b->Analog[i].Name, static_cast<int>(strlen(b->Analog[i].Name)), &s);
        lw = std::max<int>(lw, s.cx);
        GetTextExtentPoint32A(page.dc(), b->Digital[i].Name, static_cast<int>(strlen(b->Digital[i].Name)), &s);
        lw = std::max<int>(lw, s.cx);
    }
    GetTextExtentPoint32A(page.dc(), " = ", 3, &s);
    lw += s.cx;
    SIZE value, date, t;
    GetTextExtentPoint32A(page.dc(), "-00000.000", 10, &value);
    GetTextExtentPoint32A(page.dc(), "28-MAY-2000 ", 12, &date);
    GetTextExtentPoint32A(page.dc(), "t = ", 4, &t);
    SelectObject(page.dc(), old);
    EXPECT_EQ(width, b->MarginLeft + lw + std::max(value.cx, date.cx));

    // Texts only inside the block, which begins at the page margin; none left of it or above it.
    const int left = mx + b->MarginLeft, top = my + b->MarginTop;
    const int white = RGB(255, 255, 255);
    EXPECT_EQ(page.Count(0, 0, 800, top, white), 800 * top);
    EXPECT_EQ(page.Count(0, 0, left, 600, white), left * 600);
    EXPECT_LT(page.Count(left, top, left + t.cx, top + t.cy, white), t.cx * t.cy);  // "t = "
    const int rowTop = top + 2 * t.cy + t.cy / 2;
    EXPECT_LT(page.Count(left, rowTop, left + lw, rowTop + t.cy, white), lw * t.cy);  // first analog label
    // No digital labels or lamps on paper: nothing below the analog rows.
    const int below = rowTop + 2 * t.cy;
    EXPECT_EQ(page.Count(0, below, 800, 600, white), 800 * (600 - below));

    // The screen layout and scroll width are back.
    EXPECT_EQ(table_->Layout().analogLabel.left, screenLabel.left);
    EXPECT_EQ(table_->Layout().analogLabel.top, screenLabel.top);
    EXPECT_EQ(table_->GetTotalSize().cx, table_->Layout().analogValue.right + table_->GetScrollPosition().x + 1);
    dc->m_bPrinting = FALSE;
    CDC::DeleteTempMap();
}

TEST_F(TableView, ScrollingKeepsTheTotalWidthAtTheContentWidth) {
    Cycles(3);
    SetSplit(40);  // narrower than the table
    const int total = table_->GetTotalSize().cx;
    const TableLayout before = table_->Layout();
    EXPECT_EQ(total, std::max(before.analogValue.right, before.lamp.right) + 1);
    table_->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    const int sx = table_->GetScrollPosition().x;
    ASSERT_GT(sx, 0);
    UpdateWindow(table_->m_hWnd);
    EXPECT_EQ(table_->GetTotalSize().cx, total);
    EXPECT_EQ(table_->Layout().analogLabel.left, before.analogLabel.left - sx);
}

TEST_F(TableView, GraphsMessageRepaintsTheValuesAtTheCursor) {
    Cycles(4, 42.0f);
    SetSplit(160);
    UpdateWindow(table_->m_hWnd);
    const RECT v = table_->Layout().analogValue;
    graph_->m_nCursorSample = 2;
    graph_->m_fCursorTime = 0.2f;
    EXPECT_EQ(table_->SendMessage(WM_TREND_DATACHANGED), 0);
    // The value of channel 0 appears in its colour in its cell, on the surface and in the window.
    const TrendBlock* b = g_TrendMemory.GetTrendData();
    const COLORREF ink = b->Analog[0].Color;
    ASSERT_NE(ink, b->BackColor);
    int onSurface = 0;
    {
        kxtest::MemorySurface copy(v.right, v.bottom);
        CDC* dc = CDC::FromHandle(copy.dc());
        ASSERT_TRUE(table_->m_bitmapDC.Begin(dc));
        dc->BitBlt(0, 0, v.right, v.bottom, &table_->m_bitmapDC, 0, 0, SRCCOPY);
        table_->m_bitmapDC.End();
        onSurface = copy.Count(v.left, v.top, v.right, v.bottom, ink);
        CDC::DeleteTempMap();
    }
    EXPECT_GT(onSurface, 0);
}

}  // namespace
