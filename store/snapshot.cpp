// The pause snapshot: a store with a copy of another store's block and settings.
#include "store/trend_memory.h"

BOOL CTrendMemory::CopyFrom(CTrendMemory& source) {
    Reset();  // a block held so far would otherwise be lost
    m_strCycleList.Empty();
    m_hTrend = ZelvoCopy(source.m_hTrend);
    if (!m_hTrend) return 0;
    // The snapshot takes the source's settings but for those it never shows:
    // they keep their values after Reset.
    TakeSettingsFrom(source);
    m_bStopped = 0;
    m_bChangeTime = 1;
    m_strCycleList.Empty();
    m_nViewFlags[0] = 1;
    BindArrays();
    return 1;
}
