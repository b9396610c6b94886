// The recording store: defaults, its block's creation and configuration, profile.
#include "store/trend_memory.h"

#include <string.h>

#include "classlib/module_state.h"
#include "classlib/number_text.h"
#include "classlib/substrings.h"
#include "classlib/winapp.h"
#include "trendblock/block_table.h"
#include "trendblock/channel_config.h"
#include "trendblock/text_field.h"

namespace {
// The profile values Conf, Cycle and Infinite all go under this one section.
const char* const kProfileSection = "";
}  // namespace

// The handle must be 0 before Reset runs, because Reset begins with ReleaseBlock, which would
// otherwise pass an indeterminate handle to ZelvoDestroy.
CTrendMemory::CTrendMemory() : m_hTrend(0), m_pBlock(nullptr), m_pTimeData(nullptr) {
    memset(m_pAnalogData, 0, sizeof m_pAnalogData);
    memset(m_pDigitalData, 0, sizeof m_pDigitalData);
    Reset();
}

CTrendMemory::~CTrendMemory() { ReleaseBlock(); }

// Zeroing the handle makes a second call do nothing, so Reset, Start, AdoptFrom and the destructor
// can each call it without asking whether a block exists.
void CTrendMemory::ReleaseBlock() {
    if (m_hTrend) ZelvoDestroy(m_hTrend);
    m_hTrend = 0;
}

// Releases the block and restores the defaults without making a new block; Start does that. The
// cycle list is not touched here, which is why CopyFrom empties it separately.
void CTrendMemory::Reset() {
    ReleaseBlock();
    m_bStopped = 0;
    m_bFrozen = 0;
    m_bPauseAllowed = 1;
    // 7200 samples at 100 ms each cover 720 seconds, or 12 minutes.
    m_nCapacity = 7200;
    m_nCycleMs = 100;
    m_nHostCycleMs = 100;
    m_bInfinite = 1;
    m_bAbsTime = 0;
    m_bChangeTime = 1;
    m_nScaleLeft = -1;
    m_nScaleRight = 0;
    m_nDataSource = ZELVO_SOURCE_LIVE;
    for (auto& f : m_nViewFlags) f = 1;
    m_nAnalogCount = ZELVO_MAX_ANALOG;
    m_nDigitalCount = ZELVO_MAX_DIGITAL;
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
        m_strAnalogName[i].Format("Analog %d", i + 1);
        m_crAnalog[i] = 0;
        m_bAnalogVisible[i] = i <= 2;
        m_fAnalogValue[i] = 0.0f;
        m_fAnalogMin[i] = 0.0f;
        m_fAnalogMax[i] = 100.0f;
    }
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
        m_strDigitalName[j].Format("Digital %d", j + 1);
        m_crDigital[j] = 0;
        m_bDigitalVisible[j] = j == 0;
        m_nDigitalValue[j] = 0;
    }
    m_strTitle = "-";
    m_strText1 = "";
    m_strText2 = "Settings.Trend";
    m_nViewOption = 0;
    m_nViewerCx = 0x80000000u;
    m_nViewerCy = 0x80000000u;
    m_nVisiblePercent = 100;
    m_bBusy = 0;
    m_nCycleAccu = 0;
}

// Translates the store's fields into the two records the library takes. Both are zeroed first, so
// whatever is not assigned below is 0 rather than leftover stack contents.
void CTrendMemory::BuildRecords(TrendChannelConfig& cfg, TrendDisplaySettings& disp) const {
    memset(&cfg, 0, sizeof cfg);
    memset(&disp, 0, sizeof disp);
    cfg.Size = sizeof cfg;
    cfg.ScaleLeft = static_cast<int16_t>(m_nScaleLeft);
    cfg.ScaleRight = static_cast<int16_t>(m_nScaleRight);
    cfg.AbsTime = static_cast<uint16_t>(m_bAbsTime);
    cfg.bChangeTime = static_cast<uint16_t>(m_bChangeTime);
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
        AnalogChannelRec& a = cfg.Analog[i];
        CopyChannelName(a, m_strAnalogName[i], m_strAnalogName[i].GetLength());
        a.Visible = static_cast<uint16_t>(m_bAnalogVisible[i]);
        a.Color = m_crAnalog[i];
        a.Min = m_fAnalogMin[i];
        a.Max = m_fAnalogMax[i];
    }
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
        DigitalChannelRec& d = cfg.Digital[j];
        CopyChannelName(d, m_strDigitalName[j], m_strDigitalName[j].GetLength());
        d.Visible = static_cast<uint16_t>(m_bDigitalVisible[j]);
        d.Color = m_crDigital[j];
    }
    disp.Size = sizeof disp;
    CopyTextField(disp.Text1, sizeof disp.Text1, m_strText1, m_strText1.GetLength());
    CopyTextField(disp.Text2, sizeof disp.Text2, m_strText2, m_strText2.GetLength());
    disp.ViewOption = static_cast<uint16_t>(m_nViewOption);
    disp.ViewFlags[0] = static_cast<uint16_t>(m_nViewFlags[0]);
    // The stored flags do not map to slots by index: 0, 1, 2 and 3 go to slots 0, 2, 6 and 4. The
    // last two are not in ascending order, and the slots in between stay 0.
    disp.ViewFlags[2] = static_cast<uint16_t>(m_nViewFlags[1]);
    disp.ViewFlags[6] = static_cast<uint16_t>(m_nViewFlags[2]);
    disp.ViewFlags[4] = static_cast<uint16_t>(m_nViewFlags[3]);
    disp.ViewerCx = m_nViewerCx;
    disp.ViewerCy = m_nViewerCy;
    disp.VisiblePercent = static_cast<uint16_t>(m_nVisiblePercent);
    disp.DataSource = static_cast<uint16_t>(m_nDataSource);
}

