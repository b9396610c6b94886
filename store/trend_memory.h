// The recording store: the library's settings for its one recording, the
// current input values and the trend block that holds the samples.
#pragma once
#include "classlib/object.h"
#include "classlib/cstring.h"
#include "trendblock/block_data.h"
#include "zelvo.h"

class CTrendMemory : public CObject {
public:
    CTrendMemory();
    ~CTrendMemory() override;

    void Reset();
    // A new block for the store's settings; data says what its sample arrays hold.
    BOOL Start(BlockData data = BlockData::kZeroed);
    void PushChannelConfig();
    TrendBlock* GetTrendData();
    void BindArrays();
    void Clear();
    void SaveProfile();
    void ChangeCycle(uint32_t cycleMs);
    BOOL CopyFrom(CTrendMemory& source);
    // Imports run on a staging store: it takes the live store's settings
    // first, and the live store adopts it only when the import succeeded.
    void TakeSettingsFrom(const CTrendMemory& source);
    // Releases this store's block and takes the source's block and settings;
    // the source is left without a block. The current input values stay.
    void AdoptFrom(CTrendMemory& source);

    BOOL m_bStopped;
    BOOL m_bFrozen;
    BOOL m_bPauseAllowed;
    int32_t m_nCapacity;
    uint32_t m_nCycleMs;
    uint32_t m_nHostCycleMs;
    BOOL m_bInfinite;
    BOOL m_bAbsTime;
    BOOL m_bChangeTime;
    int32_t m_nScaleLeft;
    int32_t m_nScaleRight;
    CString m_strCycleList;
    int32_t m_nDataSource;  // a ZelvoDataSource
    int32_t m_nViewFlags[4];
    int32_t m_nAnalogCount;
    int32_t m_nDigitalCount;
    CString m_strAnalogName[ZELVO_MAX_ANALOG];
    CString m_strDigitalName[ZELVO_MAX_DIGITAL];
    COLORREF m_crAnalog[ZELVO_MAX_ANALOG];
    COLORREF m_crDigital[ZELVO_MAX_DIGITAL];
    BOOL m_bAnalogVisible[ZELVO_MAX_ANALOG];
    BOOL m_bDigitalVisible[ZELVO_MAX_DIGITAL];
    CString m_strTitle;
    CString m_strText1;
    CString m_strText2;
    int32_t m_nViewOption;
    uint32_t m_nViewerCx;
    uint32_t m_nViewerCy;
    int32_t m_nVisiblePercent;
    float m_fAnalogValue[ZELVO_MAX_ANALOG];
    float m_fAnalogMin[ZELVO_MAX_ANALOG];
    float m_fAnalogMax[ZELVO_MAX_ANALOG];
    uint8_t m_nDigitalValue[ZELVO_MAX_DIGITAL];
    uint32_t m_hTrend;
    BOOL m_bBusy;
    TrendBlock* m_pBlock;
    uint32_t m_nCycleAccu;
    float* m_pAnalogData[ZELVO_MAX_ANALOG];
    uint8_t* m_pDigitalData[ZELVO_MAX_DIGITAL];
    uint32_t* m_pTimeData;

private:
    void ReleaseBlock();
    void BuildRecords(TrendChannelConfig& cfg, TrendDisplaySettings& disp) const;
    void CheckCycleAgainstList();
    void ResampleInto(const TrendBlock& old, uint32_t newHandle, uint32_t oldCycle, uint32_t newCycle);
};
