// The graph view's repaint: the surface rendered and copied to the window.
#include <algorithm>

#include "classlib/gdi/window_dc.h"
#include "classlib/wnd/frame_wnd.h"
#include "store/trend_memory.h"
#include "views/graph/graph_scroll.h"
#include "views/graph/trend_graf_view.h"
#include "views/print_font.h"
#include "views/table/trend_text_view.h"

// Brings the window up to date in two stages. Redraw measures the client area, carries out a
// pending GDI rebuild, then prepares surface, pens, layout and scroll bars; RenderAndBlit renders
// the block into m_bitmapDC and copies it to the window. Size changes, scrolling, zooming and
// background erasing enter through Redraw, while a refresh with unchanged layout can call
// RenderAndBlit alone. m_bRebuildGdi links the stages: while it is set, the scroll bars are left
// alone and no picture is rendered from a stale layout.
void CTrendGrafView::Redraw(CDC* ref) {
    RECT client;
    GetClientRect(&client);
    m_cxClient = client.right - client.left;
    m_cyClient = client.bottom - client.top;
    if (m_cxClient <= 0 || m_cyClient <= 0 || !m_pMemory) return;
    TrendBlock* block = m_pMemory->GetTrendData();
    if (!block) return;
    if (m_bRebuildGdi) {
        m_bRebuildGdi = FALSE;
        RebuildGdi(block);
        // A rebuild ends a running zoom drag; left set, the flag would make RenderAndBlit keep the
        // new picture off the window.
        m_bZoomDrag = FALSE;
        m_bInPlot = FALSE;
        if (ref) m_bMonochrome = ref->IsPrinting() && IsMonochromeDevice(*ref);
    }
    MakeSurface(m_cxClient, m_cyClient, ref);
    MakeChannelPens(block);
    CalcLayout(nullptr, block);
    UpdateScrollBars();
    // AppendSamples starts its segment UndrawnCount samples back, so a count left over from before
    // a full redraw would add an old segment at the right edge.
    block->UndrawnCount = 0;
    m_bAbsTime = block->AbsTime;
    // Set again since it was cleared above: this layout is not drawn. The invalidation leads
    // through OnEraseBkgnd to another Redraw, which does the rebuild.
    if (m_bRebuildGdi) {
        Invalidate(TRUE);
        return;
    }
    m_nRulerX = std::max(m_rcAnalog.right, m_rcDigital.right) - 2;
    m_nRulerDrawnX = -1;
    RenderAndBlit();
    if (m_pTextView && m_pTextView->GetSafeHwnd()) m_pTextView->Invalidate(TRUE);
}

void CTrendGrafView::RenderAndBlit() {
    UpdateScrollBars();
    if (!m_pMemory) return;
    TrendBlock* block = m_pMemory->GetTrendData();
    if (!block) return;
    RenderSurface(block);
    // The rubber band exists on the window as inverted pixels. Copying over it would make the next
    // inversion draw the band instead of removing it.
    if (m_bZoomDrag) return;
    CClientDC dc(this);
    if (!m_bitmapDC.Begin(&dc)) return;
    dc.BitBlt(0, 0, m_bitmapDC.GetWidth(), m_bitmapDC.GetHeight(), &m_bitmapDC, 0, 0, SRCCOPY);
    m_bitmapDC.End();
    DrawCursorLine(&dc);
}

void CTrendGrafView::CalcLayout(CDC* dc, TrendBlock* block) {
    if (dc) {
        CalcLayoutOn(*dc, dc, block);
        return;
    }
    CClientDC client(this);
    CalcLayoutOn(client, nullptr, block);
}

void CTrendGrafView::ShowScrollBarState(int bar, bool enabled, int32_t range, int32_t position) {
    // Scroll bars repaint their frame on every call: only what changed is set.
    BarEnabled& shown = bar == SB_HORZ ? m_barEnabledX : m_barEnabledY;
    if (!enabled) {
        if (shown != BarEnabled::no) EnableScrollBar(bar, ESB_DISABLE_BOTH);
        shown = BarEnabled::no;
        return;
    }
    if (shown != BarEnabled::yes) EnableScrollBar(bar, ESB_ENABLE_BOTH);
    shown = BarEnabled::yes;
    SCROLLINFO now = {};
    now.cbSize = sizeof now;
    GetScrollInfo(bar, &now, SIF_RANGE | SIF_POS);
    if (now.nMin != 0 || now.nMax != range) SetScrollRange(bar, 0, range, TRUE);
    // A new range can shift the thumb, so the position is set again even if it matched before.
    if (now.nPos != position || now.nMax != range) SetScrollPos(bar, position, TRUE);
}

void CTrendGrafView::UpdateScrollBars() {
    if (m_bRebuildGdi) return;
    if (m_nVisibleX == 0 || m_nVisibleY == 0 || m_nTotalX == 0) {
        ShowScrollBarState(SB_VERT, false, 0, 0);
        return;
    }
    // The computed ranges are stored in m_nRangeX and m_nRangeY for the scroll handlers.
    const struct {
        int bar;
        ScrollAxis axis;
        int32_t client;
        int32_t* range;
    } bars[] = {{SB_HORZ, {m_nTotalX, m_nVisibleX, m_nScrollX, 0}, m_cxClient, &m_nRangeX},
                {SB_VERT, {m_nTotalY, m_nVisibleY, m_nScrollY, 0}, m_cyClient, &m_nRangeY}};
    for (const auto& b : bars) {
        const ScrollBarState state = ScrollBarFor(b.axis, b.client);
        *b.range = state.range;
        ShowScrollBarState(b.bar, state.enabled, state.range, state.position);
    }
}

void CTrendGrafView::OnNoZoom() {
    m_nVisibleX = m_nTotalX;
    m_nVisibleY = m_nTotalY;
    m_nScrollX = 0;
    m_nScrollY = 0;
    UpdateScrollBars();
    Redraw(nullptr);
}

void CTrendGrafView::RebuildWhole() {
    m_bRebuildGdi = TRUE;
    Redraw(nullptr);
    // Runs second, so the visible extents are taken from the totals as the rebuild left them.
    OnNoZoom();
}

// The picture is the whole background: no erase after it, so nothing flickers.
BOOL CTrendGrafView::OnEraseBkgnd(CDC* /*dc*/) {
    Redraw(nullptr);
    return TRUE;
}

CString CTrendGrafView::PrintTitle() const {
    CString title;
    if (CFrameWnd* frame = GetParentFrame()) frame->GetWindowText(title);
    return title;
}
