// Commands of the graph view: pause on a snapshot, the clipboard picture and
// printing.
#include "classlib/classlib_res.h"
#include "classlib/gdi/window_dc.h"
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/print_dialog.h"
#include "store/trend_memory.h"
#include "views/graph/clipboard_picture.h"
#include "views/graph/trend_graf_view.h"
#include "views/named_views.h"
#include "views/print_font.h"
#include "views/table/trend_text_view.h"
#include "views/trend_messages.h"

namespace {

// The view named "Table" in a frame that keeps views by name, when it is a
// live view other than self.
CView* NamedTableView(CWnd* self, CFrameWnd* frame) {
    // A frame of another kind yields null, and so does a handle whose window is gone. Leaving out
    // the view itself keeps the print commands from being sent back to their sender.
    auto* named = dynamic_cast<CNamedViews*>(frame);
    if (!named) return nullptr;
    HWND hwnd = named->NamedViewWindow("Table");
    if (!hwnd || hwnd == self->m_hWnd || !::IsWindow(hwnd)) return nullptr;
    // Looks up permanent objects, so a window without its own C++ object gives null rather than a
    // temporary wrapper.
    return dynamic_cast<CView*>(CWnd::FromHandlePermanent(hwnd));
}

}  // namespace

// Switches both views together, so the table does not go on using a store the graph has left. The
// previous store is not deleted here; that is up to the caller.
void CTrendGrafView::ShowStore(CTrendMemory* store) {
    m_pMemory = store;
    if (m_pTextView) m_pTextView->m_pMemory = store;
}

void CTrendGrafView::OnTogglePause() {
    if (!m_pMemory) return;
    if (m_pMemory->m_bFrozen) {
        m_pMemory->m_bFrozen = FALSE;
        // Resuming from a snapshot: both views return to the live store before the snapshot is
        // deleted, so neither is left with a dangling pointer. A frozen store with no live one
        // behind it is just unfrozen and kept.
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
        // The frozen flag makes LiveBlockShown return null, so new samples no longer change the
        // picture.
        snapshot->m_bFrozen = TRUE;
        ShowStore(snapshot);
        UpdateCursorSample();
    }
    Redraw(nullptr);
}

void CTrendGrafView::OnUpdateTogglePause(CCmdUI* cmdUI) {
    if (!m_pMemory) return;
    cmdUI->SetCheck(m_pMemory->m_bFrozen ? 1 : 0);
    cmdUI->Enable(m_pMemory->m_bPauseAllowed && !m_pMemory->m_bStopped);
}

void CTrendGrafView::OnEditCopy() {
    ClipboardParts parts = {};
    parts.graph = m_bitmapDC.GetBitmap();
    if (m_pTextView) {
        auto* table = reinterpret_cast<CBitmapDC*>(m_pTextView->SendMessage(WM_TREND_GETBITMAP));
        if (table) parts.table = table->GetBitmap();
    }
    parts.ruler = m_bRuler != FALSE;
    parts.rulerX = m_nRulerX;
    parts.plots[0] = m_rcAnalog;
    parts.plots[1] = m_rcDigital;
    if (!OpenClipboard()) return;
    CClientDC client(this);
    // The old content stays when no picture can be made.
    if (std::unique_ptr<CBitmap> picture = MakeClipboardPicture(client, parts)) {
        ::EmptyClipboard();
        // On success the system owns the bitmap and it must be detached; on failure the unique_ptr
        // still deletes it.
        if (::SetClipboardData(CF_BITMAP, static_cast<HBITMAP>(picture->GetSafeHandle()))) picture->Detach();
    }
    ::CloseClipboard();
}

BOOL CTrendGrafView::OnPreparePrinting(CPrintInfo* info) {
    // Has to be set before DoPreparePrinting, which brings up the dialog: it disables the choice
    // of a page range.
    info->m_pPD->m_pd.Flags |= PD_NOPAGENUMS;
    return DoPreparePrinting(info);
}

void CTrendGrafView::PrintPage(CDC& dc, TrendBlock* block) {
    // The table prints first and returns the width it used. That width, the print font and the
    // monochrome flag must be in place before CalcLayout measures the page.
    m_nTextBlockWidth = m_pTextView ? static_cast<int32_t>(m_pTextView->SendMessage(
                                          WM_TREND_PRINTTEXT, 0, reinterpret_cast<LPARAM>(&dc)))
                                    : 0;
    CreatePrintFont(m_font, dc);
    m_bMonochrome = IsMonochromeDevice(dc);
    CalcLayout(&dc, block);
    DrawAll(&dc, block);
    // Back to the screen state. The layout members still hold printer coordinates, so the whole
    // window is invalidated and the following Redraw computes them again.
    m_font.CreateStockObject(ANSI_VAR_FONT);
    m_bMonochrome = FALSE;
    Invalidate(TRUE);
}

void CTrendGrafView::OnFilePrint() {
    // A frame with a table view leaves printing to that view; otherwise the graph prints itself
    // through the base class.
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
