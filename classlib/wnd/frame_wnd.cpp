/*
 * Carries a frame from creation to its own deletion. Create hands the context through CreateEx to
 * OnCreate, which makes the pane with CreateView and lays it out; later size changes lay it out
 * again. The view stored by SetActiveView receives the focus and gets commands first.
 * PostNcDestroy deletes the object, so a frame must be allocated with new.
 */
#include "classlib/wnd/frame_wnd.h"

#include "classlib/winapp.h"
#include "classlib/module_state.h"
#include "classlib/wnd/view.h"
#include "classlib/wnd/wnd_class.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                       const char* menuName, DWORD exStyle, CCreateContext* context) {
    HMENU menu = nullptr;
    // For a child window the menu argument of window creation is the control id, so no menu is
    // loaded.
    if (menuName && !(style & WS_CHILD)) {
        menu = LoadMenuA(AfxGetResourceHandle(), menuName);
        if (!menu) return FALSE;
    }
    if (CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, menu, context))
        return TRUE;
    if (menu) DestroyMenu(menu);
    return FALSE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // No background: the pane covers the client area.
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
    return cs.lpszClass != nullptr;
}

void CFrameWnd::PostNcDestroy() { delete this; }

int CFrameWnd::OnCreate(LPCREATESTRUCTA cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    // Answering -1 to WM_CREATE makes the window's creation fail. Without a context or view class
    // the frame simply starts without a pane.
    if (context && context->m_pNewViewClass && !CreateView(context, AFX_IDW_PANE_FIRST)) return -1;
    RecalcLayout();
    return 0;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    CObject* object = context->m_pNewViewClass->CreateObject();
    if (!object) return nullptr;
    // The context can name any creatable class, so the type is checked before the cast below
    // relies on it.
    if (!object->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete object;
        return nullptr;
    }
    auto* view = static_cast<CWnd*>(object);
    // The empty rectangle is enough here, since OnCreate calls RecalcLayout afterwards.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id, context)) {
        delete view;  // a failed creation leaves the object to its creator
        return nullptr;
    }
    return view;
}

void CFrameWnd::RecalcLayout(BOOL) {
    // The pane is found by its id, so a view or a splitter works alike, but a child made with
    // another id is not resized.
    const HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST));
    if (!pane) return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::MoveWindow(pane, 0, 0, client.right, client.bottom, TRUE);
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // Minimizing leaves no useful client area, so the pane keeps its size.
    if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* oldWnd) {
    // The second test covers a view object that has no window at the moment.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(oldWnd);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* old = m_pViewActive;
    if (view == old) return;
    // Stored before the notices, so that handlers already see the new view. If A's notice on a
    // change to B activates C, C stays active and B is not told.
    m_pViewActive = view;
    if (notify && old) old->OnActivateView(FALSE, view, old);
    // The old view's answer may have made another view active already.
    if (notify && view && m_pViewActive == view) view->OnActivateView(TRUE, view, old);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The first TRUE ends the routing, so a view's handler hides one for the same command in the
    // frame or application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
