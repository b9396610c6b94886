/*
 * Paints the table in two steps: CValueTable draws into m_bitmapDC, then the surface is copied to
 * the window. A full paint lays out and draws everything, while a data change redraws just the
 * values on the layout left by the last CalcScreenLayout. A new size rebuilds the surface and may
 * change the scroll width, which can itself cause another resize, so that step is held back while
 * the surface is open or a block is printing.
 */
#include "views/table/trend_text_view.h"

#include <string.h>

#include "classlib/gdi/window_dc.h"
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/msg_map.h"
#include "store/trend_memory.h"
#include "views/graph/trend_graf_view.h"
#include "views/trend_messages.h"

IMPLEMENT_DYNCREATE(CTrendTextView, CScrollView)

BEGIN_MESSAGE_MAP(CTrendTextView, CScrollView)
ON_WM_SIZE()
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_MESSAGE(WM_TREND_GETBITMAP, &CTrendTextView::OnGetBitmap)
ON_MESSAGE(WM_TREND_PRINTTEXT, &CTrendTextView::OnPrintText)
ON_MESSAGE(WM_TREND_DATACHANGED, &CTrendTextView::OnDataChanged)
END_MESSAGE_MAP()

namespace {

const int kMinWidth = 10;

}  // namespace

CTrendTextView::~CTrendTextView() {
    // The graph may already point to another table; that link is left alone.
    if (m_pGrafView && m_pGrafView->m_pTextView == this) m_pGrafView->m_pTextView = nullptr;
}

int CTrendTextView::OnCreate(LPCREATESTRUCTA cs) {
    if (CScrollView::OnCreate(cs) == -1) return -1;
    SetScrollSizes(MM_TEXT, CSize(100, 100));
    return 0;
}

void CTrendTextView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(100, 100));
    m_bFirstDraw = TRUE;
}

void CTrendTextView::OnUpdate(CView*, LPARAM, CObject*) {}

void CTrendTextView::OnActivateView(BOOL activate, CView*, CView*) {
    CFrameWnd* frame = GetParentFrame();
    if (activate && frame && m_pGrafView) frame->SetActiveView(m_pGrafView, TRUE);
}

TrendBlock* CTrendTextView::Block() const { return m_pMemory ? m_pMemory->GetTrendData() : nullptr; }

TableCursor CTrendTextView::Cursor() const {
    // A negative slot and time fail CursorInRing, so without a graph the value cells are cleared
    // and stay empty.
    if (!m_pGrafView) return {-1, -1.0f};
    return {m_pGrafView->m_nCursorSample, m_pGrafView->m_fCursorTime};
}

void CTrendTextView::CalcScreenLayout(CDC& dc, const TrendBlock& block) {
    const int sx = GetScrollPosition().x;
    m_table.CalcLayout(dc, block, {block.MarginLeft - sx, block.MarginTop}, m_bitmapDC.GetHeight());
    // The cells were laid out shifted left by sx, so adding it back gives the unscrolled width: a
    // right edge at 170 with sx = 30 asks for 201.
    m_nWantedWidth = TableContentRight(m_table.Layout()) + sx + 1;
    if (!m_bitmapDC.IsOpen() && !m_bPrinting) FitScrollWidth();
    // Content wider than the surface means a horizontal bar takes height from the client area. The
    // digital rows hang from the surface's bottom and would move up with it, so they are pushed
    // down again.
    if (GetTotalSize().cx > m_bitmapDC.GetWidth()) m_table.LowerDigitalRows(GetSystemMetrics(SM_CXVSCROLL));
}

void CTrendTextView::FitScrollWidth() {
    // The comparison also ends the recursion: SetScrollSizes can lead through OnSize and
    // RebuildBitmap back to here, and by then the width matches.
    if (m_nWantedWidth > 0 && GetTotalSize().cx != m_nWantedWidth)
        SetScrollSizes(MM_TEXT, CSize(m_nWantedWidth, GetTotalSize().cy));
}

