/*
 * Keeps the registered application object and gives access to its INI profile. SetModule derives
 * the names from the module's path; it runs in the constructor with the instance recorded so far
 * and again from AfxWinInit, so either may come first. Integer and binary writes become text and
 * go through WriteProfileString, and each access asks ProfileFile anew for the file.
 */
#include "classlib/winapp.h"

#include "classlib/module_state.h"
#include "classlib/seams.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* g_pApp = nullptr;
}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }

CWinApp::CWinApp(const char* appName)
    : m_hInstance(nullptr),
      m_pszAppName(nullptr),
      m_pszProfileName(nullptr),
      m_bNameGiven(appName != nullptr),
      m_strAppName(appName) {
    g_pApp = this;
    SetModule(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
}

CWinApp::~CWinApp() {
    // A later application object may have replaced this one, and its registration must stay.
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetModule(HINSTANCE instance) {
    m_hInstance = instance;
    char path[MAX_PATH] = "";
    GetModuleFileNameA(instance, path, sizeof path);
    CString title(path);
    // Without a backslash ReverseFind gives -1 and Mid(0) keeps the whole text. A module trend.dll
    // gives the title trend and the profile trend.INI.
    title = title.Mid(title.ReverseFind('\\') + 1);
    const int dot = title.ReverseFind('.');
    if (dot >= 0) title = title.Left(dot);
    if (!m_bNameGiven) m_strAppName = title;
    m_strProfileName = title + ".INI";
    // Set last, because assigning the strings can move the text these pointers refer to.
    m_pszAppName = m_strAppName;
    m_pszProfileName = m_strProfileName;
}

const char* CWinApp::ProfileFile() const {
    const char* redirected = kx::ProfileNameOverride();
    return redirected ? redirected : m_pszProfileName;
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
    return GetPrivateProfileIntA(section, entry, defaultValue, ProfileFile());
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
    CString text;
    text.Format("%d", value);
    return WriteProfileString(section, entry, text);
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
    CString value;
    // The profile API tells only how much it copied: grow until the value fits.
    for (DWORD size = 256;; size *= 2) {
        const DWORD n = GetPrivateProfileStringA(section, entry, defaultValue ? defaultValue : "",
                                                 value.GetBuffer(static_cast<int>(size)), size, ProfileFile());
        // A cut value returns size - 1, or size - 2 when a null section or entry asks for a list.
        // At size 256 a count of 253 is accepted, while 254 tries again with 512; growth ends at
        // 16 MB.
        if (n + 2 < size || size >= (1u << 24)) {
            value.ReleaseBuffer(static_cast<int>(n < size ? n : 0));
            return value;
        }
    }
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
    return WritePrivateProfileStringA(section, entry, value, ProfileFile());
}

BOOL CWinApp::WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes) {
    // The doubled length must fit an int: 0x3FFFFFFF bytes give 0x7FFFFFFE letters.
    if (bytes > 0x3FFFFFFF || (!data && bytes)) return FALSE;
    CString text;
    char* out = text.GetBufferSetLength(static_cast<int>(bytes * 2));
    for (UINT i = 0; i < bytes; ++i) {
        // The byte 0x2F becomes "PC": 'A' + 15, then 'A' + 2.
        out[2 * i] = static_cast<char>('A' + (data[i] & 0x0F));
        out[2 * i + 1] = static_cast<char>('A' + (data[i] >> 4));
    }
    text.ReleaseBuffer(static_cast<int>(bytes * 2));
    return WriteProfileString(section, entry, text);
}

void AfxWinInit(HINSTANCE instance) {
    CModuleState* library = AfxGetStaticModuleState();
    library->m_hCurrentInstanceHandle = instance;
    library->m_hCurrentResourceHandle = instance;
    if (g_pApp) g_pApp->SetModule(instance);
}
