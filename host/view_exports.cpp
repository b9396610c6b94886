// Host exports of the trend window and its view commands. The trend window is
// not built yet: KurvexCreateWindow makes no window, so there is never a valid
// graph view, and every command answers as it does without one.
#include "host/export_guard.h"
#include "host/host_state.h"
#include "kurvex.h"

namespace {
int32_t WithoutGraphView() {
    return RunExport<int32_t>(0, [] { return 0; });
}
}  // namespace

extern "C" {

int32_t KX_API KurvexCreateWindow(HWND /*parent*/) { return WithoutGraphView(); }

int32_t KX_API KurvexMoveWindow(int32_t x, int32_t y, int32_t cx, int32_t cy) {
    return RunExport<int32_t>(0, [&] {
        if (IsValidWnd(g_pFrame)) MoveWindow(g_pFrame->m_hWnd, x, y, cx, cy, TRUE);
        return 0;
    });
}

int32_t KX_API KurvexToggleCursor(void) { return WithoutGraphView(); }
int32_t KX_API KurvexGetCursor(void) { return WithoutGraphView(); }
int32_t KX_API KurvexTogglePause(void) { return WithoutGraphView(); }
int32_t KX_API KurvexGetPause(void) { return WithoutGraphView(); }
int32_t KX_API KurvexCopy(void) { return WithoutGraphView(); }
int32_t KX_API KurvexNozoom(void) { return WithoutGraphView(); }
int32_t KX_API KurvexGetZoom(void) { return WithoutGraphView(); }
int32_t KX_API KurvexRefresh(void) { return WithoutGraphView(); }

}  // extern "C"
