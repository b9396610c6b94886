// Printing of a view: the print dialog, one print job on the printer's DC with
// an abort procedure that keeps the windows served, and the page loop, which
// stops after page 1 when the view set no page count.
#include "classlib/classlib_res.h"
#include "classlib/message_box.h"
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/preview_view.h"
#include "classlib/wnd/print_dialog.h"
#include "classlib/wnd/view.h"
#include "classlib/winapp.h"

namespace {

// The window of the view whose job is printing.
HWND g_hPrintingWindow = nullptr;

// The spooler asks between pages: the windows go on being served meanwhile,
// and the job is cancelled once the printing view's window is gone.
BOOL CALLBACK ServeWindowsWhilePrinting(HDC, int) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return ::IsWindow(g_hPrintingWindow);
}

// The printer a prepared print job draws on: the stand-in of a test, else the
// DC the dialog made, which then belongs to owned.
CDC* PrinterOf(CPrintInfo& info, CDC& owned) {
    CPrintDialog& pd = *info.m_pPD;
    if (pd.m_pStandInDC) return pd.m_pStandInDC;
    owned.Attach(pd.m_pd.hDC);
    pd.m_pd.hDC = nullptr;
    return owned.GetSafeHdc() ? &owned : nullptr;
}

}  // namespace

// Keeps the view alive while its print job runs; deletes it at the end when
// its window went meanwhile.
class CPrintJobScope {
public:
    explicit CPrintJobScope(CView* view) : m_pView(view), m_hOuter(g_hPrintingWindow) {
        ++view->m_nPrintJobs;
        g_hPrintingWindow = view->m_hWnd;
    }
    ~CPrintJobScope() {
        g_hPrintingWindow = m_hOuter;
        if (--m_pView->m_nPrintJobs == 0 && m_pView->m_bDeleteAfterPrinting) delete m_pView;
    }
    CPrintJobScope(const CPrintJobScope&) = delete;
    CPrintJobScope& operator=(const CPrintJobScope&) = delete;

private:
    CView* m_pView;
    HWND m_hOuter;
};

BOOL CView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
    CWinApp* app = AfxGetApp();
    CPrintDialog& pd = *info->m_pPD;
    if (info->m_bPreview || info->m_bDirect) {
        if (!app || !app->GetPrinterDeviceDefaults(&pd)) {
            AfxMessageBox(AFX_IDP_NO_PRINTER);
            return FALSE;
        }
        if (!pd.m_pStandInDC && !pd.m_pd.hDC && !pd.CreatePrinterDC()) {
            AfxMessageBox(AFX_IDP_NO_PRINTER);
            return FALSE;
        }
        return TRUE;
    }
    const INT_PTR answer = app ? app->DoPrintDialog(&pd) : 0;
    if (answer == IDCANCEL) return FALSE;
    if (answer != IDOK || (!pd.m_pStandInDC && !pd.m_pd.hDC)) {
        AfxMessageBox(AFX_IDP_NO_PRINTER);
        return FALSE;
    }
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }

void CView::OnFilePrint() {
    CPrintJobScope job(this);  // first made, last gone: nothing touches the view after it
    CPrintInfo info;
    if (!OnPreparePrinting(&info)) return;
    CDC owned;
    CDC* dc = PrinterOf(info, owned);
    if (!dc) {
        AfxMessageBox(AFX_IDP_NO_PRINTER);
        return;
    }
    dc->m_bPrinting = TRUE;
    CString title;
    if (CFrameWnd* frame = GetParentFrame()) frame->GetWindowText(title);
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title.IsEmpty() ? "Trend" : static_cast<const char*>(title);

    OnBeginPrinting(dc, &info);
    dc->SetAbortProc(ServeWindowsWhilePrinting);
    if (dc->StartDoc(&doc) <= 0) {
        OnEndPrinting(dc, &info);
        dc->m_bPrinting = FALSE;
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }
    info.m_rectDraw = CRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    bool failed = false;
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
        OnPrepareDC(dc, &info);
        if (!info.m_bContinuePrinting) break;
        if (dc->StartPage() <= 0) {
            failed = true;
            break;
        }
        OnPrint(dc, &info);
        if (dc->EndPage() <= 0 || !m_hWnd) {
            failed = true;
            break;
        }
    }
    if (failed)
        dc->AbortDoc();
    else
        dc->EndDoc();
    OnEndPrinting(dc, &info);
    dc->m_bPrinting = FALSE;
    // A view whose window went while printing has nobody to tell.
    if (failed && m_hWnd) AfxMessageBox(AFX_IDP_FAILED_TO_PRINT);
}

void CView::OnFilePrintPreview() {
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = TRUE;
    if (!OnPreparePrinting(info.get())) return;
    CPreviewView::Open(this, std::move(info));
}
