/*
 * Divides a window into rows and columns of child panes separated by bars that the mouse can drag.
 * Every row and column has an ideal size, which callers and dragging change, and a current size,
 * which the layout derives from it and the space available. RecalcLayout is where ideal sizes take
 * effect: it computes the current sizes and moves the panes. Painting, hit testing and dragging
 * all find the bars from those current sizes, so they agree with the last layout.
 */
#include "classlib/wnd/splitter_wnd.h"

#include <algorithm>

#include "classlib/gdi/window_dc.h"
#include "classlib/wnd/wnd_class.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

void LayoutSplitterPanes(std::vector<CSplitterPaneSize>& panes, int space, int barWidth) {
    int left = std::max(space, 0);
    for (size_t i = 0; i < panes.size(); ++i) {
        const bool last = i + 1 == panes.size();
        const int size = last ? left : std::clamp(panes[i].nIdealSize, 0, std::max(left - barWidth, 0));
        panes[i].nCurSize = size;
        left = std::max(left - size - (last ? 0 : barWidth), 0);
    }
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
    // A splitter that already has a window is refused, so its rows and columns are not reset under
    // living panes.
    if (!parent || m_hWnd || rows < 1 || cols < 1 || rows > 16 || cols > 16) return FALSE;
    // Filled before CreateEx, because messages sent during creation can already lead to
    // RecalcLayout, which indexes both lists.
    m_rows.assign(static_cast<size_t>(rows), CSplitterPaneSize());
    m_cols.assign(static_cast<size_t>(cols), CSplitterPaneSize());
    CRect client;
    parent->GetClientRect(&client);
    const char* cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr);
    return CreateEx(0, cls, nullptr, style | WS_CHILD | WS_CLIPCHILDREN, client, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initialSize,
                              CCreateContext* context) {
    if (!m_hWnd || row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount() || !viewClass) return FALSE;
    const int id = IdFromRowCol(row, col);
    // A cell holds one pane; the child's control id, computed from row and column, shows whether
    // it is taken.
    if (::GetDlgItem(m_hWnd, id)) return FALSE;
    // The size applies to the whole column and row, so the pane created last in a column decides
    // its ideal width.
    m_cols[static_cast<size_t>(col)].nIdealSize = initialSize.cx;
    m_rows[static_cast<size_t>(row)].nIdealSize = initialSize.cy;
    CObject* object = viewClass->CreateObject();
    if (!object) return FALSE;
    // The class is only known at run time, so the object is checked before the static_cast to
    // CWnd.
    if (!object->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete object;
        return FALSE;
    }
    auto* view = static_cast<CWnd*>(object);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, initialSize.cx, initialSize.cy), this,
                      static_cast<UINT>(id), context)) {
        delete view;  // a failed creation leaves the object to its creator
        return FALSE;
    }
    const HWND pane = view->m_hWnd;
    // Layout comes before the initial update, so the view has its real size when it handles
    // WM_INITIALUPDATE.
    RecalcLayout();
    ::SendMessageA(pane, WM_INITIALUPDATE, 0, 0);
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
    // Null for a cell without a pane, as well as before the splitter window exists.
    return m_hWnd ? FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col))) : nullptr;
}

// Only records the sizes; they show at the next RecalcLayout. An index out of range makes at()
// throw.
void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum) {
    CSplitterPaneSize& c = m_cols.at(static_cast<size_t>(col));
    c.nIdealSize = ideal;
    c.nMinSize = minimum;
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const {
    const CSplitterPaneSize& c = m_cols.at(static_cast<size_t>(col));
    // This is the size from the last layout, which can be smaller than the ideal when space is
    // short.
    current = c.nCurSize;
    minimum = c.nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum) {
    CSplitterPaneSize& r = m_rows.at(static_cast<size_t>(row));
    r.nIdealSize = ideal;
    r.nMinSize = minimum;
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const {
    const CSplitterPaneSize& r = m_rows.at(static_cast<size_t>(row));
    current = r.nCurSize;
    minimum = r.nMinSize;
}

// Adds up the panes and bars before index: with sizes 100 and 150, index 2 starts at 250 plus two
// bar widths.
int CSplitterWnd::Offset(const std::vector<CSplitterPaneSize>& panes, int index) const {
    int at = 0;
    for (int i = 0; i < index; ++i) at += panes[static_cast<size_t>(i)].nCurSize + kBarWidth;
    return at;
}

void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    LayoutSplitterPanes(m_cols, client.Width(), kBarWidth);
    LayoutSplitterPanes(m_rows, client.Height(), kBarWidth);
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount(); ++col) {
            const HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
            // Cells may still be empty while the panes are being created one after another.
            if (!pane) continue;
            ::MoveWindow(pane, Offset(m_cols, col), Offset(m_rows, row), m_cols[static_cast<size_t>(col)].nCurSize,
                         m_rows[static_cast<size_t>(row)].nCurSize, TRUE);
        }
    }
    Invalidate(TRUE);
}

