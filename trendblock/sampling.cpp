// Storing samples into a block's ring and emptying it.
#include "classlib/seams.h"
#include "trendblock/block_table.h"

namespace {

// The part of a block that its ring arrays may occupy: after the header, up to
// the end of the block's own memory.
struct DataArea {
    uint32_t start;
    uint32_t end;
};

DataArea DataAreaOf(const TrendBlockEntry& entry) {
    const uint32_t start = AddressOf(entry.block) + ZELVO_HEADER_SIZE;
    const uint32_t end = AddressOf(entry.block) + OwnedSize(entry);
    return DataArea{start, end > start ? end : start};
}

// A slot of an array that does not lie wholly inside the data area: written
// only where it does. Out of line, as only a rewritten header gets here.
template <typename T>
__attribute__((noinline)) void StoreWhereInside(const DataArea& area, uint32_t address, uint32_t slot, T value) {
    if (address == 0) return;
    const uint64_t at = static_cast<uint64_t>(address) + static_cast<uint64_t>(slot) * sizeof(T);
    if (at < area.start || at + sizeof(T) > area.end) return;
    *reinterpret_cast<T*>(static_cast<uintptr_t>(at)) = value;
}

// Stores value(k) into slot `slot` of the arrays at addresses[0..count-1] of a
// ring of `capacity` slots. A host can rewrite any header field through
// ZelvoLock, so each address is checked on every sample: one compare shows that
// the whole array lies in the data area, and the slot is then stored straight.
template <typename T, typename Value>
void StoreSlots(const DataArea& area, uint32_t capacity, const uint32_t* addresses, uint32_t count, uint32_t slot,
                Value value) {
    const uint32_t bytes = capacity * sizeof(T);
    const uint32_t room = area.end - area.start;
    if (room < bytes) {
        for (uint32_t k = 0; k < count; ++k) StoreWhereInside<T>(area, addresses[k], slot, value(k));
        return;
    }
    const uint32_t lastStart = room - bytes;  // the furthest past area.start an array may begin
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t address = addresses[k];
        if (address - area.start <= lastStart)
            reinterpret_cast<T*>(static_cast<uintptr_t>(address))[slot] = value(k);
        else
            StoreWhereInside<T>(area, address, slot, value(k));
    }
}

}  // namespace

extern "C" {

int32_t KX_API ZelvoCycle(uint32_t handle, const float* analog, const uint8_t* digital, int32_t valid) {
    TrendBlockEntry* entry = FindTrendEntry(handle);
    if (!entry) return -1;
    TrendBlock* b = entry->block;
    const uint32_t capacity = b->Capacity;
    if (capacity == 0) return -1;  // a block without geometry holds no samples

    if (b->RingMode == 0 && b->OneShotCount >= capacity) {
        b->BufferFull = 1;
        return 1;
    }

    const uint32_t slot = b->WriteIndex < capacity ? b->WriteIndex : b->WriteIndex % capacity;
    const DataArea area = DataAreaOf(*entry);
    const uint32_t nA = b->AnalogCount < ZELVO_MAX_ANALOG ? b->AnalogCount : ZELVO_MAX_ANALOG;
    const uint32_t nD = b->DigitalCount < ZELVO_MAX_DIGITAL ? b->DigitalCount : ZELVO_MAX_DIGITAL;
    if (valid && analog)
        StoreSlots<float>(area, capacity, b->AnalogData, nA, slot, [analog](uint32_t i) { return analog[i]; });
    else
        StoreSlots<float>(area, capacity, b->AnalogData, nA, slot, [](uint32_t) { return ZELVO_ANALOG_GAP; });
    if (valid && digital)
        StoreSlots<uint8_t>(area, capacity, b->DigitalData, nD, slot,
                            [digital](uint32_t j) { return static_cast<uint8_t>(digital[j] != 0); });
    else
        StoreSlots<uint8_t>(area, capacity, b->DigitalData, nD, slot,
                            [](uint32_t) { return static_cast<uint8_t>(ZELVO_DIGITAL_GAP); });

    b->WriteIndex = slot + 1 < capacity ? slot + 1 : 0;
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
