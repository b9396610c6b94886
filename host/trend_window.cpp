#include "host/trend_window.h"

#include "host/host_state.h"

IMPLEMENT_DYNCREATE(CTrendFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTrendFrame, CFrameWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

void ClearTrendWindowPointers() {
    g_pFrame = nullptr;
    g_pSplitter = nullptr;
    g_pTextView = nullptr;
    g_pGrafView = nullptr;
}

}  // namespace

void CTrendFrame::OnDestroy() {
    // The frame's WM_DESTROY comes before its children's: the views are still whole.
    if (g_pFrame == this) g_pFrame = nullptr;
    if (g_pSplitter == &m_wndSplitter) g_pSplitter = nullptr;
    if (g_pTextView && IsChild(g_pTextView)) g_pTextView = nullptr;
    if (g_pGrafView && IsChild(g_pGrafView)) g_pGrafView = nullptr;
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
    CSplitterWnd& splitter = frame->m_wndSplitter;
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
