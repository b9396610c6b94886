/*
 * Ties the graph drawing to its window by routing scroll, mouse, size and command messages to the
 * view's handlers. Creation and the first update both set up the scroll bars, which also flags the
 * GDI objects for rebuilding at the next repaint. A draw request then goes to the page printer or
 * to the screen repaint, depending on the DC.
 */
#include "views/graph/trend_graf_view.h"

#include "store/trend_memory.h"
#include "classlib/classlib_res.h"
#include "classlib/wnd/msg_map.h"
#include "views/table/trend_text_view.h"
#include "views/trend_messages.h"

IMPLEMENT_DYNCREATE(CTrendGrafView, CScrollView)

BEGIN_MESSAGE_MAP(CTrendGrafView, CScrollView)
ON_COMMAND(ID_EDIT_COPY, &CTrendGrafView::OnEditCopy)
ON_WM_HSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_COMMAND(ID_TREND_NOZOOM, &CTrendGrafView::OnNoZoom)
ON_UPDATE_COMMAND_UI(ID_TREND_NOZOOM, &CTrendGrafView::OnUpdateNoZoom)
ON_COMMAND(ID_TREND_CURSOR, &CTrendGrafView::OnToggleCursor)
ON_UPDATE_COMMAND_UI(ID_TREND_CURSOR, &CTrendGrafView::OnUpdateToggleCursor)
ON_COMMAND(ID_TREND_PAUSE, &CTrendGrafView::OnTogglePause)
ON_UPDATE_COMMAND_UI(ID_TREND_PAUSE, &CTrendGrafView::OnUpdateTogglePause)
ON_COMMAND(ID_FILE_PRINT, &CTrendGrafView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CTrendGrafView::OnFilePrintPreview)
ON_MESSAGE(WM_TREND_RESET, &CTrendGrafView::OnTrendReset)
ON_MESSAGE(WM_TREND_DATACHANGED, &CTrendGrafView::OnDataChanged)
ON_MESSAGE(WM_TREND_REFRESH, &CTrendGrafView::OnTrendRefresh)
END_MESSAGE_MAP()

CTrendGrafView::~CTrendGrafView() {
    // The table may already be linked to another graph, so the link is cleared only if it still
    // points here.
    if (m_pTextView && m_pTextView->m_pGrafView == this) m_pTextView->m_pGrafView = nullptr;
    // A set m_pLiveMemory means m_pMemory is the snapshot this view owns; the live store itself is
    // not deleted here.
    if (m_pLiveMemory) delete m_pMemory;
}

void CTrendGrafView::SetUpScrolling() {
    SetScrollSizes(MM_TEXT, CSize(10000, 10000));
    EnableScrollBar(SB_HORZ, ESB_DISABLE_BOTH);
    ShowScrollBar(SB_BOTH, TRUE);
    // The bars were just changed directly, so the remembered states no longer hold.
    m_barEnabledX = m_barEnabledY = BarEnabled::unknown;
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

// The screen picture reaches the window from the off-screen surface; the paint DC is not drawn on.
void CTrendGrafView::OnDraw(CDC* dc) {
    if (!m_pMemory || !m_pMemory->GetTrendData()) return;
    // Cleared on each draw, so a value left by an earlier one cannot carry over.
    m_bMonochrome = FALSE;
    if (dc->IsPrinting())
        PrintPage(*dc, m_pMemory->GetTrendData());
    else
        Redraw(nullptr);
}
