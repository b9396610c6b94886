/*
 * Puts a trend's settings into the store before Start is called, and freezes the store once a
 * reader has filled the samples.
 */
#include "trendfile/import_setup.h"

TrendBlock* StartImportedTrend(CTrendMemory& store, const ImportedTrend& trend) {
    store.m_nCycleMs = trend.cycleMs;
    store.m_nCapacity = trend.capacity;
    store.m_nAnalogCount = trend.analogCount;
    store.m_nDigitalCount = trend.digitalCount;
    store.m_bAbsTime = trend.absTime;
    store.m_bChangeTime = trend.changeTime;
    store.m_nScaleLeft = trend.scaleLeft;
    store.m_nScaleRight = trend.scaleRight;
    store.m_strCycleList.Format("%d", static_cast<int>(trend.cycleMs));
    store.m_nDataSource = trend.source;
    // When Start fails, the settings assigned above are not put back here.
    if (!store.Start(trend.data)) return nullptr;
    return store.GetTrendData();
}

void FreezeImportedTrend(CTrendMemory& store) {
    store.m_bFrozen = 1;
    store.m_bPauseAllowed = 0;
}
