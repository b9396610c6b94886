/*
 * Shows page 1 of a print job inside a frame window, drawn by the view's own OnPrepareDC and
 * OnPrint. Opening hides the frame's current pane under another control id and gives the preview
 * the pane id; closing reverses that swap, and the id is also how an open preview is found again.
 * Each paint works out the page rectangle from the printer's resolution, then hands the view a DC
 * that draws on the screen but answers for the printer. The print job record, and the printer DC
 * taken out of it, live as long as the preview object, which deletes itself once its window is
 * gone.
 */
#include "classlib/wnd/preview_view.h"

#include <algorithm>
#include <vector>

#include "classlib/classlib_res.h"
#include "classlib/gdi/window_dc.h"
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/msg_map.h"
#include "classlib/wnd/view.h"

namespace {

const int kBarHeight = 32;
const int kButtonWidth = 80;
const int kPageMargin = 8;

// Draws on the screen with the printer's metrics: output to the screen,
// questions about the device (and text measuring) to the printer. The output
// DC maps printer dots onto the page's rectangle; clipping regions, given in
// device units, are scaled the same way and never reach beyond the page.
class CPreviewDC : public CDC {
public:
    CPreviewDC(HDC screen, CDC& printer, const CRect& page) : m_printer(printer), m_page(page) {
        m_hDC = screen;
        m_hAttribDC = printer.m_hAttribDC;
        m_bPrinting = TRUE;
    }
    // Both handles are borrowed, from the paint DC and from the printer, so they are cleared
    // before the base destructor can see them.
    ~CPreviewDC() override { m_hDC = m_hAttribDC = nullptr; }
    int GetDeviceCaps(int index) const override { return m_printer.GetDeviceCaps(index); }

    // Starts from the page rectangle and intersects it with the scaled region, so a null region,
    // or one whose data cannot be read, clips to the whole page. With a page 850 pixels wide for
    // 5100 printer dots the factor is 1/6, and dot 600 lands 100 pixels right of the page's left
    // edge.
    int SelectClipRgn(CRgn* rgn) override {
        HRGN page = ::CreateRectRgnIndirect(&m_page);
        if (rgn && rgn->GetSafeHandle()) {
            // The first call, without a buffer, only asks for the size in bytes.
            const DWORD size = ::GetRegionData(*rgn, 0, nullptr);
            std::vector<char> data(size);
            auto* rgnData = reinterpret_cast<RGNDATA*>(data.data());
            if (size && ::GetRegionData(*rgn, size, rgnData)) {
                const float pw = static_cast<float>(std::max(1, m_printer.GetDeviceCaps(HORZRES)));
                const float ph = static_cast<float>(std::max(1, m_printer.GetDeviceCaps(VERTRES)));
                const XFORM onPage = {m_page.Width() / pw, 0.0f, 0.0f, m_page.Height() / ph,
                                      static_cast<float>(m_page.left), static_cast<float>(m_page.top)};
                if (HRGN scaled = ::ExtCreateRegion(&onPage, size, rgnData)) {
                    ::CombineRgn(page, page, scaled, RGN_AND);
                    ::DeleteObject(scaled);
                }
            }
        }
        // GDI selects a copy of the region, so the local one can be deleted straight after.
        const int result = ::SelectClipRgn(m_hDC, page);
        ::DeleteObject(page);
        return result;
    }

private:
    CDC& m_printer;
    CRect m_page;
};

CString ResourceText(UINT id, const char* fallback) {
    CString text;
    return text.LoadString(id) ? text : CString(fallback);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPreviewView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

CPreviewView::CPreviewView(CView* view, std::unique_ptr<CPrintInfo> info)
    : m_pView(view), m_pFrame(view->GetParentFrame()), m_pInfo(std::move(info)) {
    CPrintDialog& pd = *m_pInfo->m_pPD;
    if (pd.m_pStandInDC) {
        m_pPrinter = pd.m_pStandInDC;
    } else {
        m_printerDC.Attach(pd.m_pd.hDC);
        pd.m_pd.hDC = nullptr;
        m_pPrinter = &m_printerDC;
    }
}

// Whatever window holds the pane id is tested by its type, so an ordinary pane gives null, just as
// a missing one does.
CPreviewView* CPreviewView::Find(CFrameWnd* frame) {
    if (!frame) return nullptr;
    CWnd* pane = CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST));
    return dynamic_cast<CPreviewView*>(pane);
}

CPreviewView* CPreviewView::Open(CView* view, std::unique_ptr<CPrintInfo> info) {
    CFrameWnd* frame = view->GetParentFrame();
    if (!frame || Find(frame)) return nullptr;
    auto* preview = new CPreviewView(view, std::move(info));
    // No window exists yet, so PostNcDestroy will not run and the object has to be deleted here.
    if (!preview->m_pPrinter->m_hAttribDC) {
        delete preview;
        return nullptr;
    }
    // Looked up before the preview takes over the same id. The preview is created hidden with id
    // 0, so two children never share the pane id.
    CWnd* pane = CWnd::FromHandle(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST));
    CRect client;
    frame->GetClientRect(&client);
    if (!preview->Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, client, frame, 0)) {
        delete preview;
        return nullptr;
    }
    preview->m_btnPrint.Create("BUTTON", ResourceText(AFX_IDS_PREVIEW_PRINT, "&Print"),
                               WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(), preview, kPrintButtonId);
    preview->m_btnClose.Create("BUTTON", ResourceText(AFX_IDS_PREVIEW_CLOSE, "&Close"),
                               WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(), preview, kCloseButtonId);
    if (pane) {
        preview->m_pParkedPane = pane;
        pane->SetDlgCtrlID(kParkedPaneId);
        pane->ShowWindow(SW_HIDE);
    }
    // The old pane has given up the id by now, and RecalcLayout must come after this so that the
    // frame finds the preview under it.
    preview->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    frame->RecalcLayout();
    preview->PlaceButtons();
    preview->ShowWindow(SW_SHOW);
    preview->SetFocus();
    return preview;
}

