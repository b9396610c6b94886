// CScrollView: a view larger than its window. Its scroll bars cover the total
// size with a page equal to the client size; on the screen the DC's origin
// follows the scroll position, on a printer it stays at the top left.
#pragma once
#include "classlib/wnd/view.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    // Page and line steps: a tenth of the total size and a tenth of the page
    // unless given (a zero size or zero part takes the default).
    static const SIZE sizeDefault;
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);

    int GetMapMode() const { return m_nMapMode; }
    CSize GetTotalSize() const { return m_totalLog; }
    // The scroll position in device units (the bars' positions).
    CPoint GetDeviceScrollPosition() const;
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT position);

    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    // code: LOBYTE the horizontal and HIBYTE the vertical scroll code, 0xFF
    // for an axis that does not scroll. TRUE when the position changed.
    virtual BOOL OnScroll(UINT code, UINT pos, BOOL doScroll = TRUE);
    // Moves by the device size, limited to the bars' ranges; an axis without
    // a scroll bar does not move.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL doScroll = TRUE);

protected:
    CScrollView() = default;
    DECLARE_MESSAGE_MAP()

    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);

    // Sets both bars from the total size and the client size.
    void UpdateBars();
    // The thumb position of a scroll message on one of the window's bars: the
    // message's 16-bit position, or the bar's track position when its range is longer.
    int ThumbPosition(int bar, UINT pos) const;

    int m_nMapMode = MM_TEXT;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;

private:
    BOOL m_bInsideUpdate = FALSE;
};
