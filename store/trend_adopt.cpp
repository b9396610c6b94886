// Moving a recording from a staging store into the live store.
#include <string.h>

#include "store/trend_memory.h"

// Copies only the settings: the handle, the block and array pointers, the current input values and
// m_bBusy stay as they are. CopyFrom and AdoptFrom both depend on this list, so a new setting must
// be added here or it stays behind in the source.
void CTrendMemory::TakeSettingsFrom(const CTrendMemory& s) {
    m_bStopped = s.m_bStopped;
    m_bFrozen = s.m_bFrozen;
    m_bPauseAllowed = s.m_bPauseAllowed;
    m_nCapacity = s.m_nCapacity;
    m_nCycleMs = s.m_nCycleMs;
    m_nHostCycleMs = s.m_nHostCycleMs;
    m_bInfinite = s.m_bInfinite;
    m_bAbsTime = s.m_bAbsTime;
    m_bChangeTime = s.m_bChangeTime;
    m_nScaleLeft = s.m_nScaleLeft;
    m_nScaleRight = s.m_nScaleRight;
    m_strCycleList = s.m_strCycleList;
    m_nDataSource = s.m_nDataSource;
    memcpy(m_nViewFlags, s.m_nViewFlags, sizeof m_nViewFlags);
    m_nAnalogCount = s.m_nAnalogCount;
    m_nDigitalCount = s.m_nDigitalCount;
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
        m_strAnalogName[i] = s.m_strAnalogName[i];
        m_crAnalog[i] = s.m_crAnalog[i];
        m_bAnalogVisible[i] = s.m_bAnalogVisible[i];
        m_fAnalogMin[i] = s.m_fAnalogMin[i];
        m_fAnalogMax[i] = s.m_fAnalogMax[i];
    }
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
        m_strDigitalName[j] = s.m_strDigitalName[j];
        m_crDigital[j] = s.m_crDigital[j];
        m_bDigitalVisible[j] = s.m_bDigitalVisible[j];
    }
    m_strTitle = s.m_strTitle;
    m_strText1 = s.m_strText1;
    m_strText2 = s.m_strText2;
    m_nViewOption = s.m_nViewOption;
    m_nViewerCx = s.m_nViewerCx;
    m_nViewerCy = s.m_nViewerCy;
    m_nVisiblePercent = s.m_nVisiblePercent;
    m_nCycleAccu = s.m_nCycleAccu;
}

// Adopting from itself must return first, because ReleaseBlock would destroy the very block that
// is to be taken over.
void CTrendMemory::AdoptFrom(CTrendMemory& source) {
    if (&source == this) return;
    ReleaseBlock();
    TakeSettingsFrom(source);
    m_hTrend = source.m_hTrend;
    // This hands over ownership: with the handle still set, the source's destructor would destroy
    // the block this store now uses.
    source.m_hTrend = 0;
    // With its handle at 0, this lookup sets the source's m_pBlock to null.
    source.GetTrendData();
    // No pointer may be left into the block that was released.
    memset(m_pAnalogData, 0, sizeof m_pAnalogData);
    memset(m_pDigitalData, 0, sizeof m_pDigitalData);
    m_pTimeData = nullptr;
    BindArrays();
    GetTrendData();
}
