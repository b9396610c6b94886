// Commands of the graph view: pause on a snapshot, the clipboard picture and
// printing.
#include "classlib/classlib_res.h"
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/print_dialog.h"
#include "store/trend_memory.h"
#include "views/graph/trend_graf_view.h"
#include "views/named_views.h"
#include "views/table/trend_text_view.h"
#include "views/trend_messages.h"

namespace {

// The view named "Table" in a frame that keeps views by name, when it is a
// live view other than self.
CView* NamedTableView(CWnd* self, CFrameWnd* frame) {
    auto* named = dynamic_cast<CNamedViews*>(frame);
    if (!named) return nullptr;
    HWND hwnd = named->NamedViewWindow("Table");
    if (!hwnd || hwnd == self->m_hWnd || !::IsWindow(hwnd)) return nullptr;
    return dynamic_cast<CView*>(CWnd::FromHandlePermanent(hwnd));
}

}  // namespace

void CTrendGrafView::ShowStore(CTrendMemory* store) {
    m_pMemory = store;
    if (m_pTextView) m_pTextView->m_pMemory = store;
}

void CTrendGrafView::OnTogglePause() {
    if (!m_pMemory) return;
    if (m_pMemory->m_bFrozen) {
        m_pMemory->m_bFrozen = FALSE;
        if (m_pLiveMemory) {
            CTrendMemory* snapshot = m_pMemory;
            ShowStore(m_pLiveMemory);
            m_pLiveMemory = nullptr;
            delete snapshot;
        }
    } else {
        m_pLiveMemory = m_pMemory;
        auto* snapshot = new CTrendMemory;
        snapshot->CopyFrom(*m_pLiveMemory);  // without a free block the snapshot shows nothing until resumed
        snapshot->m_bFrozen = TRUE;
        ShowStore(snapshot);
    }
    Redraw(nullptr);
}

void CTrendGrafView::OnUpdateTogglePause(CCmdUI* cmdUI) {
    if (!m_pMemory) return;
    cmdUI->SetCheck(m_pMemory->m_bFrozen ? 1 : 0);
    cmdUI->Enable(m_pMemory->m_bPauseAllowed && !m_pMemory->m_bStopped);
}

BOOL CTrendGrafView::OnPreparePrinting(CPrintInfo* info) {
    info->m_pPD->m_pd.Flags |= PD_NOPAGENUMS;
    return DoPreparePrinting(info);
}

void CTrendGrafView::OnFilePrint() {
    if (CView* table = NamedTableView(this, GetParentFrame())) {
        table->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
        return;
    }
    CScrollView::OnFilePrint();
}

void CTrendGrafView::OnFilePrintPreview() {
    if (CView* table = NamedTableView(this, GetParentFrame())) {
        table->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
        return;
    }
    CScrollView::OnFilePrintPreview();
}
