/*
 * Scrolls a view whose content is larger than its window. The scroll position is kept nowhere but
 * in the window's scroll bars, in device units, and is read back from there for drawing,
 * converting and moving. Scroll messages and ScrollToPosition are turned into a distance and end
 * in OnScrollBy, which limits it and moves the picture. A new total size or window size goes
 * through UpdateBars, which sets the ranges again.
 */
#include "classlib/wnd/scroll_view.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "classlib/gdi/window_dc.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

// A logical size in device units of the mapping mode, measured on the screen.
CSize ToDevice(int mapMode, SIZE size) {
    if (mapMode == MM_TEXT) return CSize(size);
    CWindowDC screen(nullptr);
    screen.SetMapMode(mapMode);
    SIZE device = size;
    screen.LPtoDP(&device);
    return CSize(std::abs(device.cx), std::abs(device.cy));
}

// The result may lie outside the range, as INT_MAX for the bottom does, because OnScrollBy limits
// it later. Codes without a movement, such as the end of scrolling, keep the position.
int NewPosition(UINT code, int pos, int trackPos, int line, int page) {
    switch (code) {
    case SB_TOP: return 0;
    case SB_BOTTOM: return INT_MAX;
    case SB_LINEUP: return pos - line;
    case SB_LINEDOWN: return pos + line;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return trackPos;
    default: return pos;
    }
}

}  // namespace

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line) {
    m_nMapMode = mapMode;
    m_totalLog = total;
    m_totalDev = ToDevice(mapMode, total);
    m_pageDev = ToDevice(mapMode, page);
    m_lineDev = ToDevice(mapMode, line);
    // Page comes before line because the line default is derived from it: a total of 1000 gives a
    // page of 100 and a line of 10.
    if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
    // Sizes may be set before the window exists; its first OnSize then sets the bars.
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::UpdateBars() {
    // Showing or hiding a bar resizes the client area, which comes back here through OnSize; the
    // flag stops that nested call while the loop runs.
    if (m_bInsideUpdate || !m_hWnd) return;
    m_bInsideUpdate = TRUE;
    const CPoint before = GetDeviceScrollPosition();
    // Showing or hiding one bar changes the client size: a second pass sets
    // the pages to the client size that results.
    for (int pass = 0; pass < 2; ++pass) {
        CRect client;
        GetClientRect(&client);
        const int totals[2] = {m_totalDev.cx, m_totalDev.cy};
        const int pages[2] = {client.Width(), client.Height()};
        const int bars[2] = {SB_HORZ, SB_VERT};
        for (int i = 0; i < 2; ++i) {
            SCROLLINFO info = {};
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            // The range is inclusive. A total of 1000 with a client of 300 gives 0 to 999 and a
            // page of 300, so the last position is 999 - 300 + 1 = 700, where the content's end
            // meets the window's edge.
            info.nMax = std::max(totals[i] - 1, 0);
            info.nPage = static_cast<UINT>(std::max(pages[i], 0));
            info.nPos = GetScrollPos(bars[i]);
            SetScrollInfo(bars[i], &info, TRUE);
        }
    }
    m_bInsideUpdate = FALSE;
    // A grown client may have moved the positions back: the picture follows.
    const CPoint after = GetDeviceScrollPosition();
    if (after != before) Invalidate(TRUE);
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    // An axis whose bar is hidden counts as position 0, since all of it fits.
    const BOOL horz = (GetStyle() & WS_HSCROLL) != 0, vert = (GetStyle() & WS_VSCROLL) != 0;
    return CPoint(horz ? GetScrollPos(SB_HORZ) : 0, vert ? GetScrollPos(SB_VERT) : 0);
}

CPoint CScrollView::GetScrollPosition() const {
    const CPoint device = GetDeviceScrollPosition();
    if (m_nMapMode == MM_TEXT) return device;
    CWindowDC screen(nullptr);
    screen.SetMapMode(m_nMapMode);
    POINT logical = device;
    screen.DPtoLP(&logical);
    return CPoint(logical);
}

void CScrollView::ScrollToPosition(POINT position) {
    POINT device = position;
    if (m_nMapMode != MM_TEXT) {
        CWindowDC screen(nullptr);
        screen.SetMapMode(m_nMapMode);
        screen.LPtoDP(&device);
        device.y = -device.y;  // the metric modes count y upward
    }
    const CPoint now = GetDeviceScrollPosition();
    // Going through OnScrollBy limits the target to the bars' ranges, so a position beyond the end
    // stops at the last one.
    OnScrollBy(CSize(device.x - now.x, device.y - now.y), TRUE);
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CView::OnPrepareDC(dc, info);
    dc->SetMapMode(m_nMapMode);
    // A printing DC keeps its origin, so the page does not depend on how far the window is
    // scrolled. On the screen a position of 40 sets the origin to -40, and content starts 40
    // pixels before the client edge.
    if (dc->IsPrinting()) return;
    const CPoint origin = GetDeviceScrollPosition();
    dc->SetViewportOrg(-origin.x, -origin.y);
}

// The message carries the thumb in 16 bits; a longer bar is read for its track position.
int CScrollView::ThumbPosition(int bar, UINT pos) const {
    SCROLLINFO info = {};
    GetScrollInfo(bar, &info, SIF_RANGE | SIF_TRACKPOS);
    return info.nMax - info.nMin > 0xFFFF ? info.nTrackPos : static_cast<int>(pos);
}

BOOL CScrollView::OnScroll(UINT code, UINT pos, BOOL doScroll) {
    const CPoint now = GetDeviceScrollPosition();
    auto thumb = [&](int bar) { return ThumbPosition(bar, pos); };
    int x = now.x, y = now.y;
    if (LOBYTE(code) != 0xFF) x = NewPosition(LOBYTE(code), now.x, thumb(SB_HORZ), m_lineDev.cx, m_pageDev.cx);
    if (HIBYTE(code) != 0xFF) y = NewPosition(HIBYTE(code), now.y, thumb(SB_VERT), m_lineDev.cy, m_pageDev.cy);
    // Taken in 64 bits and clamped, so that an extreme target cannot overflow the difference.
    const int64_t dx = static_cast<int64_t>(x) - now.x, dy = static_cast<int64_t>(y) - now.y;
    return OnScrollBy(CSize(static_cast<int>(std::clamp<int64_t>(dx, INT_MIN, INT_MAX)),
                            static_cast<int>(std::clamp<int64_t>(dy, INT_MIN, INT_MAX))),
                      doScroll);
}

// Returns whether the position would change, also when doScroll is FALSE and nothing is moved; a
// caller can use that to ask first.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL doScroll) {
    const DWORD style = GetStyle();
    const CPoint now = GetDeviceScrollPosition();
    auto moved = [](int from, int by, int limit) {
        // The sum is 64-bit because the distance for SB_BOTTOM is close to INT_MAX: from 200, with
        // a limit of 700, it ends at 700.
        const int64_t to = static_cast<int64_t>(from) + by;
        return static_cast<int>(std::clamp<int64_t>(to, 0, std::max(limit, 0)));
    };
    const int x = (style & WS_HSCROLL) ? moved(now.x, sizeScroll.cx, GetScrollLimit(SB_HORZ)) : now.x;
    const int y = (style & WS_VSCROLL) ? moved(now.y, sizeScroll.cy, GetScrollLimit(SB_VERT)) : now.y;
    if (x == now.x && y == now.y) return FALSE;
    if (doScroll) {
        // The picture moves against the position: going from 100 to 130 shifts it by -30. The
        // uncovered strip is painted later, when OnPrepareDC reads the new positions from the
        // bars.
        ScrollWindow(now.x - x, now.y - y);
        if (x != now.x) SetScrollPos(SB_HORZ, x);
        if (y != now.y) SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}

void CScrollView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    // Only the window's own bars scroll the view; a message from a scroll bar control carries a
    // pointer and is ignored. The 0xFF byte leaves the other axis alone.
    if (!bar) OnScroll(MAKEWORD(code, 0xFF), pos);
}

void CScrollView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (!bar) OnScroll(MAKEWORD(0xFF, code), pos);
}
