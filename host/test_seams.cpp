// Exports through which tests answer message boxes, set the clock and the
// time zone, redirect the library's profile and reset the library between tests.
#include "kurvex_testing.h"

#include <new>

#include "classlib/seams.h"
#include "host/export_guard.h"
#include "host/host_state.h"
#include "trendblock/block_table.h"
#include "trendfile/regional_format.h"

namespace {

// The store as the library's start built it.
void Rebuild(CTrendMemory& store) {
    store.~CTrendMemory();
    new (&store) CTrendMemory();
}

}  // namespace

extern "C" {

void KX_API KxTestSetMessageBoxAnswer(KxMessageBoxAnswer answer, void* ctx) {
    kx::SetMessageBoxAnswer(answer, ctx);
}

void KX_API KxTestSetClock(int32_t enabled, uint32_t calendarSeconds, uint32_t tickMs) {
    kx::SetTestClock(enabled != 0, calendarSeconds, tickMs);
}

void KX_API KxTestSetTimeZone(int32_t enabled, int32_t minutesEastOfUtc) {
    kx::SetTestTimeZone(enabled != 0, minutesEastOfUtc);
}

void KX_API KxTestSetProfileName(const char* path) { kx::SetProfileNameOverride(path); }

void KX_API KxTestResetLibrary(void) {
    RunExport<int>(0, [] {
        // The trend window first: its views show the live store.
        if (IsValidWnd(g_pFrame)) g_pFrame->DestroyWindow();
        g_pFrame = nullptr;
        g_pSplitter = nullptr;
        g_pTextView = nullptr;
        g_pGrafView = nullptr;
        Rebuild(g_TrendMemory);
        Rebuild(g_TrendMemory2);
        Rebuild(g_LiveSettings);
        while (g_TrendBlockCount > 0) ZelvoDestroy(g_TrendBlockTable[g_TrendBlockCount - 1].handle);
        g_TrendFileHeader = "%Tarvik Trend%\n";
        g_InstanceCount = 0;
        g_HostAnalogCount = 0;
        g_HostDigitalCount = 0;
        g_bImportRunning = false;
        g_bImportShown = false;
        g_RegionalFormat = 0;
        return 0;
    });
    kx::SetMessageBoxAnswer(nullptr, nullptr);
    kx::SetTestClock(false, 0, 0);
    kx::SetTestTimeZone(false, 0);
    kx::SetProfileNameOverride(nullptr);
}

}  // extern "C"
