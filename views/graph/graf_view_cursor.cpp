// The ruler cursor: a dotted line that follows the mouse over the plots, the
// time and sample under it, and the mouse cursor's shape.
#include "views/graph/trend_graf_view.h"

#include <initializer_list>

#include "classlib/gdi/select_scope.h"
#include "classlib/gdi/window_dc.h"
#include "store/trend_memory.h"
#include "views/graph/graph_cursor.h"
#include "views/table/trend_text_view.h"

namespace {
// The plot whose columns the time axis runs along: the analog plot, or the
// lanes when no analog channel is shown.
const RECT& TimePlot(const RECT& analog, const RECT& digital) {
    return IsRectEmpty(&analog) ? digital : analog;
}
}  // namespace

void CTrendGrafView::OnMouseMove(UINT flags, CPoint point) {
    if (m_bZoomDrag) {
        DrawZoomRect();
        m_ptZoomEnd = point;
        DrawZoomRect();
        CScrollView::OnMouseMove(flags, point);
        return;
    }
    if (!m_pMemory) return;
    if (m_bRuler && ::GetFocus() == m_hWnd && !m_bTooSmall && GetAsyncKeyState(VK_CONTROL) >= 0) {
        m_nRulerX = RulerColumnFor(point, m_rcAnalog, m_rcDigital, m_bInPlot != 0, m_nRulerX);
        {
            CClientDC dc(this);
            DrawCursorLine(&dc);
        }
        UpdateCursorSample();
        m_bInPlot = PtInRect(&m_rcAnalog, point) || PtInRect(&m_rcDigital, point);
    }
    CScrollView::OnMouseMove(flags, point);
}

BOOL CTrendGrafView::OnSetCursor(CWnd*, UINT hitTest, UINT) {
    ::SetCursor(::LoadCursor(nullptr, hitTest == HTCLIENT ? IDC_CROSS : IDC_ARROW));
    return TRUE;
}

// Drawn on the window only: the surface keeps the picture under the line,
// from which the old line's column is restored.
void CTrendGrafView::DrawCursorLine(CDC* dc) {
    if (!m_bRuler) return;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    {
        CSelectScope bitmap(memory, m_bitmapDC.GetBitmap());
        CSelectScope pen(*dc, &m_penDot);
        for (const RECT* r : {&m_rcAnalog, &m_rcDigital}) {
            if (!(r->left < m_nRulerX && m_nRulerX < r->right)) continue;
            if (m_nRulerDrawnX >= 0)
                dc->BitBlt(m_nRulerDrawnX, r->top, 1, r->bottom - r->top, &memory, m_nRulerDrawnX, r->top, SRCCOPY);
            dc->MoveTo(m_nRulerX, r->top);
            dc->LineTo(m_nRulerX, r->bottom - 1);
        }
    }
    memory.DeleteDC();
    m_nRulerDrawnX = m_nRulerX;
}

void CTrendGrafView::UpdateCursorSample() {
    if (!m_pMemory) return;
    TrendBlock* block = m_pMemory->GetTrendData();
    if (!block) return;
    const RECT& plot = TimePlot(m_rcAnalog, m_rcDigital);
    const CursorView view{m_nTotalX, m_nVisibleX, m_nScrollX, m_bRuler != 0, m_nRulerX, plot.left, m_nPlotWidth};
    const CursorPlace place = CursorAt(*block, m_pMemory->m_pTimeData, view);
    m_fCursorTime = place.time;
    m_nCursorSample = place.sample;
    if (m_pTextView) m_pTextView->SendMessage(WM_TREND_DATACHANGED, 0, 0);
}

void CTrendGrafView::OnToggleCursor() {
    m_bRuler = !m_bRuler;
    Redraw(nullptr);
}

void CTrendGrafView::OnUpdateToggleCursor(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_bRuler ? 1 : 0);
}
