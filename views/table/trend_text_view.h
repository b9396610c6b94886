// CTrendTextView: the value table of the trend window, the left-hand pane of
// its splitter, made by run-time class: the channel values at the graph's
// ruler cursor, from the store m_pMemory.
#pragma once
#include <stdint.h>

#include "classlib/wnd/scroll_view.h"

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

    CTrendGrafView* m_pGrafView = nullptr;  // its cursor time and sample are shown
    CTrendMemory* m_pMemory = nullptr;      // the store shown, changed together with the graph's

    // Cells of the first row of each kind; later rows lie below at the same height.
    RECT m_rcAnalogLabel = {};
    RECT m_rcAnalogValue = {};
    RECT m_rcTimeLabel = {};
    RECT m_rcTimeValue = {};
    RECT m_rcDigitalLabel = {};
    RECT m_rcLamp = {};
    int32_t m_nLineHeight = 0;
    BOOL m_bTooNarrow = FALSE;   // less than 10 pixels wide
    BOOL m_bMonochrome = FALSE;  // a block is printed on a device with fewer than 4 colour bits
    BOOL m_bFirstDraw = TRUE;    // the next paint makes the GDI objects and draws no values

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs);
};
