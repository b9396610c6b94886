// CTrendTextView: the value table of the trend window, the left-hand pane of
// its splitter, made by run-time class: the channel values at the graph's
// ruler cursor, from the store m_pMemory. It paints from an off-screen surface
// at its client size, lends that surface to the graph's clipboard picture and
// prints its block for the graph's printout.
#pragma once
#include <stdint.h>

#include "classlib/wnd/scroll_view.h"
#include "views/bitmap_dc.h"
#include "views/table/value_table.h"

class CTrendGrafView;
class CTrendMemory;

class CTrendTextView : public CScrollView {
    DECLARE_DYNCREATE(CTrendTextView)
public:
    CTrendTextView() = default;
    // Leaves the graph without a table.
    ~CTrendTextView() override;

    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // Activation passes on to the graph: the frame's active view is the graph.
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;

    // Makes the surface again at the client size and lays the table out.
    void RebuildBitmap();
    const TableLayout& Layout() const { return m_table.Layout(); }

    CTrendGrafView* m_pGrafView = nullptr;  // its cursor time and sample are shown
    CTrendMemory* m_pMemory = nullptr;      // the store shown, changed together with the graph's
    CBitmapDC m_bitmapDC;
    BOOL m_bTooNarrow = FALSE;  // less than 10 pixels wide
    BOOL m_bFirstDraw = TRUE;   // the next paint draws no values

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    LRESULT OnGetBitmap(WPARAM, LPARAM);
    LRESULT OnPrintText(WPARAM, LPARAM printerDC);
    LRESULT OnDataChanged(WPARAM, LPARAM);

private:
    TrendBlock* Block() const;
    TableCursor Cursor() const;
    // Lays the table out on the screen, from the block's margins less the
    // horizontal scroll position, and fits the scroll width to it.
    void CalcScreenLayout(CDC& dc, const TrendBlock& block);
    // The content width the layout asks for, set as the total width only
    // while no drawing is under way (a new size rebuilds the surface).
    void FitScrollWidth();

    CValueTable m_table;
    int m_nWantedWidth = 0;
    BOOL m_bPrinting = FALSE;  // a print block is being drawn
};
