/*
 * Carries a view from creation to deletion inside its frame. WM_PAINT goes through OnPrepareDC to
 * OnDraw, and a mouse click goes through OnMouseActivate, which makes the view the frame's active
 * one. The frame keeps a pointer to that view, so LeaveFrame clears it before the window or the
 * object is gone.
 */
#include "classlib/wnd/view.h"

#include "classlib/gdi/window_dc.h"
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/print_dialog.h"
#include "classlib/wnd/wnd_class.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView() { LeaveFrame(); }

// Does nothing once the object has no window, as GetParentFrame then returns null; so OnDestroy
// and the destructor can both call it.
void CView::LeaveFrame() {
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return cs.lpszClass != nullptr;
}

void CView::PostNcDestroy() {
    // Needs an object made with new, since the window's end deletes it here or in CPrintJobScope.
    if (m_nPrintJobs)
        m_bDeleteAfterPrinting = TRUE;
    else
        delete this;
}

void CView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    // With no page count set, page 1 gives TRUE and page 2 gives FALSE, which ends the loop in
    // OnFilePrint.
    if (info && dc->IsPrinting() && info->GetMaxPage() == kUnknownPageCount)
        info->m_bContinuePrinting = info->m_nCurPage == 1;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL activate, CView* activated, CView*) {
    if (activate && activated == this && GetAncestor(m_hWnd, GA_ROOT) == ::GetActiveWindow()) SetFocus();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message) {
    const int result = CWnd::OnMouseActivate(topParent, hitTest, message);
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
    CFrameWnd* frame = GetParentFrame();
    if (!frame) return result;
    const HWND focus = ::GetFocus();
    if (frame->GetActiveView() != this)
        frame->SetActiveView(this);
    else if (focus != m_hWnd && !::IsChild(m_hWnd, focus))
        OnActivateView(TRUE, this, this);  // active already: take the focus back
    return result;
}

void CView::OnDestroy() {
    LeaveFrame();
    CWnd::OnDestroy();
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}
