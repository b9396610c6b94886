/*
 * Defines the state the host's exports share and limits how many values pass between the host's
 * arrays and the live store.
 */
#include "host/host_state.h"

#include <algorithm>

int32_t g_InstanceCount = 0;
CFrameWnd* g_pFrame = nullptr;
CSplitterWnd* g_pSplitter = nullptr;
CTrendTextView* g_pTextView = nullptr;
CTrendGrafView* g_pGrafView = nullptr;
int32_t g_HostAnalogCount = 0;
int32_t g_HostDigitalCount = 0;
bool g_bImportRunning = false;
bool g_bImportShown = false;

BOOL IsValidWnd(const CWnd* wnd) {
    if (!wnd) return FALSE;
    return IsWindow(wnd->m_hWnd) ? TRUE : FALSE;
}

int HostAnalogValues() {
    // A store count of 8 and a host count of 5 give at most 5.
    return std::min({g_TrendMemory.m_nAnalogCount, g_HostAnalogCount, static_cast<int32_t>(ZELVO_MAX_ANALOG)});
}

int HostDigitalValues() {
    return std::min({g_TrendMemory.m_nDigitalCount, g_HostDigitalCount, static_cast<int32_t>(ZELVO_MAX_DIGITAL)});
}
