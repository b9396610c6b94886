// Zooming the graph with a rectangle dragged by the left mouse button.
#include "views/graph/trend_graf_view.h"

#include <algorithm>

#include "classlib/gdi/window_dc.h"
#include "views/graph/graph_zoom.h"

void CTrendGrafView::OnLButtonDown(UINT flags, CPoint point) {
    m_bZoomDrag = TRUE;
    m_ptZoomStart = m_ptZoomEnd = point;
    SetCapture();
    CScrollView::OnLButtonDown(flags, point);
}

void CTrendGrafView::OnLButtonUp(UINT flags, CPoint point) {
    if (m_bZoomDrag) {
        m_ptZoomEnd = point;
        DrawZoomRect();  // takes the rubber band off the screen
        m_bZoomDrag = FALSE;
        ::ReleaseCapture();
        ZoomToRect(m_ptZoomStart.x, m_ptZoomStart.y, m_ptZoomEnd.x, m_ptZoomEnd.y);
        Redraw(nullptr);
    } else if (::GetCapture() == m_hWnd) {
        // A rebuild ended the drag while the button was down: the mouse is
        // still the view's and goes back, with nothing zoomed.
        ::ReleaseCapture();
    }
    CScrollView::OnLButtonUp(flags, point);
}

// Another window took the mouse during a drag (a message box, a switch to
// another program): the drag ends without a zoom, so the repaints that waited
// for it reach the window again.
void CTrendGrafView::OnCaptureChanged(CWnd* wnd) {
    if (m_bZoomDrag && (!wnd || wnd->m_hWnd != m_hWnd)) {
        DrawZoomRect();
        m_bZoomDrag = FALSE;
        Redraw(nullptr);
    }
    CScrollView::OnCaptureChanged(wnd);
}

// Inverting twice restores the picture, so the same call draws the band and takes it away.
void CTrendGrafView::DrawZoomRect() {
    RECT client;
    GetClientRect(&client);
    m_ptZoomEnd.x = std::max(std::min(m_ptZoomEnd.x, client.right), client.left);
    m_ptZoomEnd.y = std::max(std::min(m_ptZoomEnd.y, client.bottom), client.top);
    CClientDC dc(this);
    dc.PatBlt(m_ptZoomStart.x, m_ptZoomStart.y, m_ptZoomEnd.x - m_ptZoomStart.x, m_ptZoomEnd.y - m_ptZoomStart.y,
              DSTINVERT);
}

void CTrendGrafView::ZoomToRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    GraphExtents e{m_nTotalX, m_nVisibleX, m_nScrollX, m_nTotalY, m_nVisibleY, m_nScrollY};
    ZoomExtentsToRect(e, m_rcAnalog, m_rcDigital, m_nPlotWidth, m_nPlotHeight, x1, y1, x2, y2);
    m_nTotalX = e.totalX;
    m_nVisibleX = e.visibleX;
    m_nScrollX = e.scrollX;
    m_nTotalY = e.totalY;
    m_nVisibleY = e.visibleY;
    m_nScrollY = e.scrollY;
}

BOOL CTrendGrafView::IsZoomed() const {
    return m_nVisibleX != m_nTotalX || m_nVisibleY != m_nTotalY;
}

void CTrendGrafView::OnUpdateNoZoom(CCmdUI* cmdUI) {
    cmdUI->Enable(IsZoomed());
}
