// CView: a window that shows something and paints it with OnDraw, which draws
// into any CDC (the screen's paint DC here, a printer elsewhere). It becomes
// its frame's active view when clicked, gets WM_INITIALUPDATE once its frame
// or splitter has made it, and deletes itself after its window is gone.
#pragma once
#include "classlib/wnd/wnd.h"

struct CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    virtual void OnDraw(CDC* dc) = 0;
    // Prepares a DC for OnDraw: mapping, origin. When printing a view that set
    // no page count, only page 1 goes on.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    // After the view was made: OnUpdate with no sender and no hint.
    virtual void OnInitialUpdate();
    // Something shown changed: the whole view is painted again.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // On activation the view takes the keyboard focus while its top-level
    // window is the active window.
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);

    // Printing: OnPreparePrinting runs the print dialog (DoPreparePrinting),
    // OnPrint draws one page with OnDraw on the printer's DC.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    BOOL DoPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    // The standard print and preview commands. A missing printer or a print
    // job that fails shows the class library's message; the view goes on working.
    void OnFilePrint();
    void OnFilePrintPreview();

protected:
    CView() = default;
    DECLARE_MESSAGE_MAP()
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    void OnPaint();
    int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
    void OnDestroy();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

private:
    void LeaveFrame();

    // A print job serves the windows between pages: a view whose window goes
    // meanwhile is deleted when the job is over, not under it.
    friend class CPrintJobScope;
    int m_nPrintJobs = 0;
    BOOL m_bDeleteAfterPrinting = FALSE;
};
