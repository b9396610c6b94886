// CTrendGrafView: the graph of the trend window, the right-hand pane of its
// splitter, made by run-time class. It shows the store m_pMemory and tells
// the value table beside it (m_pTextView) what the cursor shows.
#pragma once
#include <stdint.h>

#include "classlib/wnd/scroll_view.h"

class CTrendMemory;
class CTrendTextView;

class CTrendGrafView : public CScrollView {
    DECLARE_DYNCREATE(CTrendGrafView)
public:
    CTrendGrafView() = default;
    // Leaves the table without a graph.
    ~CTrendGrafView() override;

    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    CTrendTextView* m_pTextView = nullptr;  // the value table beside the graph
    CTrendMemory* m_pMemory = nullptr;      // the store shown: the live store or a pause snapshot
    CTrendMemory* m_pLiveMemory = nullptr;  // the live store, set aside while a snapshot is shown
    int32_t m_nCursorSample = 0;            // ring index of the sample at the cursor
    float m_fCursorTime = 0;                // time at the cursor, seconds
    BOOL m_bRebuildGdi = TRUE;              // GDI objects and extents are built again at the next repaint
    BOOL m_bRuler = FALSE;                  // ruler cursor shown

    // Extents: samples, and 8000 units of height.
    int32_t m_nVisibleX = 0;
    int32_t m_nVisibleY = 0;
    int32_t m_nTotalX = 0;
    int32_t m_nTotalY = 0;

    // Layout, on the screen in pixels of the off-screen surface.
    RECT m_rcAnalog = {};
    RECT m_rcDigital = {};
    RECT m_rcTime = {};
    RECT m_rcScaleNameLeft = {};
    RECT m_rcScaleNameRight = {};
    int32_t m_nLaneHeight = 0;
    int32_t m_nLaneInset = 0;
    int32_t m_nPrintOffsetX = 0;

    // Scroll offsets: samples back from the newest; height units above the bottom.
    int32_t m_nScrollX = 0;
    int32_t m_nScrollY = 0;
    int32_t m_nPlotWidth = 0;
    int32_t m_nPlotHeight = 0;
    int32_t m_nRangeX = 0;  // scroll-bar ranges
    int32_t m_nRangeY = 0;
    int32_t m_cxClient = 0;
    int32_t m_cyClient = 0;
    BOOL m_bTooSmall = FALSE;
    uint32_t m_nStepRemainder = 0;
    int32_t m_nLastGridX = 0;
    int32_t m_nTimeStep = 0;
    SIZE m_sizeTimeLabel = {};
    int32_t m_anValueGridY[100] = {};  // 0-terminated
    int32_t m_anLaneGridY[22] = {};    // 0-terminated
    int32_t m_xFrom = 0;
    int32_t m_xTo = 0;
    uint32_t m_nStripWidth = 0;
    int32_t m_nVisibleCount = 0;
    BOOL m_bScaleLeft = FALSE;
    BOOL m_bScaleRight = FALSE;
    BOOL m_bAbsTime = FALSE;

    // Zoom rectangle being dragged; ruler column.
    BOOL m_bZoomDrag = FALSE;
    POINT m_ptZoomStart = {};
    POINT m_ptZoomEnd = {};
    int32_t m_nRulerX = 0;
    int32_t m_nRulerDrawnX = 0;
    BOOL m_bInPlot = FALSE;

    BOOL m_bMonochrome = FALSE;  // printing on a device with fewer than 4 colour bits
    int32_t m_nTextBlockWidth = 0;

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs);

private:
    // The nominal size only makes the scroll bars appear; the view keeps its own ranges.
    void SetUpScrolling();
};
