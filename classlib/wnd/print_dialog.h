// Printing in the class library: the print dialog, what one print job knows
// (CPrintInfo), and the stand-in that tests put in the dialog's and the
// printer's place.
#pragma once
#include <windows.h>

#include <commdlg.h>

#include "classlib/cstring.h"
#include "classlib/gdi/dc.h"
#include "classlib/geometry.h"

class CWnd;

// The common print dialog over its PRINTDLGA record.
class CPrintDialog {
public:
    CPrintDialog(BOOL printSetupOnly, DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                                    PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                 CWnd* parent = nullptr);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // IDOK or IDCANCEL; 0 when the dialog failed (no printer, among others).
    INT_PTR DoModal();
    // The printer DC the dialog made (PD_RETURNDC); the dialog deletes it
    // unless the caller takes it over (and clears m_pd.hDC).
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // A DC for the printer that the dialog's device names select; null when none.
    HDC CreatePrinterDC();

    PRINTDLGA m_pd;
    // A test's stand-in printer, used in place of m_pd.hDC; not owned.
    CDC* m_pStandInDC = nullptr;
};

struct CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

    CPrintDialog* m_pPD;        // owned
    BOOL m_bDirect = FALSE;     // print without asking
    BOOL m_bPreview = FALSE;    // drawing for the print preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    CRect m_rectDraw;           // the page's printable area, device units
};

// No page count set: only page 1 is printed.
const UINT kUnknownPageCount = 0xFFFF;

namespace kx {

// Stands in for the print dialog and the printer: answers IDOK with the DC to
// print on (the test keeps it), IDCANCEL, or 0 when there is no printer. With
// defaultsOnly the question is the printer's default settings (no dialog).
typedef INT_PTR (*PrintDialogHook)(void* ctx, bool defaultsOnly, CDC** printer);
void SetPrintDialogHook(PrintDialogHook hook, void* ctx);

// Runs the hook when one is set; false when none is.
bool RunPrintDialogHook(bool defaultsOnly, INT_PTR* answer, CDC** printer);

}  // namespace kx
