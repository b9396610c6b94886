#include "views/graph/trend_graf_view.h"

#include "views/table/trend_text_view.h"

IMPLEMENT_DYNCREATE(CTrendGrafView, CScrollView)

BEGIN_MESSAGE_MAP(CTrendGrafView, CScrollView)
ON_WM_CREATE()
END_MESSAGE_MAP()

CTrendGrafView::~CTrendGrafView() {
    if (m_pTextView && m_pTextView->m_pGrafView == this) m_pTextView->m_pGrafView = nullptr;
}

void CTrendGrafView::SetUpScrolling() {
    SetScrollSizes(MM_TEXT, CSize(10000, 10000));
    EnableScrollBar(SB_HORZ, ESB_DISABLE_BOTH);
    ShowScrollBar(SB_BOTH, TRUE);
    m_bRebuildGdi = TRUE;
}

int CTrendGrafView::OnCreate(LPCREATESTRUCTA cs) {
    if (CScrollView::OnCreate(cs) == -1) return -1;
    SetUpScrolling();
    return 0;
}

void CTrendGrafView::OnInitialUpdate() {
    SetFocus();  // the ruler follows the mouse only while the view has the focus
    CScrollView::OnInitialUpdate();
    SetUpScrolling();
}

void CTrendGrafView::OnUpdate(CView*, LPARAM, CObject*) {}

// The screen picture reaches the window from the off-screen surface.
void CTrendGrafView::OnDraw(CDC*) {}
