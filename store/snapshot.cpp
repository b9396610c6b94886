// The pause snapshot: a store with a copy of another store's block and settings.
#include "store/trend_memory.h"

BOOL CTrendMemory::CopyFrom(CTrendMemory& source) {
    Reset();  // a block held so far would otherwise be lost
    m_strCycleList.Empty();
    m_hTrend = ZelvoCopy(source.m_hTrend);
    if (!m_hTrend) return 0;
    m_bFrozen = source.m_bFrozen;
    m_bPauseAllowed = source.m_bPauseAllowed;
    m_nCapacity = source.m_nCapacity;
    m_nCycleMs = source.m_nCycleMs;
    m_nHostCycleMs = source.m_nHostCycleMs;
    m_bInfinite = source.m_bInfinite;
    m_bAbsTime = source.m_bAbsTime;
    m_nScaleLeft = source.m_nScaleLeft;
    m_nScaleRight = source.m_nScaleRight;
    m_nDataSource = source.m_nDataSource;
    for (int k = 1; k < 4; ++k) m_nViewFlags[k] = source.m_nViewFlags[k];
    m_nAnalogCount = source.m_nAnalogCount;
    m_nDigitalCount = source.m_nDigitalCount;
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
        m_strAnalogName[i] = source.m_strAnalogName[i];
        m_crAnalog[i] = source.m_crAnalog[i];
        m_bAnalogVisible[i] = source.m_bAnalogVisible[i];
        m_fAnalogMin[i] = source.m_fAnalogMin[i];
        m_fAnalogMax[i] = source.m_fAnalogMax[i];
    }
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
        m_strDigitalName[j] = source.m_strDigitalName[j];
        m_crDigital[j] = source.m_crDigital[j];
        m_bDigitalVisible[j] = source.m_bDigitalVisible[j];
    }
    m_strTitle = source.m_strTitle;
    m_strText1 = source.m_strText1;
    m_strText2 = source.m_strText2;
    m_nViewOption = source.m_nViewOption;
    m_nViewerCx = source.m_nViewerCx;
    m_nViewerCy = source.m_nViewerCy;
    m_nVisiblePercent = source.m_nVisiblePercent;
    m_nCycleAccu = source.m_nCycleAccu;
    BindArrays();
    return 1;
}
