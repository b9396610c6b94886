#include "host/trend_window.h"

#include "host/host_state.h"

IMPLEMENT_DYNCREATE(CTrendFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTrendFrame, CFrameWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTrendSplitter, CSplitterWnd)
ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

namespace {

void ClearTrendWindowPointers() {
    g_pFrame = nullptr;
    g_pSplitter = nullptr;
    g_pTextView = nullptr;
    g_pGrafView = nullptr;
}

}  // namespace

void CTrendSplitter::OnParentNotify(UINT message, LPARAM lParam) {
    if (LOWORD(message) == WM_DESTROY) {
        // Compared, not touched: the pointers may name the going views only.
        const CWnd* pane = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
        if (pane && pane == g_pTextView) g_pTextView = nullptr;
        if (pane && pane == g_pGrafView) g_pGrafView = nullptr;
    }
    CSplitterWnd::OnParentNotify(message, lParam);
}

void CTrendFrame::OnDestroy() {
    // The four pointers are set and cleared together: they name the newest
    // frame's objects or nothing. An older frame leaves them alone.
    if (g_pFrame == this) ClearTrendWindowPointers();
    CFrameWnd::OnDestroy();
}

void CreateTrendWindow(HWND parent) {
    ClearTrendWindowPointers();
    CObject* object = RUNTIME_CLASS(CTrendFrame)->CreateObject();
    if (!object) return;
    auto* frame = static_cast<CTrendFrame*>(object);
    if (!frame->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), CWnd::FromHandle(parent))) {
        delete frame;
        return;
    }
    CTrendSplitter& splitter = frame->m_wndSplitter;
    const CSize initial(150, 150);
    if (!splitter.CreateStatic(frame, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) ||
        !splitter.CreateView(0, 0, RUNTIME_CLASS(CTrendTextView), initial, nullptr) ||
        !splitter.CreateView(0, 1, RUNTIME_CLASS(CTrendGrafView), initial, nullptr)) {
        frame->DestroyWindow();  // deletes the frame and what it holds
        return;
    }
    auto* text = static_cast<CTrendTextView*>(splitter.GetPane(0, 0));
    auto* graf = static_cast<CTrendGrafView*>(splitter.GetPane(0, 1));
    if (!text || !graf) {
        frame->DestroyWindow();
        return;
    }
    // The live store even while it is frozen: the views follow the recording
    // that the host's cycle goes on writing.
    text->m_pMemory = &g_TrendMemory;
    graf->m_pMemory = &g_TrendMemory;
    graf->m_pTextView = text;
    text->m_pGrafView = graf;
    g_pFrame = frame;
    g_pSplitter = &splitter;
    g_pTextView = text;
    g_pGrafView = graf;
}
