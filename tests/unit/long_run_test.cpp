// A trend window driven for a long time the way a host and its user drive it:
// whatever a pass makes, it gives back, so a host that runs for days keeps the
// same temporary objects, GDI handles and heap.
#include <gtest/gtest.h>

#include "classlib/gdi/dc.h"
#include "memory_surface.h"
#include "trend_window_fixture.h"

namespace {

struct Footprint {
    size_t gdiTemporaries, dcTemporaries, heapBytes;
    DWORD gdiObjects;
};

Footprint Measure() {
    return Footprint{CGdiObject::TempMapCount(), CDC::TempMapCount(), kxtest::HeapBytesInUse(),
                     kxtest::GdiObjectCount()};
}

class LongRun : public kxtest::TrendWindowTest {
protected:
    // One round of what a host and its user do: cycles, moves, repaints, the
    // ruler following the mouse, a zoom dragged and undone, scrolling, a pause,
    // and a reset. (No copy: the clipboard is shared with the tests running beside this one.)
    void Round(int round) {
        const HWND graph = graph_->m_hWnd;
        for (int i = 0; i < 20; ++i) {
            if (i % 5 == 0) KurvexMoveWindow(0, 0, 600 - (round * 7 + i) % 50, 400 - (round * 3 + i) % 30);
            Cycles(1, static_cast<float>((round * 20 + i) % 17));
            RedrawWindow(g_pFrame->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        KurvexToggleCursor();
        for (int x = 80; x < 400; x += 40) SendMessageA(graph, WM_MOUSEMOVE, 0, MAKELPARAM(x, 150));
        KurvexToggleCursor();
        SendMessageA(graph, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 60));
        SendMessageA(graph, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 160));
        SendMessageA(graph, WM_LBUTTONUP, 0, MAKELPARAM(250, 200));
        SendMessageA(graph, WM_VSCROLL, SB_LINEDOWN, 0);
        SendMessageA(graph, WM_HSCROLL, SB_PAGELEFT, 0);
        UpdateWindow(graph);
        KurvexNozoom();
        KurvexTogglePause();
        Cycles(3);
        UpdateWindow(graph);
        KurvexTogglePause();
        if (round % 2) KurvexHardReset();
        kxtest::PumpMessages();
    }
};

TEST_F(LongRun, RoundAfterRoundKeepsTheSameTemporariesGdiObjectsAndHeap) {
    Round(0);  // first use fills the caches of the system and the library
    Round(1);
    const Footprint before = Measure();
    for (int round = 2; round < 8; ++round) Round(round);
    const Footprint after = Measure();
    EXPECT_EQ(after.gdiTemporaries, before.gdiTemporaries);
    EXPECT_EQ(after.dcTemporaries, before.dcTemporaries);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    // Less than one small object per round: a frame, view, surface or block left behind is far more.
    EXPECT_LT(after.heapBytes, before.heapBytes + 6 * 16) << "before " << before.heapBytes;
}

}  // namespace
