// Storing samples into a block's ring and emptying it.
#include "classlib/seams.h"
#include "trendblock/block_table.h"

namespace {

// A host can rewrite any header field through ZelvoLock; a slot is written only
// where it lies inside the block's own memory.
template <typename T>
T* SlotInBlock(const TrendBlock* block, uint32_t size, uint32_t arrayAddress, uint32_t index) {
    if (arrayAddress == 0) return nullptr;
    const uint64_t start = AddressOf(block);
    const uint64_t slot = static_cast<uint64_t>(arrayAddress) + static_cast<uint64_t>(index) * sizeof(T);
    if (slot < start + ZELVO_HEADER_SIZE || slot + sizeof(T) > start + size) return nullptr;
    return reinterpret_cast<T*>(static_cast<uintptr_t>(slot));
}

}  // namespace

extern "C" {

int32_t KX_API ZelvoCycle(uint32_t handle, const float* analog, const uint8_t* digital, int32_t valid) {
    TrendBlock* b = FindTrendBlock(handle);
    if (!b) return -1;
    const uint32_t capacity = b->Capacity;
    if (capacity == 0) return -1;  // a block without geometry holds no samples

    if (b->RingMode == 0 && b->OneShotCount >= capacity) {
        b->BufferFull = 1;
        return 1;
    }

    const uint32_t slot = b->WriteIndex % capacity;
    const uint32_t size = OwnedSize(handle, b);
    const uint32_t nA = b->AnalogCount < ZELVO_MAX_ANALOG ? b->AnalogCount : ZELVO_MAX_ANALOG;
    const uint32_t nD = b->DigitalCount < ZELVO_MAX_DIGITAL ? b->DigitalCount : ZELVO_MAX_DIGITAL;
    for (uint32_t i = 0; i < nA; ++i) {
        if (float* p = SlotInBlock<float>(b, size, b->AnalogData[i], slot))
            *p = (valid && analog) ? analog[i] : ZELVO_ANALOG_GAP;
    }
    for (uint32_t j = 0; j < nD; ++j) {
        if (uint8_t* p = SlotInBlock<uint8_t>(b, size, b->DigitalData[j], slot))
            *p = (valid && digital) ? (digital[j] != 0 ? 1 : 0) : ZELVO_DIGITAL_GAP;
    }

    b->WriteIndex = (slot + 1) % capacity;
    if (b->SampleCount < capacity) ++b->SampleCount;
    if (b->OneShotCount < capacity) ++b->OneShotCount;
    ++b->UndrawnCount;

    const uint32_t t = b->ElapsedMs + b->CycleMs;
    b->ElapsedSec += t / 1000;
    b->ElapsedMs = t % 1000;
    if (b->StartTime == 0) b->StartTime = kx::CalendarTimeNow() - b->CycleMs / 1000;

    const HWND viewer = ViewerWindowOf(b);
    if (viewer && IsWindow(viewer) && IsWindowVisible(viewer)) SendMessageA(viewer, WM_TREND_DATACHANGED, 0, 0);
    return 0;
}

int32_t KX_API ZelvoReset(uint32_t handle) {
    TrendBlock* b = FindTrendBlock(handle);
    if (!b) return -1;
    b->WriteIndex = 0;
    b->SampleCount = 0;
    b->OneShotCount = 0;
    b->ElapsedSec = 0;
    b->ElapsedMs = 0;
    b->UndrawnCount = 0;
    b->StartTime = 0;
    b->BufferFull = 0;
    // ViewerWnd is whatever a host wrote: never send to a stale or broadcast handle.
    const HWND viewer = ViewerWindowOf(b);
    if (viewer && IsWindow(viewer)) SendMessageA(viewer, WM_TREND_RESET, 0, 0);
    return 0;
}

}  // extern "C"
