// Messages a trend block sends to the window recorded as its viewer: a new
// sample, a reset; and the refresh that a host may send.
#include "classlib/gdi/window_dc.h"
#include "store/trend_memory.h"
#include "views/graph/trend_graf_view.h"
#include "views/table/trend_text_view.h"

TrendBlock* CTrendGrafView::LiveBlockShown() const {
    if (!m_pMemory || m_pMemory->m_bFrozen || m_bRebuildGdi) return nullptr;
    return m_pMemory->GetTrendData();
}

LRESULT CTrendGrafView::OnTrendReset(WPARAM, LPARAM) {
    UpdateCursorSample();
    Redraw(nullptr);
    return 0;
}

// The next undrawn sample goes into the surface, which is copied to the window.
LRESULT CTrendGrafView::OnDataChanged(WPARAM, LPARAM) {
    TrendBlock* block = LiveBlockShown();
    if (!block) return 0;
    if (m_bitmapDC.Begin(nullptr)) {
        AppendSamples(&m_bitmapDC, block);
        m_bitmapDC.End();
    }
    if (m_bTooSmall || m_bZoomDrag) return 0;
    CClientDC dc(this);
    if (m_bitmapDC.Begin(&dc)) {
        dc.BitBlt(0, 0, m_bitmapDC.GetWidth(), m_bitmapDC.GetHeight(), &m_bitmapDC, 0, 0, SRCCOPY);
        m_bitmapDC.End();
    }
    DrawCursorLine(&dc);
    UpdateCursorSample();
    return 0;
}

LRESULT CTrendGrafView::OnTrendRefresh(WPARAM, LPARAM) {
    if (!LiveBlockShown()) return 0;
    RenderAndBlit();
    UpdateCursorSample();
    if (m_pTextView && m_pTextView->m_hWnd) m_pTextView->InvalidateRect(nullptr, FALSE);
    return 0;
}
