#include "views/table/trend_text_view.h"

#include "classlib/wnd/frame_wnd.h"
#include "views/graph/trend_graf_view.h"

IMPLEMENT_DYNCREATE(CTrendTextView, CScrollView)

BEGIN_MESSAGE_MAP(CTrendTextView, CScrollView)
ON_WM_CREATE()
END_MESSAGE_MAP()

CTrendTextView::~CTrendTextView() {
    if (m_pGrafView && m_pGrafView->m_pTextView == this) m_pGrafView->m_pTextView = nullptr;
}

int CTrendTextView::OnCreate(LPCREATESTRUCTA cs) {
    if (CScrollView::OnCreate(cs) == -1) return -1;
    SetScrollSizes(MM_TEXT, CSize(100, 100));
    return 0;
}

void CTrendTextView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(100, 100));
    m_bFirstDraw = TRUE;
}

void CTrendTextView::OnUpdate(CView*, LPARAM, CObject*) {}

void CTrendTextView::OnActivateView(BOOL activate, CView*, CView*) {
    CFrameWnd* frame = GetParentFrame();
    if (activate && frame && m_pGrafView) frame->SetActiveView(m_pGrafView, TRUE);
}

void CTrendTextView::OnDraw(CDC*) {}
