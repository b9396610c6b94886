// CSplitterWnd: a static splitter, a grid of panes made once with
// CreateStatic and CreateView, separated by bars that the user drags with the
// mouse. Pane (row, col) is the child with id AFX_IDW_PANE_FIRST + 16 row + col.
#pragma once
#include <vector>

#include "classlib/wnd/create_context.h"
#include "classlib/wnd/wnd.h"

// One row or column: its wanted size, the size a drag can go down to, and
// the size the last layout gave it.
struct CSplitterPaneSize {
    int nIdealSize = 0;
    int nMinSize = 0;
    int nCurSize = 0;
};

// Lays out one axis of space pixels: every pane but the last gets its ideal
// size as far as there is room, the last one the rest, a bar between each two.
void LayoutSplitterPanes(std::vector<CSplitterPaneSize>& panes, int space, int barWidth);

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd() = default;

    static constexpr int kBarWidth = 7;  // pixels between two panes

    virtual BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                              UINT id = AFX_IDW_PANE_FIRST);
    // Makes the pane's view from its run-time class with the initial size as
    // the row's and column's ideal sizes, then sends it WM_INITIALUPDATE.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initialSize,
                            CCreateContext* context);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    int IdFromRowCol(int row, int col) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + 16 * row + col; }
    CWnd* GetPane(int row, int col) const;

    void SetColumnInfo(int col, int ideal, int minimum);
    void GetColumnInfo(int col, int& current, int& minimum) const;
    void SetRowInfo(int row, int ideal, int minimum);
    void GetRowInfo(int row, int& current, int& minimum) const;
    // Places the panes in the client area from the sizes.
    virtual void RecalcLayout();

protected:
    DECLARE_MESSAGE_MAP()

    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnCaptureChanged(CWnd* wnd);

    std::vector<CSplitterPaneSize> m_rows;
    std::vector<CSplitterPaneSize> m_cols;

private:
    // The bar under a client point: after which column (or row), or -1.
    int ColumnBarAt(CPoint point) const;
    int RowBarAt(CPoint point) const;
    int Offset(const std::vector<CSplitterPaneSize>& panes, int index) const;
    void TrackTo(CPoint point);

    int m_nTrackCol = -1;  // the bar being dragged: after this column
    int m_nTrackRow = -1;  // or after this row
    int m_nTrackOffset = 0;  // where in the bar the drag took hold
};
