// Host exports: settings, channel attributes and current values of the recording.
#include "host/export_guard.h"
#include "host/host_state.h"
#include "kurvex.h"

namespace {

// The live store's block, or null when it holds none.
TrendBlock* Block() { return g_TrendMemory.GetTrendData(); }

// Gives a pointer into the live block itself, not a copy. The range test uses the array size of
// 12, not the block's AnalogCount: with 4 channels configured, channel 7 still yields its record,
// while 12 and -1 yield null.
const AnalogChannelRec* AnalogRecord(int32_t ch) {
    TrendBlock* b = Block();
    return b && ch >= 0 && ch < ZELVO_MAX_ANALOG ? &b->Analog[ch] : nullptr;
}

// Same rule as AnalogRecord, with indexes 0 to 21 accepted whatever DigitalCount says.
const DigitalChannelRec* DigitalRecord(int32_t ch) {
    TrendBlock* b = Block();
    return b && ch >= 0 && ch < ZELVO_MAX_DIGITAL ? &b->Digital[ch] : nullptr;
}

// R is named by the caller and Field is deduced, so each export fixes its own result type and the
// cast widens the packed field to it. The block is looked up inside the guarded call on every
// query, so no pointer is kept between calls.
template <typename R, typename Field>
R FromBlock(R none, Field field) {
    return RunExport<R>(none, [&] {
        const TrendBlock* b = Block();
        return b ? static_cast<R>(field(*b)) : none;
    });
}

// A missing block and an index out of range end in the same answer, none, so the host cannot tell
// the two apart.
template <typename R, typename Field>
R FromAnalog(int32_t ch, R none, Field field) {
    return RunExport<R>(none, [&] {
        const AnalogChannelRec* a = AnalogRecord(ch);
        return a ? static_cast<R>(field(*a)) : none;
    });
}

template <typename R, typename Field>
R FromDigital(int32_t ch, R none, Field field) {
    return RunExport<R>(none, [&] {
        const DigitalChannelRec* d = DigitalRecord(ch);
        return d ? static_cast<R>(field(*d)) : none;
    });
}

}  // namespace

extern "C" {

// Needs no block: the counter belongs to the library, and KxTestResetLibrary sets it back to 0.
int32_t KX_API KurvexGetInstance(void) {
    return RunExport<int32_t>(0, [] { return g_InstanceCount; });
}

// The field is a signed 16-bit number, so the widening keeps its sign: a stored -5 is answered as
// -5.
int32_t KX_API KurvexGetScaleLeft(void) {
    return FromBlock<int32_t>(0, [](const TrendBlock& b) { return b.ScaleLeft; });
}

int32_t KX_API KurvexGetScaleRight(void) {
    return FromBlock<int32_t>(0, [](const TrendBlock& b) { return b.ScaleRight; });
}

// The array decays to a pointer into the block, so the host must not free it or use it after the
// block is gone.
const char* KX_API KurvexGetName(void) {
    return FromBlock<const char*>(nullptr, [](const TrendBlock& b) { return b.Name; });
}

int32_t KX_API KurvexGetChannelsAnalog(void) {
    return FromBlock<int32_t>(0, [](const TrendBlock& b) { return b.AnalogCount; });
}

int32_t KX_API KurvexGetChannelsDigital(void) {
    return FromBlock<int32_t>(0, [](const TrendBlock& b) { return b.DigitalCount; });
}

// Answers the 16-bit Capacity field, hence 0 to 65535; the time between samples comes from
// KurvexGetCycle.
int32_t KX_API KurvexGetCycleTime(void) {
    return FromBlock<int32_t>(0, [](const TrendBlock& b) { return b.Capacity; });
}

int32_t KX_API KurvexGetAbsTime(void) {
    return FromBlock<int32_t>(0, [](const TrendBlock& b) { return b.AbsTime; });
}

// Reads the store's own capacity and not the block's, and answers one less: 1000 gives 999. There
// is no block test, so the 0 for "no block" does not apply here.
int32_t KX_API KurvexGetSamples(void) {
    return RunExport<int32_t>(0, [] { return g_TrendMemory.m_nCapacity - 1; });
}

int32_t KX_API KurvexGetCycle(void) {
    return RunExport<int32_t>(0, [] { return static_cast<int32_t>(g_TrendMemory.m_nCycleMs); });
}

// 0 is also the COLORREF for black, so it does not prove that the channel is missing.
uint32_t KX_API KurvexGetAnalogColor(int32_t ch) {
    return FromAnalog<uint32_t>(ch, 0, [](const AnalogChannelRec& a) { return a.Color; });
}

uint32_t KX_API KurvexGetDigitalColor(int32_t ch) {
    return FromDigital<uint32_t>(ch, 0, [](const DigitalChannelRec& d) { return d.Color; });
}

// 0.0 may be a real limit as well as the answer for a missing record.
float KX_API KurvexGetAnalogMin(int32_t ch) {
    return FromAnalog<float>(ch, 0.0f, [](const AnalogChannelRec& a) { return a.Min; });
}

float KX_API KurvexGetAnalogMax(int32_t ch) {
    return FromAnalog<float>(ch, 0.0f, [](const AnalogChannelRec& a) { return a.Max; });
}

// Hands on the stored 16-bit value without reducing it to 0 or 1, so test it against zero.
int32_t KX_API KurvexGetAnalogVisible(int32_t ch) {
    return FromAnalog<int32_t>(ch, 0, [](const AnalogChannelRec& a) { return a.Visible; });
}

int32_t KX_API KurvexGetDigitalVisible(int32_t ch) {
    return FromDigital<int32_t>(ch, 0, [](const DigitalChannelRec& d) { return d.Visible; });
}

// Points into the record's 17-byte Name field; null means no record, while an unnamed channel
// gives an empty string.
const char* KX_API KurvexGetAnalogName(int32_t ch) {
    return FromAnalog<const char*>(ch, nullptr, [](const AnalogChannelRec& a) { return a.Name; });
}

const char* KX_API KurvexGetDigitalName(int32_t ch) {
    return FromDigital<const char*>(ch, nullptr, [](const DigitalChannelRec& d) { return d.Name; });
}

// The caller's array must have room for HostDigitalValues() entries, because no size is passed.
// The result is 0 on every path and says nothing about how many values were written.
int32_t KX_API KurvexGetDigital(short* out) {
    return RunExport<int32_t>(0, [&] {
        if (!out) return 0;
        const CTrendMemory& m = g_TrendMemory;
        const int n = HostDigitalValues();
        for (int j = 0; j < n; ++j) out[j] = static_cast<short>(m.m_nDigitalValue[j]);
        return 0;
    });
}

// Data flows from the caller into the store: in is read for HostAnalogValues() entries and
// overwrites the current analog values. A null pointer leaves them as they were.
int32_t KX_API KurvexGetAnalog(const float* in) {
    return RunExport<int32_t>(0, [&] {
        if (!in) return 0;
        CTrendMemory& m = g_TrendMemory;
        const int n = HostAnalogValues();
        for (int i = 0; i < n; ++i) m.m_fAnalogValue[i] = in[i];
        return 0;
    });
}

}  // extern "C"