void CTrendMemory::PushChannelConfig() {
    TrendChannelConfig cfg;
    TrendDisplaySettings disp;
    BuildRecords(cfg, disp);
    ZelvoSetChannelConfig(m_hTrend, &cfg, &disp);
}

// Keeps the cycle if the semicolon-separated list contains it; otherwise takes the first entry and
// saves that choice. With the list "50;100;200" a cycle of 75 becomes 50, while 200 stays and
// nothing is written. A first value of 0 gives 100, the same as Reset's default.
void CTrendMemory::CheckCycleAgainstList() {
    uint32_t first = 0;
    for (int i = 0;; ++i) {
        CString piece;
        if (!AfxExtractSubString(piece, m_strCycleList, i, ';')) break;
        const uint32_t cycle = static_cast<uint32_t>(kx::ParseLong(piece));
        if (i == 0) first = cycle;
        if (cycle == m_nCycleMs) return;
    }
    m_nCycleMs = first != 0 ? first : 100;
    AfxGetApp()->WriteProfileInt(kProfileSection, "Cycle", static_cast<int>(m_nCycleMs));
}

// The cycle is checked first because the new block is created with it. The old block is released
// before the new one is made, so a failed creation returns 0 and leaves the store without any
// block.
BOOL CTrendMemory::Start(BlockData data) {
    CheckCycleAgainstList();
    m_nCycleAccu = 0;
    ReleaseBlock();
    m_hTrend = CreateTrendBlock(AfxGetInstanceHandle(), 0, m_nCycleMs, static_cast<uint32_t>(m_nCapacity),
                                static_cast<uint16_t>(m_bInfinite), static_cast<uint32_t>(m_nAnalogCount),
                                static_cast<uint32_t>(m_nDigitalCount), data);
    if (!m_hTrend) return 0;
    ZelvoReset(m_hTrend);
    BindArrays();
    TrendChannelConfig cfg;
    TrendDisplaySettings disp;
    BuildRecords(cfg, disp);
    ZelvoSetChannelConfig(m_hTrend, &cfg, &disp);
    TrendBlock* block = GetTrendData();
    // The channel record may equal the new block's defaults, in which case the
    // display record was not taken: the data source and visible part must still arrive.
    ApplyDisplaySettings(block, disp);
    block->Language = 0;
    ZelvoSetTitle(m_hTrend, m_strTitle);
    return 1;
}

// Looks the block up by handle on each call and refreshes m_pBlock, so callers should use the
// result rather than a pointer kept from before the block was replaced.
TrendBlock* CTrendMemory::GetTrendData() {
    m_pBlock = m_hTrend ? FindTrendBlock(m_hTrend) : nullptr;
    return m_pBlock;
}

// Works out the array pointers from the layout functions, not from the addresses stored in the
// block. Without a block it returns early, and entries beyond the block's channel counts are not
// written, so old pointers there survive unless the caller clears them as AdoptFrom does.
void CTrendMemory::BindArrays() {
    TrendBlock* block = GetTrendData();
    if (!block) return;
    // The offsets count from the start of the block while data already lies past the header, hence
    // the header size is subtracted again below.
    char* data = reinterpret_cast<char*>(block) + ZELVO_HEADER_SIZE;
    const uint32_t n = LayoutCapacity(block);
    const uint32_t nA = block->AnalogCount, nD = block->DigitalCount;
    for (uint32_t i = 0; i < nA && i < ZELVO_MAX_ANALOG; ++i)
        m_pAnalogData[i] = reinterpret_cast<float*>(data + AnalogArrayOffset(n, i) - ZELVO_HEADER_SIZE);
    for (uint32_t j = 0; j < nD && j < ZELVO_MAX_DIGITAL; ++j)
        m_pDigitalData[j] = reinterpret_cast<uint8_t*>(data + DigitalArrayOffset(n, nA, j) - ZELVO_HEADER_SIZE);
    m_pTimeData = reinterpret_cast<uint32_t*>(data + TimeArrayOffset(n, nA, nD) - ZELVO_HEADER_SIZE);
}

void CTrendMemory::Clear() {
    ZelvoReset(m_hTrend);
    m_bStopped = 0;
    m_bFrozen = 0;
}

// The channel configuration is read back from the block, while the cycle and the infinite setting
// come from the store's own fields.
void CTrendMemory::SaveProfile() {
    CWinApp* app = AfxGetApp();
    TrendChannelConfig cfg;
    TrendDisplaySettings disp;
    cfg.Size = sizeof cfg;
    // If the block cannot supply its configuration, the Conf value saved earlier is left alone;
    // the two integers below are written either way.
    if (ZelvoGetChannelConfig(m_hTrend, &cfg, &disp) == 0)
        app->WriteProfileBinary(kProfileSection, "Conf", reinterpret_cast<const BYTE*>(&cfg), sizeof cfg);
    app->WriteProfileInt(kProfileSection, "Cycle", static_cast<int>(m_nCycleMs));
    app->WriteProfileInt(kProfileSection, "Infinite", m_bInfinite);
}
