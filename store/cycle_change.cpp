// Moving the recording to another cycle, with its stored samples resampled.
#include <string.h>

#include "classlib/module_state.h"
#include "store/trend_memory.h"
#include "trendblock/block_table.h"

namespace {

bool IsAnalogGap(float v) { return v == ZELVO_ANALOG_GAP; }

// One resampled sample on its way into the new block, with the channels that carry no value.
struct NewSample {
    float analog[ZELVO_MAX_ANALOG];
    uint8_t digital[ZELVO_MAX_DIGITAL];
    bool digitalGap[ZELVO_MAX_DIGITAL];
};

// Feeds resampled samples into the new block and keeps the old-time position of
// the newest one it took, so the new block's clock can be set to match.
class Resampler {
public:
    Resampler(uint32_t handle, int nD) : handle_(handle), nD_(nD) {}

    // False once a stop-when-full ring refuses further samples.
    bool Put(const NewSample& s, int64_t msBeforeNewest) {
        const int32_t result = ZelvoCycle(handle_, s.analog, s.digital, 1);
        if (result != 0) return result != 1;
        TrendBlock* b = FindTrendBlock(handle_);
        const uint32_t capacity = b->Capacity;
        const uint32_t slot = (b->WriteIndex + capacity - 1) % capacity;
        // The block stores 1 for any byte but 0; a channel without a value stays a gap.
        for (int j = 0; j < nD_; ++j) {
            if (s.digitalGap[j]) reinterpret_cast<uint8_t*>(b->DigitalData[j])[slot] = ZELVO_DIGITAL_GAP;
        }
        newestMsBefore_ = msBeforeNewest;
        took_ = true;
        return true;
    }
    bool Took() const { return took_; }
    int64_t NewestMsBefore() const { return newestMsBefore_; }

private:
    uint32_t handle_;
    int nD_;
    bool took_ = false;
    int64_t newestMsBefore_ = 0;
};

}  // namespace

