// CTrendGrafView: the graph of the trend window, the right-hand pane of its
// splitter, made by run-time class. It draws the store m_pMemory through its
// CTrendGraph part and tells the value table beside it (m_pTextView) what the
// cursor shows.
#pragma once
#include <stdint.h>

#include "classlib/wnd/scroll_view.h"
#include "views/graph/trend_graph.h"
#include "classlib/wnd/cmd_target.h"

class CTrendMemory;
class CTrendTextView;

class CTrendGrafView : public CScrollView, public CTrendGraph {
    DECLARE_DYNCREATE(CTrendGrafView)
public:
    CTrendGrafView() = default;
    // Leaves the table without a graph; deletes a pause snapshot shown.
    ~CTrendGrafView() override;

    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    CTrendTextView* m_pTextView = nullptr;  // the value table beside the graph
    CTrendMemory* m_pLiveMemory = nullptr;  // the live store, set aside while a snapshot is shown
    int32_t m_nCursorSample = 0;            // ring index of the sample at the cursor
    float m_fCursorTime = 0;                // time at the cursor, seconds
    BOOL m_bRebuildGdi = TRUE;              // GDI objects and extents are built again at the next repaint
    BOOL m_bRuler = FALSE;                  // ruler cursor shown
    int32_t m_nRangeX = 0;                  // scroll-bar ranges
    int32_t m_nRangeY = 0;

    // The one repaint: rebuilds what is flagged, lays out, renders the surface
    // and copies it to the window. ref is the DC the surface is made for (null: the screen).
    void Redraw(CDC* ref);
    // Renders the surface and copies it to the window.
    void RenderAndBlit();
    // Lays out the screen (dc null, measured on a client DC) or a printed page.
    void CalcLayout(CDC* dc, TrendBlock* block);
    void UpdateScrollBars();
    // Shows the whole trend: no zoom, no scroll.
    void OnNoZoom();
    // Builds fonts, pens and extents again for a new block and shows all of it.
    void RebuildWhole();

    // Zooms to the rectangle with the corners (x1, y1) and (x2, y2) in client coordinates.
    void ZoomToRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Inverts the rubber band on the window; the same call again takes it away.
    void DrawZoomRect();
    // Some part of either axis is hidden.
    BOOL IsZoomed() const;
    // The ruler line on a window DC; the column it stood on before gets the
    // surface's pixels back.
    void DrawCursorLine(CDC* dc);
    // The time and ring slot at the ruler (the plot's right edge with the
    // ruler off), then the table shows them.
    void UpdateCursorSample();
    void OnToggleCursor();

    // Zoom rectangle being dragged; ruler column.
    BOOL m_bZoomDrag = FALSE;
    POINT m_ptZoomStart = {};
    POINT m_ptZoomEnd = {};
    int32_t m_nRulerX = 0;
    int32_t m_nRulerDrawnX = 0;
    BOOL m_bInPlot = FALSE;

    // Commands of the view; the host interface calls the first two directly.
    // Pause shows a frozen copy of the live store (owned by the view while
    // shown) and back; copy puts the picture, the table at its left, on the
    // clipboard; printing goes to a "Table" view of a child frame that has one.
    void OnTogglePause();
    void OnEditCopy();
    void OnUpdateTogglePause(CCmdUI* cmdUI);
    void OnFilePrint();
    void OnFilePrintPreview();
    BOOL OnPreparePrinting(CPrintInfo* info) override;

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* wnd);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnSize(UINT type, int cx, int cy);
    void OnUpdateNoZoom(CCmdUI* cmdUI);
    void OnUpdateToggleCursor(CCmdUI* cmdUI);
    CString PrintTitle() const override;

private:
    // The nominal size only makes the scroll bars appear; the view keeps its own ranges.
    void SetUpScrolling();
    void ShowScrollBarState(int bar, bool enabled, int32_t range, int32_t position);

    // Whether each scroll bar was last enabled.
    enum class BarEnabled { unknown, no, yes };
    BarEnabled m_barEnabledX = BarEnabled::unknown;
    BarEnabled m_barEnabledY = BarEnabled::unknown;
    // The page: the table's block at the left, the graph beside it, in the
    // 9-point print font; the screen is laid out again afterwards.
    void PrintPage(CDC& dc, TrendBlock* block);
    // The block of the store shown, while that store records and the drawing
    // objects stand; else null.
    TrendBlock* LiveBlockShown() const;
    LRESULT OnTrendReset(WPARAM, LPARAM);
    LRESULT OnDataChanged(WPARAM, LPARAM);
    LRESULT OnTrendRefresh(WPARAM, LPARAM);
    // This view and the table show store.
    void ShowStore(CTrendMemory* store);


};
