// Host exports of the trend window and its view commands. Without a valid
// graph view the commands do nothing and the queries answer 0.
#include "host/export_guard.h"
#include "host/host_state.h"
#include "host/trend_window.h"
#include "kurvex.h"

extern "C" {

// The answer is 0 even when creation fails; CreateTrendWindow then leaves the window pointers
// null, which turns the other exports here into no-ops.
int32_t KX_API KurvexCreateWindow(HWND parent) {
    return RunExport<int32_t>(0, [&] {
        CreateTrendWindow(parent);
        return 0;
    });
}

// CreateTrendWindow makes the frame with an empty rectangle, so nothing is visible until this call
// gives it a size. The frame is a child window, so x and y count from the parent's client area.
int32_t KX_API KurvexMoveWindow(int32_t x, int32_t y, int32_t cx, int32_t cy) {
    return RunExport<int32_t>(0, [&] {
        if (IsValidWnd(g_pFrame)) g_pFrame->MoveWindow(x, y, cx, cy, TRUE);
        return 0;
    });
}

// The sample index goes back to 0 on switching off as well as on, so a ruler shown again does not
// resume at its former sample.
int32_t KX_API KurvexToggleCursor(void) {
    return RunExport<int32_t>(0, [] {
        if (!IsValidWnd(g_pGrafView)) return 0;
        g_pGrafView->m_nCursorSample = 0;
        g_pGrafView->m_bRuler = g_pGrafView->m_bRuler ? FALSE : TRUE;
        g_pGrafView->Redraw(nullptr);
        return 0;
    });
}

int32_t KX_API KurvexGetCursor(void) {
    return RunExport<int32_t>(0, [] { return IsValidWnd(g_pGrafView) && g_pGrafView->m_bRuler ? 1 : 0; });
}

// The pause command's enabling rule does not apply here.
int32_t KX_API KurvexTogglePause(void) {
    return RunExport<int32_t>(0, [] {
        if (IsValidWnd(g_pGrafView)) g_pGrafView->OnTogglePause();
        return 0;
    });
}

// Reads the store's frozen flag and not a state of the view, so a freeze that did not come from
// KurvexTogglePause also answers 1.
int32_t KX_API KurvexGetPause(void) {
    return RunExport<int32_t>(0, [] {
        if (!IsValidWnd(g_pGrafView) || !g_pGrafView->m_pMemory) return 0;
        return g_pGrafView->m_pMemory->m_bFrozen ? 1 : 0;
    });
}

int32_t KX_API KurvexCopy(void) {
    return RunExport<int32_t>(0, [] {
        if (IsValidWnd(g_pGrafView)) g_pGrafView->OnEditCopy();
        return 0;
    });
}

int32_t KX_API KurvexNozoom(void) {
    return RunExport<int32_t>(0, [] {
        if (IsValidWnd(g_pGrafView)) g_pGrafView->OnNoZoom();
        return 0;
    });
}

int32_t KX_API KurvexGetZoom(void) {
    return RunExport<int32_t>(0, [] { return IsValidWnd(g_pGrafView) && g_pGrafView->IsZoomed() ? 1 : 0; });
}

// Besides redrawing, this runs the same OnNoZoom command as KurvexNozoom, so it is more than a
// repaint for a zoomed view.
int32_t KX_API KurvexRefresh(void) {
    return RunExport<int32_t>(0, [] {
        if (!IsValidWnd(g_pGrafView)) return 0;
        g_pGrafView->Redraw(nullptr);
        g_pGrafView->OnNoZoom();
        return 0;
    });
}

}  // extern "C"
