// The graph's scroll-bar messages and its size handler.
#include "views/graph/trend_graf_view.h"

#include "views/graph/graph_scroll.h"

// Turns scroll-bar messages and size changes into new view offsets or dimensions, then repaints
// through Redraw. Both scroll handlers pass the message's position through ThumbPosition first,
// then let ScrollOffsetAfter work with the range that UpdateScrollBars stored.
void CTrendGrafView::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    pos = static_cast<UINT>(ThumbPosition(SB_HORZ, pos));
    m_nScrollX = ScrollOffsetAfter(ScrollAxis{m_nTotalX, m_nVisibleX, m_nScrollX, m_nRangeX}, m_cxClient, code, pos);
    Redraw(nullptr);
}

void CTrendGrafView::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    pos = static_cast<UINT>(ThumbPosition(SB_VERT, pos));
    m_nScrollY = ScrollOffsetAfter(ScrollAxis{m_nTotalY, m_nVisibleY, m_nScrollY, m_nRangeY}, m_cyClient, code, pos);
    Redraw(nullptr);
}

void CTrendGrafView::OnSize(UINT type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    m_cxClient = cx;
    m_cyClient = cy;
    Redraw(nullptr);
}
