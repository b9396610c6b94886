#include "classlib/wnd/print_dialog.h"

#include "classlib/wnd/wnd.h"

namespace {

kx::PrintDialogHook g_printHook = nullptr;
void* g_printHookContext = nullptr;

}  // namespace

namespace kx {

void SetPrintDialogHook(PrintDialogHook hook, void* ctx) {
    g_printHook = hook;
    g_printHookContext = ctx;
}

bool RunPrintDialogHook(bool defaultsOnly, INT_PTR* answer, CDC** printer) {
    if (!g_printHook) return false;
    *printer = nullptr;
    *answer = g_printHook(g_printHookContext, defaultsOnly, printer);
    return true;
}

}  // namespace kx

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : m_pd{} {
    m_pd.lStructSize = sizeof m_pd;
    // Page setup asks for no DC; a print dialog has one returned in hDC.
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.hwndOwner = parent ? parent->m_hWnd : nullptr;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = static_cast<WORD>(kUnknownPageCount);
    m_pd.nFromPage = 1;
    m_pd.nToPage = static_cast<WORD>(kUnknownPageCount);
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog() {
    if (m_pd.hDC) ::DeleteDC(m_pd.hDC);  // a printer DC nobody took over
    if (m_pd.hDevMode) GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames) GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal() {
    INT_PTR answer = 0;
    if (kx::RunPrintDialogHook(false, &answer, &m_pStandInDC)) return answer;
    if (!m_pd.hwndOwner) m_pd.hwndOwner = ::GetActiveWindow();
    // PrintDlgA returns zero both for cancel and for failure; only the extended error tells them
    // apart.
    if (::PrintDlgA(&m_pd)) return IDOK;
    return ::CommDlgExtendedError() == 0 ? IDCANCEL : 0;
}

HDC CPrintDialog::CreatePrinterDC() {
    if (!m_pd.hDevNames) return nullptr;
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    const auto* mode = m_pd.hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    // The offsets in DEVNAMES count characters from its start, which are bytes in the ANSI
    // version.
    const char* base = reinterpret_cast<const char*>(names);
    HDC dc = ::CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, base + names->wOutputOffset,
                         mode);
    if (mode) ::GlobalUnlock(m_pd.hDevMode);
    ::GlobalUnlock(m_pd.hDevNames);
    // The previous DC goes even when the new one could not be made, so handles obtained earlier
    // must not be used after this call.
    if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
    m_pd.hDC = dc;
    return dc;
}

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE)) {}

CPrintInfo::~CPrintInfo() { delete m_pPD; }