void CTrendMemory::ResampleInto(const TrendBlock& old, uint32_t newHandle, uint32_t oldCycle, uint32_t newCycle) {
    const uint32_t capacity = old.Capacity;
    const uint32_t count = old.SampleCount < capacity ? old.SampleCount : capacity;
    if (count == 0) return;
    const uint32_t oldest = (old.WriteIndex % capacity + capacity - count) % capacity;
    const int nA = m_nAnalogCount < old.AnalogCount ? m_nAnalogCount : old.AnalogCount;
    const int nD = m_nDigitalCount < old.DigitalCount ? m_nDigitalCount : old.DigitalCount;
    auto analogAt = [&](int i, uint32_t k) {
        return reinterpret_cast<const float*>(old.AnalogData[i])[(oldest + k) % capacity];
    };
    auto digitalAt = [&](int j, uint32_t k) {
        return reinterpret_cast<const uint8_t*>(old.DigitalData[j])[(oldest + k) % capacity];
    };
    auto msBeforeNewest = [&](uint32_t k) { return static_cast<int64_t>(count - 1 - k) * oldCycle; };

    Resampler out(newHandle, nD);
    NewSample s;
    memset(&s, 0, sizeof s);
    const uint32_t kDown = newCycle / oldCycle;
    if (kDown > 1) {
        // Each complete group of kDown old samples gives one: the mean of the values
        // it holds, and on when at least half of its valid bits are on.
        for (uint32_t g = 0; g + kDown <= count; g += kDown) {
            for (int i = 0; i < nA; ++i) {
                float sum = 0.0f;
                uint32_t valid = 0;
                for (uint32_t k = g; k < g + kDown; ++k) {
                    const float v = analogAt(i, k);
                    if (IsAnalogGap(v)) continue;
                    sum += v;
                    ++valid;
                }
                s.analog[i] = valid ? sum / static_cast<float>(valid) : ZELVO_ANALOG_GAP;
            }
            for (int j = 0; j < nD; ++j) {
                uint32_t on = 0, valid = 0;
                for (uint32_t k = g; k < g + kDown; ++k) {
                    const uint8_t v = digitalAt(j, k);
                    if (v == ZELVO_DIGITAL_GAP) continue;
                    on += v != 0;
                    ++valid;
                }
                s.digitalGap[j] = valid == 0;
                s.digital[j] = valid && 2 * on >= valid ? 1 : 0;
            }
            if (!out.Put(s, msBeforeNewest(g + kDown - 1))) break;
        }
    } else {
        // Each old sample gives kUp new ones on the line to the next; a cycle less than
        // twice the old one keeps one per old sample rather than dropping the history.
        const uint32_t kUp = oldCycle / newCycle > 0 ? oldCycle / newCycle : 1;
        // An overwriting ring keeps only its newest samples: the ones it would
        // drop at once are not made (a large factor would take hours).
        const TrendBlock* target = FindTrendBlock(newHandle);
        const uint64_t made = static_cast<uint64_t>(count) * kUp;
        const uint64_t skip = target->RingMode && made > target->Capacity ? made - target->Capacity : 0;
        bool open = true;
        for (uint32_t k = static_cast<uint32_t>(skip / kUp); k < count && open; ++k) {
            const uint32_t firstM = k == skip / kUp ? static_cast<uint32_t>(skip % kUp) : 0;
            for (uint32_t m = firstM; m < kUp && open; ++m) {
                for (int i = 0; i < nA; ++i) {
                    const float here = analogAt(i, k);
                    const float next = k + 1 < count ? analogAt(i, k + 1) : here;
                    s.analog[i] = IsAnalogGap(here) || IsAnalogGap(next)
                                      ? here
                                      : (next - here) * static_cast<float>(m) / static_cast<float>(kUp) + here;
                }
                for (int j = 0; j < nD; ++j) {
                    const uint8_t v = digitalAt(j, k);
                    s.digitalGap[j] = v == ZELVO_DIGITAL_GAP;
                    s.digital[j] = v;
                }
                open = out.Put(s, msBeforeNewest(k) - static_cast<int64_t>(m) * newCycle);
            }
        }
    }

    // The newest sample keeps the wall-clock time it had in the old block.
    TrendBlock* fresh = FindTrendBlock(newHandle);
    if (!out.Took() || old.StartTime == 0) return;
    const int64_t oldNewestMs = (static_cast<int64_t>(old.StartTime) + old.ElapsedSec) * 1000 + old.ElapsedMs;
    const int64_t targetMs = oldNewestMs - out.NewestMsBefore();
    const int64_t elapsedMs = static_cast<int64_t>(fresh->ElapsedSec) * 1000 + fresh->ElapsedMs;
    const int64_t startMs = targetMs - elapsedMs;
    fresh->StartTime = static_cast<uint32_t>(startMs >= 0 ? (startMs + 500) / 1000 : 0);
}

void CTrendMemory::ChangeCycle(uint32_t cycleMs) {
    TrendBlock* old = GetTrendData();
    if (cycleMs == m_nCycleMs || cycleMs == 0 || !old) return;
    m_bBusy = 1;
    const uint32_t oldCycle = m_nCycleMs;
    m_nCycleMs = cycleMs;
    const uint32_t fresh = ZelvoCreate(AfxGetInstanceHandle(), 0, cycleMs, static_cast<uint32_t>(m_nCapacity),
                                       static_cast<uint16_t>(m_bInfinite), static_cast<uint32_t>(m_nAnalogCount),
                                       static_cast<uint32_t>(m_nDigitalCount));
    // The full-table message may have run a message loop: look the old block up again.
    old = GetTrendData();
    if (!fresh || !old) {
        if (fresh) ZelvoDestroy(fresh);
        m_nCycleMs = oldCycle;
        m_bBusy = 0;
        return;
    }
    // The new block has the store's geometry already; the old one's settings and records move over.
    TrendBlock* b = FindTrendBlock(fresh);
    b->RingMode = old->RingMode;
    const size_t from = offsetof(TrendBlock, BackColor);
    const size_t to = offsetof(TrendBlock, AnalogData);  // display settings and channel records
    memcpy(reinterpret_cast<char*>(b) + from, reinterpret_cast<const char*>(old) + from, to - from);
    b->CycleMs = cycleMs;
    b->TimeSpan = static_cast<float>(cycleMs * static_cast<uint32_t>(m_nCapacity)) / 1000.0f;
    b->StartTime = old->StartTime;
    ResampleInto(*old, fresh, oldCycle, cycleMs);

    ZelvoDestroy(m_hTrend);
    m_hTrend = fresh;
    BindArrays();
    m_bBusy = 0;
}
