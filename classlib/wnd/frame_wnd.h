// CFrameWnd: a frame around one pane (the child with id AFX_IDW_PANE_FIRST,
// a view or a splitter), which fills its client area. It keeps the active
// view and routes commands: active view first, then the frame, then the
// application. It may itself be a child window. It deletes itself after its
// window is gone.
#pragma once
#include "classlib/wnd/create_context.h"
#include "classlib/wnd/wnd.h"

class CView;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;

    // menuName: a menu resource of a top-level frame, or null. With a
    // context naming a view class, the frame makes that view as its pane.
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                CWnd* parent = nullptr, const char* menuName = nullptr, DWORD exStyle = 0,
                CCreateContext* context = nullptr);

    BOOL IsFrameWnd() const override { return TRUE; }
    CView* GetActiveView() const { return m_pViewActive; }
    // Tells the old and the new view (OnActivateView) when notify is set.
    void SetActiveView(CView* view, BOOL notify = TRUE);
    // Makes the context's view as a child with the id; null on failure.
    virtual CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    // The pane fills the client area.
    virtual void RecalcLayout(BOOL notify = TRUE);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCTA cs);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWnd);

private:
    CView* m_pViewActive = nullptr;
};