void CPreviewView::Close() {
    // DestroyWindow ends in PostNcDestroy, which deletes this object, so what is needed afterwards
    // is copied to locals first.
    CFrameWnd* frame = m_pFrame;
    CView* view = m_pView;
    // Frees the pane id before the parked pane takes it back.
    SetDlgCtrlID(0);
    if (m_pParkedPane && ::IsWindow(m_pParkedPane->m_hWnd)) {
        m_pParkedPane->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
        m_pParkedPane->ShowWindow(SW_SHOW);
    }
    DestroyWindow();  // deletes this object
    if (frame && ::IsWindow(frame->m_hWnd)) {
        frame->RecalcLayout();
        if (view && ::IsWindow(view->m_hWnd)) frame->SetActiveView(view);
    }
}

BOOL CPreviewView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == kCloseButtonId) {
        Close();
        return TRUE;
    }
    if (id == kPrintButtonId) {
        // Close deletes this object, so the view is copied first. The print command reaches it
        // only when the preview is gone and the old pane is back.
        CView* view = m_pView;
        Close();
        view->SendMessage(WM_COMMAND, MAKEWPARAM(kPrintButtonId, 0), 0);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CPreviewView::PlaceButtons() {
    const int h = kBarHeight - 8;
    // OnSize can arrive while the preview window is being created, before either button exists,
    // hence the handle checks.
    if (m_btnPrint.m_hWnd) m_btnPrint.MoveWindow(4, 4, kButtonWidth, h);
    if (m_btnClose.m_hWnd) m_btnClose.MoveWindow(8 + kButtonWidth, 4, kButtonWidth, h);
}

void CPreviewView::OnSize(UINT, int, int) {
    PlaceButtons();
    Invalidate(TRUE);
}

BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }  // the paint covers the whole client area

// Fits the page by width first, then by height if that is too tall. With a printer of 5100 by 6600
// dots and a client of 800 by 632, the room is 784 by 584; full width would need a height of 1015,
// so the page becomes 451 by 584 at (174, 40). The lower limits of 1 keep a tiny window or a zero
// resolution from giving a zero divisor.
CRect CPreviewView::PageRect() const {
    CRect client;
    GetClientRect(&client);
    const int pw = std::max(1, m_pPrinter->GetDeviceCaps(HORZRES));
    const int ph = std::max(1, m_pPrinter->GetDeviceCaps(VERTRES));
    const int roomW = std::max(1, client.Width() - 2 * kPageMargin);
    const int roomH = std::max(1, client.Height() - kBarHeight - 2 * kPageMargin);
    // The largest page of the printer's proportions that fits.
    int w = roomW, h = MulDiv(roomW, ph, pw);
    if (h > roomH) {
        h = roomH;
        w = MulDiv(roomH, pw, ph);
    }
    const int left = (client.Width() - w) / 2;
    const int top = kBarHeight + (client.Height() - kBarHeight - h) / 2;
    return CRect(left, top, left + w, top + h);
}

void CPreviewView::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc.m_hDC, &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    const CRect page = PageRect();
    ::FillRect(dc.m_hDC, &page, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The border is drawn after the page, so the view's output cannot cover it. DrawPage restores
    // the DC, which puts the frame back in client pixels.
    DrawPage(dc);
    ::FrameRect(dc.m_hDC, &page, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

void CPreviewView::DrawPage(CDC& screen) {
    const CRect page = PageRect();
    const int saved = ::SaveDC(screen.m_hDC);
    CPreviewDC dc(screen.m_hDC, *m_pPrinter, page);
    m_pInfo->m_nCurPage = 1;
    m_pInfo->m_bContinuePrinting = TRUE;
    m_pInfo->m_rectDraw = CRect(0, 0, m_pPrinter->GetDeviceCaps(HORZRES), m_pPrinter->GetDeviceCaps(VERTRES));
    // The view sets up its DC first. The mapping below comes afterwards and replaces, on the
    // screen, any mode or origin the view chose; the mode has to be set before the extents, which
    // fixed modes ignore.
    m_pView->OnPrepareDC(&dc, m_pInfo.get());
    // Printer dots onto the page's rectangle, on the screen's side only.
    dc.SelectClipRgn(nullptr);
    ::SetMapMode(screen.m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(screen.m_hDC, m_pInfo->m_rectDraw.Width(), m_pInfo->m_rectDraw.Height(), nullptr);
    ::SetViewportExtEx(screen.m_hDC, page.Width(), page.Height(), nullptr);
    ::SetViewportOrgEx(screen.m_hDC, page.left, page.top, nullptr);
    m_pView->OnPrint(&dc, m_pInfo.get());
    ::RestoreDC(screen.m_hDC, saved);
}