int CSplitterWnd::ColumnBarAt(CPoint point) const {
    // The last column has no bar after it, so a single column gives no hit at all. A bar covers
    // its left edge but not the pixel where the next pane begins.
    for (int col = 0; col + 1 < GetColumnCount(); ++col) {
        const int left = Offset(m_cols, col) + m_cols[static_cast<size_t>(col)].nCurSize;
        if (point.x >= left && point.x < left + kBarWidth) return col;
    }
    return -1;
}

int CSplitterWnd::RowBarAt(CPoint point) const {
    for (int row = 0; row + 1 < GetRowCount(); ++row) {
        const int top = Offset(m_rows, row) + m_rows[static_cast<size_t>(row)].nCurSize;
        if (point.y >= top && point.y < top + kBarWidth) return row;
    }
    return -1;
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CSplitterWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    // Column bars are drawn first, so a row bar lies on top where the two cross.
    for (int col = 0; col + 1 < GetColumnCount(); ++col) {
        const int left = Offset(m_cols, col) + m_cols[static_cast<size_t>(col)].nCurSize;
        CRect bar(left, 0, left + kBarWidth, client.bottom);
        ::DrawEdge(dc, &bar, EDGE_RAISED, BF_LEFT | BF_RIGHT);
    }
    for (int row = 0; row + 1 < GetRowCount(); ++row) {
        const int top = Offset(m_rows, row) + m_rows[static_cast<size_t>(row)].nCurSize;
        CRect bar(0, top, client.right, top + kBarWidth);
        ::DrawEdge(dc, &bar, EDGE_RAISED, BF_TOP | BF_BOTTOM);
    }
}

void CSplitterWnd::OnLButtonDown(UINT flags, CPoint point) {
    m_nTrackCol = ColumnBarAt(point);
    // Where bars cross, the column wins and the row is not tested, so at most one of the two track
    // indices is set.
    m_nTrackRow = m_nTrackCol < 0 ? RowBarAt(point) : -1;
    if (m_nTrackCol >= 0) {
        // Remembers where within the bar it was grabbed, so that the bar does not jump to the
        // pointer at the first move.
        m_nTrackOffset = point.x - (Offset(m_cols, m_nTrackCol) + m_cols[static_cast<size_t>(m_nTrackCol)].nCurSize);
    } else if (m_nTrackRow >= 0) {
        m_nTrackOffset = point.y - (Offset(m_rows, m_nTrackRow) + m_rows[static_cast<size_t>(m_nTrackRow)].nCurSize);
    } else {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    // With the capture, moves and the button's release still arrive when the pointer leaves the
    // window or passes over a pane.
    SetCapture();
}

void CSplitterWnd::TrackTo(CPoint point) {
    if (m_nTrackCol >= 0) {
        CSplitterPaneSize& c = m_cols[static_cast<size_t>(m_nTrackCol)];
        // The new size is the pointer less the grab offset and the pane's start: at x 258, grabbed
        // 2 pixels in, a pane starting at 106 gets 150. The minimum is enforced here; the upper
        // limit comes from the layout, which RecalcLayout runs at once so that the bar follows the
        // mouse.
        c.nIdealSize = std::max(static_cast<int>(point.x) - m_nTrackOffset - Offset(m_cols, m_nTrackCol), c.nMinSize);
    } else if (m_nTrackRow >= 0) {
        CSplitterPaneSize& r = m_rows[static_cast<size_t>(m_nTrackRow)];
        r.nIdealSize = std::max(static_cast<int>(point.y) - m_nTrackOffset - Offset(m_rows, m_nTrackRow), r.nMinSize);
    } else {
        return;
    }
    RecalcLayout();
}

void CSplitterWnd::OnMouseMove(UINT flags, CPoint point) {
    if (m_nTrackCol >= 0 || m_nTrackRow >= 0)
        TrackTo(point);
    else
        CWnd::OnMouseMove(flags, point);
}

void CSplitterWnd::OnLButtonUp(UINT flags, CPoint point) {
    if (m_nTrackCol < 0 && m_nTrackRow < 0) {
        CWnd::OnLButtonUp(flags, point);
        return;
    }
    TrackTo(point);
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED to
    // this window while it runs.
    m_nTrackCol = m_nTrackRow = -1;
    if (::GetCapture() == m_hWnd) ReleaseCapture();
}

void CSplitterWnd::OnCaptureChanged(CWnd* wnd) {
    // Losing the capture to another window ends the drag; the size reached so far stays.
    m_nTrackCol = m_nTrackRow = -1;
    CWnd::OnCaptureChanged(wnd);
}

BOOL CSplitterWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    // The message also comes up from child panes, with wnd naming the pane; those go to the base
    // class.
    if (wnd == this && hitTest == HTCLIENT) {
        POINT at;
        GetCursorPos(&at);
        ScreenToClient(&at);
        const bool col = ColumnBarAt(at) >= 0 || m_nTrackCol >= 0;
        const bool row = RowBarAt(at) >= 0 || m_nTrackRow >= 0;
        if (col || row) {
            ::SetCursor(LoadCursor(nullptr, col ? IDC_SIZEWE : IDC_SIZENS));
            // TRUE stops further handling, which could replace the cursor just set.
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}
