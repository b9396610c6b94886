// Moving channel configurations and display settings in and out of blocks.
#include <math.h>
#include <string.h>

#include "trendblock/channel_config.h"

#include "trendblock/block_table.h"
#include "trendblock/text_field.h"

namespace {

// Moves trend settings between blocks looked up by handle and the caller's records, as plain
// copies on the way out and with repairs on the way in. Reading needs a matching Size in the
// caller's record, while setting first compares the record with what the block holds and then
// clamps scales, terminates texts and widens ranges. The default settings take the same read path
// through a short-lived block. What a viewer has to show is stored in the block before its window
// is told.
const uint32_t kConfigSize = sizeof(TrendChannelConfig);
const uint32_t kDisplaySize = sizeof(TrendDisplaySettings);

void CopyConfigFromBlock(const TrendBlock* b, TrendChannelConfig* cfg) {
    cfg->ScaleLeft = b->ScaleLeft;
    cfg->ScaleRight = b->ScaleRight;
    cfg->AbsTime = b->AbsTime;
    cfg->bChangeTime = b->bChangeTime;
    memcpy(cfg->Analog, b->Analog, sizeof cfg->Analog);
    memcpy(cfg->Digital, b->Digital, sizeof cfg->Digital);
}

void CopyDisplayFromBlock(const TrendBlock* b, TrendDisplaySettings* disp) {
    memcpy(disp->ViewFlags, b->ViewFlags, sizeof disp->ViewFlags);
    disp->ViewerCx = b->ViewerCx;
    disp->ViewerCy = b->ViewerCy;
    disp->VisiblePercent = b->VisiblePercent;
    disp->ViewOption = b->ViewOption;
    disp->DataSource = b->DataSource;
    CopyTextField(disp->Text1, sizeof disp->Text1, b->Text1, sizeof b->Text1);
    CopyTextField(disp->Text2, sizeof disp->Text2, b->Text2, sizeof b->Text2);
}

// With three analog channels last is 2, so 5 becomes 2, while -4 becomes none: -1 for the left
// scale, 0 for the right.
int16_t ClampScale(int16_t given, int16_t none, int16_t last) {
    if (given < 0) return none;
    return given < last ? given : last;
}

// Every analog range must come out with Max > Min: the views divide by the width.
void MakeRangeValid(AnalogChannelRec& a) {
    if (!isfinite(a.Min)) a.Min = 0.0f;
    if (a.Min >= 3.0e38f) a.Min = 3.0e38f;  // leaves room for a greater Max
    const float wide = a.Min + 0.01f;
    // The negated test also catches a NaN Max, which compares false with everything. Min 5 and Max
    // 5 give 5.01.
    if (!(a.Max > wide)) a.Max = wide;
    // Far from zero the 0.01 is lost in rounding: near 1000000 floats lie 0.0625 apart, so wide
    // equals Min and Max has to step to 1000000.0625.
    if (!(a.Max > a.Min)) a.Max = nextafterf(a.Min, INFINITY);
}

}  // namespace

void ApplyDisplaySettings(TrendBlock* b, const TrendDisplaySettings& disp) {
    memcpy(b->ViewFlags, disp.ViewFlags, sizeof b->ViewFlags);
    b->ViewerCx = disp.ViewerCx;
    b->ViewerCy = disp.ViewerCy;
    b->VisiblePercent = disp.VisiblePercent;
    b->DataSource = disp.DataSource;
    b->ViewOption = disp.ViewOption;
    CopyTextField(b->Text1, sizeof b->Text1, disp.Text1, sizeof disp.Text1);
    CopyTextField(b->Text2, sizeof b->Text2, disp.Text2, sizeof disp.Text2);
}