void CTrendTextView::OnDraw(CDC* dc) {
    TrendBlock* block = Block();
    if (!block) return;
    m_table.m_bMonochrome = FALSE;
    if (m_bitmapDC.Begin(nullptr)) {
        m_bitmapDC.Fill(nullptr, &m_table.BackBrush(*block));
        CalcScreenLayout(m_bitmapDC, *block);
        m_table.DrawLabels(m_bitmapDC, *block);
        if (!m_bFirstDraw) m_table.DrawValues(m_bitmapDC, *m_pMemory, *block, Cursor());
        m_bitmapDC.End();
    }
    m_bFirstDraw = FALSE;
    if (m_bitmapDC.Begin(dc)) {
        // The paint DC's origin is moved by the scroll position, so drawing at that x lands on the
        // client's left edge. The surface already holds the scrolled picture.
        dc->BitBlt(GetScrollPosition().x, 0, m_bitmapDC.GetWidth(), m_bitmapDC.GetHeight(), &m_bitmapDC, 0, 0,
                   SRCCOPY);
        m_bitmapDC.End();
    }
    // The paint is over: a new content width may now change the bars.
    if (!dc->IsPrinting()) FitScrollWidth();
}

LRESULT CTrendTextView::OnDataChanged(WPARAM, LPARAM) {
    TrendBlock* block = Block();
    if (!block || !m_hWnd) return 0;
    m_table.m_bMonochrome = FALSE;
    if (m_bitmapDC.Begin(nullptr)) {
        // Labels and layout are not renewed here; a change of names, visibility or margins needs a
        // full paint.
        m_table.DrawValues(m_bitmapDC, *m_pMemory, *block, Cursor());
        m_bitmapDC.End();
    }
    CClientDC client(this);
    if (m_bitmapDC.Begin(&client)) {
        // This DC is not adjusted for scrolling, unlike the one in OnDraw, so the copy goes to 0.
        client.BitBlt(0, 0, m_bitmapDC.GetWidth(), m_bitmapDC.GetHeight(), &m_bitmapDC, 0, 0, SRCCOPY);
        m_bitmapDC.End();
    }
    return 0;
}

void CTrendTextView::RebuildBitmap() {
    CRect client;
    GetClientRect(&client);
    m_bitmapDC.Create(client.Width(), client.Height());
    if (m_bitmapDC.Begin(nullptr)) {
        CBrush window;
        window.CreateSysColorBrush(COLOR_WINDOW);
        m_bitmapDC.Fill(nullptr, &window);
        m_bitmapDC.End();
    }
    if (!m_pMemory) return;
    TrendBlock* block = Block();
    // The block's fields are used for a layout only once its tag is in place.
    if (block && memcmp(block->Magic, "5X7Y", 4) == 0) {
        CClientDC dc(this);
        // The surface is closed at this point, so the scroll width may be set at once, and this
        // method may be entered again through OnSize.
        CalcScreenLayout(dc, *block);
    }
    Invalidate(TRUE);
}

void CTrendTextView::OnSize(UINT type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    // An empty client area keeps the previous surface.
    if (cx > 0 && cy > 0) RebuildBitmap();
    m_bTooNarrow = cx < kMinWidth;
}

// OnDraw covers the client area from the surface, so erasing first would only flicker.
BOOL CTrendTextView::OnEraseBkgnd(CDC*) { return TRUE; }

void CTrendTextView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    SendMessage(WM_TREND_DATACHANGED);
    CScrollView::OnHScroll(code, pos, bar);
}

LRESULT CTrendTextView::OnGetBitmap(WPARAM, LPARAM) {
    // The surface stays owned by this view; the receiver gets a pointer to it, or 0 when the pane
    // is too narrow.
    return m_bTooNarrow ? 0 : reinterpret_cast<LRESULT>(&m_bitmapDC);
}

// The printed block stands at the page's margin, the printable area's top left
// plus the block's own margins, whatever the screen's scroll position; its
// width is counted from the page margin, so the graph beside it never covers it.
LRESULT CTrendTextView::OnPrintText(WPARAM, LPARAM printerDC) {
    auto* dc = reinterpret_cast<CDC*>(printerDC);
    TrendBlock* block = Block();
    if (!dc || m_bTooNarrow || !block) return 0;
    // HIMETRIC units are hundredths of a millimetre, so this is 20 mm each way, converted to the
    // printer's pixels.
    CSize margin(2000, 2000);
    dc->HIMETRICtoDP(&margin);
    m_bPrinting = TRUE;
    const int width = m_table.PrintBlock(*dc, *m_pMemory, *block, Cursor(),
                                         {margin.cx + block->MarginLeft, margin.cy + block->MarginTop});
    {
        CClientDC client(this);
        // PrintBlock leaves the printer's cell positions in m_table. They are replaced before the
        // next OnDataChanged, which draws without a layout of its own.
        CalcScreenLayout(client, *block);
    }
    m_bPrinting = FALSE;
    return block->MarginLeft + width;
}
