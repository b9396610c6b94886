// Host exports: create the recording, feed it every host cycle, configure and reset it.
#include "classlib/gdi/window_dc.h"
#include "classlib/seams.h"
#include "host/export_guard.h"
#include "host/host_state.h"
#include "kurvex.h"

namespace {

// 0x00RRGGBB from the host into COLORREF order.
COLORREF ColorFromRgb(uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void ResetToDefaultsAndStart() {
    CTrendMemory& m = g_TrendMemory;
    ZelvoReset(m.m_hTrend);
    m.m_bStopped = 0;
    m.m_bFrozen = 0;
    // The host's arrays keep their lengths and its timer its period across the
    // reset: those it gave to KurvexCreate, not those of a file shown now. An
    // imported file's cycle list (its cycle alone) is not the recording's.
    const uint32_t hostCycle = m.m_nHostCycleMs;
    if (g_bImportShown) m.m_strCycleList = g_LiveSettings.m_strCycleList;
    m.Reset();
    if (g_InstanceCount > 0) {
        m.m_nHostCycleMs = hostCycle;
        m.m_nAnalogCount = g_HostAnalogCount;
        m.m_nDigitalCount = g_HostDigitalCount;
    }
    m.Start();
    g_bImportShown = false;
    if (IsValidWnd(g_pGrafView)) g_pGrafView->RebuildWhole();
}

// One sample, and with the wall-clock lock the samples that bring the block up to the clock.
void SampleLockedToClock(CTrendMemory& m) {
    const uint32_t handle = m.m_hTrend;
    // ZelvoCycle may notify a viewer window whose handler replaces the block:
    // it is looked up again after every sample.
    auto sample = [&]() -> const TrendBlock* {
        ZelvoCycle(handle, m.m_fAnalogValue, m.m_nDigitalValue, 1);
        return m.m_hTrend == handle ? m.GetTrendData() : nullptr;
    };
    const TrendBlock* b = m.GetTrendData();
    if (m.m_bAbsTime) {
        const int64_t now = kx::CalendarTimeNow();
        auto behind = [&]() { return now - static_cast<int32_t>(b->StartTime); };
        auto elapsed = [&]() { return static_cast<int64_t>(static_cast<int32_t>(b->ElapsedSec)); };
        if (behind() < elapsed() - 1) return;  // more than a second ahead of the clock
        b = sample();
        for (int extra = 0; extra < 100 && b && behind() > elapsed() + 1; ++extra) b = sample();
    } else {
        b = sample();
    }
    if (b && b->BufferFull) {
        m.m_bFrozen = 1;
        m.m_bStopped = 1;
    }
}

// The host's values into the store, and a sample when the cycle is due.
void TakeHostValues(const float* analog, const short* digital) {
    CTrendMemory& m = g_TrendMemory;
    if (analog) {
        const int n = HostAnalogValues();
        for (int i = 0; i < n; ++i) m.m_fAnalogValue[i] = analog[i];
    }
    if (digital) {
        const int n = HostDigitalValues();
        for (int j = 0; j < n; ++j) m.m_nDigitalValue[j] = static_cast<uint8_t>(digital[j] & 0xFF);
    }
    // An import being read or shown takes no host samples.
    if (m.m_bBusy || g_bImportRunning || g_bImportShown) return;
    m.m_nCycleAccu += m.m_nHostCycleMs;
    if (m.m_nCycleAccu < m.m_nCycleMs) return;
    m.m_nCycleAccu = 0;
    if (!m.GetTrendData()) return;
    SampleLockedToClock(m);
}

}  // namespace

extern "C" {

int32_t KX_API KurvexCreate(int32_t hostCycleMs, int32_t analogCount, int32_t digitalCount) {
    return RunExport<int32_t>(g_InstanceCount, [&] {
        if (g_bImportRunning) return g_InstanceCount;
        CTrendMemory& m = g_TrendMemory;
        if (g_bImportShown) {
            // Recording live again: the live recording's own settings come back
            // (the file's stay with the imported trend), and its marks go.
            m.TakeSettingsFrom(g_LiveSettings);
            m.m_nDataSource = ZELVO_SOURCE_LIVE;
            m.m_bFrozen = 0;
            m.m_bPauseAllowed = 1;
        }
        m.m_bAbsTime = 1;
        m.m_bInfinite = 1;
        m.m_strCycleList = "20;100;200;500;1000;2000;5000;10000;20000";
        m.m_nHostCycleMs = static_cast<uint32_t>(hostCycleMs);
        m.m_nAnalogCount = analogCount;
        m.m_nDigitalCount = digitalCount;
        m.m_nVisiblePercent = 20;
        g_HostAnalogCount = analogCount;
        g_HostDigitalCount = digitalCount;
        m.Start();
        g_bImportShown = false;
        return ++g_InstanceCount;
    });
}

int32_t KX_API KurvexChangeCycle(uint32_t cycleMs) {
    return RunExport<int32_t>(0, [&] {
        if (g_bImportRunning) return 0;
        g_TrendMemory.ChangeCycle(cycleMs);
        g_TrendMemory.SaveProfile();
        return 0;
    });
}

int32_t KX_API KurvexCycle(const float* analog, const short* digital) {
    return RunExport<int32_t>(0, [&] {
        TakeHostValues(analog, digital);
        // Every call, sampled or not, repaints the graph and moves the cursor
        // with the newest sample.
        if (IsValidWnd(g_pGrafView)) {
            CClientDC dc(g_pSplitter);
            g_pGrafView->Redraw(&dc);
            g_pGrafView->UpdateCursorSample();
        }
        return 0;
    });
}

int32_t KX_API KurvexConfig(int32_t scaleLeft, int32_t scaleRight, BOOL absTime) {
    return RunExport<int32_t>(0, [&] {
        if (g_bImportRunning) return 0;
        g_TrendMemory.m_nScaleLeft = scaleLeft;
        g_TrendMemory.m_nScaleRight = scaleRight;
        g_TrendMemory.m_bAbsTime = absTime;
        g_TrendMemory.PushChannelConfig();
        return 0;
    });
}

int32_t KX_API KurvexConfigAnalog(int32_t channel, BOOL visible, const char* name, uint32_t colorRgb, float min,
                                  float max) {
    return RunExport<int32_t>(0, [&] {
        if (g_bImportRunning || channel < 0 || channel >= ZELVO_MAX_ANALOG) return 0;
        CTrendMemory& m = g_TrendMemory;
        m.m_crAnalog[channel] = ColorFromRgb(colorRgb);
        m.m_bAnalogVisible[channel] = visible;
        m.m_strAnalogName[channel] = name ? name : "";
        m.m_fAnalogMin[channel] = min;
        m.m_fAnalogMax[channel] = max;
        m.PushChannelConfig();
        return 0;
    });
}

int32_t KX_API KurvexConfigDigital(int32_t channel, BOOL visible, const char* name, uint32_t colorRgb) {
    return RunExport<int32_t>(0, [&] {
        if (g_bImportRunning || channel < 0 || channel >= ZELVO_MAX_DIGITAL) return 0;
        CTrendMemory& m = g_TrendMemory;
        m.m_crDigital[channel] = ColorFromRgb(colorRgb);
        m.m_bDigitalVisible[channel] = visible;
        m.m_strDigitalName[channel] = name ? name : "";
        m.PushChannelConfig();
        return 0;
    });
}

int32_t KX_API KurvexHardReset(void) {
    // In the library's module state like every export: the redraw needs the
    // library's resources and window maps, not the caller's.
    return RunExport<int32_t>(0, [&] {
        if (g_bImportRunning) return 0;
        ResetToDefaultsAndStart();
        return IsValidWnd(g_pGrafView) ? 1 : 0;
    });
}

int32_t KX_API KurvexReset(void) {
    return RunExport<int32_t>(0, [&] {
        if (g_bImportRunning || !IsValidWnd(g_pGrafView)) return 0;
        if (kx::ShowMessageBox(nullptr, "Do you want to delete all recorded data?", "Information",
                               MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return 0;
        ResetToDefaultsAndStart();
        return IsValidWnd(g_pGrafView) ? 1 : 0;
    });
}

}  // extern "C"