extern "C" {

int32_t KX_API ZelvoGetChannelConfig(uint32_t handle, TrendChannelConfig* cfg, TrendDisplaySettings* disp) {
    const TrendBlock* b = FindTrendBlock(handle);
    if (!b || !cfg || cfg->Size != kConfigSize) return -1;
    CopyConfigFromBlock(b, cfg);
    if (disp) CopyDisplayFromBlock(b, disp);
    return 0;
}

int32_t KX_API ZelvoSetChannelConfig(uint32_t handle, const TrendChannelConfig* cfg,
                                     const TrendDisplaySettings* disp) {
    if (!cfg) return -1;
    TrendChannelConfig current;
    // The comparison below covers the whole record, so bytes that CopyConfigFromBlock does not set
    // need a fixed value.
    memset(&current, 0, sizeof current);
    current.Size = kConfigSize;
    TrendBlock* b = FindTrendBlock(handle);
    if (b) CopyConfigFromBlock(b, &current);
    // An equal record ends here, before disp is looked at and without a redraw. For an unknown
    // handle current is zero apart from Size, and a record equal to that returns 0, not -1.
    if (memcmp(cfg, &current, sizeof current) == 0) return 0;
    if (!b) return -1;
    if (cfg->Size != kConfigSize) return 0;

    const int16_t last = b->AnalogCount > 0 ? static_cast<int16_t>(b->AnalogCount - 1) : 0;
    b->ScaleLeft = ClampScale(cfg->ScaleLeft, -1, last);
    b->ScaleRight = ClampScale(cfg->ScaleRight, 0, last);
    b->AbsTime = cfg->AbsTime;
    b->bChangeTime = cfg->bChangeTime;
    if (disp) ApplyDisplaySettings(b, *disp);
    memcpy(b->Analog, cfg->Analog, sizeof b->Analog);
    memcpy(b->Digital, cfg->Digital, sizeof b->Digital);
    for (auto& a : b->Analog) {
        // The records were copied whole, so a caller's text may fill its field without a NUL.
        a.Name[sizeof a.Name - 1] = '\0';
        a.Text[sizeof a.Text - 1] = '\0';
        MakeRangeValid(a);
    }
    for (auto& d : b->Digital) {
        d.Name[sizeof d.Name - 1] = '\0';
        d.Text[sizeof d.Text - 1] = '\0';
    }
    const HWND viewer = ViewerWindowOf(b);
    if (viewer && IsWindow(viewer)) InvalidateRect(viewer, nullptr, TRUE);
    return 0;
}

int32_t KX_API ZelvoGetDefault(TrendChannelConfig* cfg, TrendDisplaySettings* disp) {
    if (!cfg) return -1;
    const uint32_t handle = ZelvoAlloc(0, BlockSizeFor(10, 1, 1));
    if (!handle) return -1;
    TrendBlock* b = FindTrendBlock(handle);
    b->CycleMs = 100;
    // The capacity and channel counts repeat the 10, 1 and 1 that sized the allocation; they are
    // set before the arrays are laid out.
    b->Capacity = 10;
    b->RingMode = 1;
    b->AnalogCount = 1;
    b->DigitalCount = 1;
    b->OwnerModule = 0;
    b->Tag = 2911;
    b->TimeSpan = 1.0f;
    b->ConfigChanged = 1;
    LayOutDataArrays(b);
    ZelvoSetDefault(handle);
    // ZelvoGetChannelConfig refuses a record with another Size, so it is filled in here and the
    // caller need not set it.
    cfg->Size = kConfigSize;
    if (disp) disp->Size = kDisplaySize;
    const int32_t result = ZelvoGetChannelConfig(handle, cfg, disp);
    ZelvoDestroy(handle);
    return result;
}

int32_t KX_API ZelvoIsChannelConfigChanged(uint32_t handle, int32_t clear) {
    TrendBlock* b = FindTrendBlock(handle);
    if (!b) return -1;
    const int32_t changed = b->ConfigChanged != 0 ? 1 : 0;
    if (clear != 0) b->ConfigChanged = 0;
    return changed;
}

int32_t KX_API ZelvoSetTitle(uint32_t handle, const char* title) {
    // A title that leaves no room for its NUL is refused, not cut.
    if (!title || strnlen(title, sizeof(TrendBlock::Title)) >= sizeof(TrendBlock::Title)) return -1;
    TrendBlock* b = FindTrendBlock(handle);
    if (!b) return -1;
    CopyTextField(b->Title, sizeof b->Title, title, sizeof b->Title);
    return 0;
}

int32_t KX_API ZelvoSetLanguage(uint32_t handle, uint32_t language) {
    if (language > 2) return -1;
    TrendBlock* b = FindTrendBlock(handle);
    if (!b) return -1;
    // SendMessageA returns only after the viewer has handled the message, so the new language must
    // already be stored.
    b->Language = static_cast<uint16_t>(language);
    const HWND viewer = ViewerWindowOf(b);
    if (viewer && IsWindow(viewer)) SendMessageA(viewer, WM_TREND_LANGUAGE, handle, 0);
    return 0;
}

}  // extern "C"
