// The application's side of printing: the print dialog and the default printer.
#include "classlib/winapp.h"
#include "classlib/wnd/print_dialog.h"

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pd) { return pd->DoModal(); }

BOOL CWinApp::GetPrinterDeviceDefaults(CPrintDialog* pd) {
    INT_PTR answer = 0;
    // When the hook takes the call, its answer is final, and IDOK counts only with a DC.
    if (kx::RunPrintDialogHook(true, &answer, &pd->m_pStandInDC)) return answer == IDOK && pd->m_pStandInDC;
    if (pd->m_pd.hDevNames) return TRUE;
    PRINTDLGA defaults = pd->m_pd;
    defaults.Flags = PD_RETURNDEFAULT;
    // PD_RETURNDEFAULT requires both handles to be null. Working on a copy keeps pd's own flags,
    // and leaves pd unchanged on failure.
    defaults.hDevMode = defaults.hDevNames = nullptr;
    if (!::PrintDlgA(&defaults)) return FALSE;
    pd->m_pd.hDevMode = defaults.hDevMode;
    pd->m_pd.hDevNames = defaults.hDevNames;
    return TRUE;
}
