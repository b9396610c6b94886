// CWinApp: the library's application object (one per library), its names
// and its profile, an INI file named after the library; the last command
// target of a frame's command routing.
#pragma once
#include <windows.h>

#include "classlib/cstring.h"
#include "classlib/wnd/cmd_target.h"

class CPrintDialog;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Registers itself as AfxGetApp(); without a name the application takes
    // the module's file name without folder and extension.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();  // TRUE
    virtual int ExitInstance();   // 0

    // The print dialog: IDOK, IDCANCEL, or 0 when it failed (no printer).
    INT_PTR DoPrintDialog(CPrintDialog* pd);
    // The default printer's settings into pd, without a dialog; FALSE without a printer.
    BOOL GetPrinterDeviceDefaults(CPrintDialog* pd);

    HINSTANCE m_hInstance;
    const char* m_pszAppName;
    // "<module file name without folder>.INI", given to the profile API
    // without a folder; a test may redirect it (kx::SetProfileNameOverride).
    const char* m_pszProfileName;

    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    // Two letters per byte: 'A' + low four bits, then 'A' + high four bits.
    BOOL WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes);

private:
    friend void AfxWinInit(HINSTANCE instance);
    void SetModule(HINSTANCE instance);
    const char* ProfileFile() const;

    const bool m_bNameGiven;
    CString m_strAppName;
    CString m_strProfileName;
};

CWinApp* AfxGetApp();

// At load: records the library's module (its module state and the
// application's instance and names).
void AfxWinInit(HINSTANCE instance);
