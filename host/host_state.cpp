#include "host/host_state.h"

int32_t g_InstanceCount = 0;
CWnd* g_pFrame = nullptr;
CWnd* g_pSplitter = nullptr;
CWnd* g_pTextView = nullptr;
CWnd* g_pGrafView = nullptr;
int32_t g_HostAnalogCount = 0;
int32_t g_HostDigitalCount = 0;
bool g_bImportRunning = false;
bool g_bImportShown = false;

BOOL IsValidWnd(const CWnd* wnd) {
    if (!wnd || reinterpret_cast<uintptr_t>(wnd) == 0xCDCDCDCDu) return FALSE;
    return IsWindow(wnd->m_hWnd) ? TRUE : FALSE;
}
