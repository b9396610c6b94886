// The table of live trend blocks shared by the whole library, and the
// geometry of a block's data area.
#pragma once
#include "trendblock/block_data.h"
#include "zelvo.h"

struct TrendBlockEntry {
    uint32_t handle;
    TrendBlock* block;
    uint32_t size;  // bytes the block's heap gave it
};

extern TrendBlockEntry g_TrendBlockTable[ZELVO_MAX_BLOCKS];
extern int16_t g_TrendBlockCount;

// The block of a handle, or null when the handle is not in the table.
TrendBlock* FindTrendBlock(uint32_t handle);
// The table entry of a handle, or null.
TrendBlockEntry* FindTrendEntry(uint32_t handle);

// Byte offsets of the sample arrays from the start of a block with the given geometry.
inline uint32_t AnalogArrayOffset(uint32_t capacity, uint32_t channel) {
    return ZELVO_HEADER_SIZE + channel * 4u * capacity;
}
inline uint32_t DigitalArrayOffset(uint32_t capacity, uint32_t analogCount, uint32_t channel) {
    return ZELVO_HEADER_SIZE + 4u * capacity * analogCount + channel * capacity;
}
inline uint32_t TimeArrayOffset(uint32_t capacity, uint32_t analogCount, uint32_t digitalCount) {
    return ZELVO_HEADER_SIZE + 4u * capacity * analogCount + capacity * digitalCount;
}
inline uint32_t BlockSizeFor(uint32_t capacity, uint32_t analogCount, uint32_t digitalCount) {
    return (digitalCount + (analogCount + 1u) * 4u) * capacity + ZELVO_HEADER_SIZE;
}

// The ring length that the block's data area is laid out for: its Capacity,
// unless the area is too small for that (a header rewritten by a host).
inline uint32_t LayoutCapacity(const TrendBlock* block) {
    const uint32_t perSample = 4u * (block->AnalogCount + 1u) + block->DigitalCount;
    if (block->TotalSize < ZELVO_HEADER_SIZE) return 0;
    const uint32_t fits = (block->TotalSize - ZELVO_HEADER_SIZE) / perSample;
    return block->Capacity <= fits ? block->Capacity : fits;
}

// The bytes of memory the entry's block owns: its TotalSize, unless that is
// more than its heap gave it (a header rewritten by a host).
inline uint32_t OwnedSize(const TrendBlockEntry& entry) {
    return entry.block->TotalSize < entry.size ? entry.block->TotalSize : entry.size;
}

// ZelvoAlloc and ZelvoCreate with the choice of the data area's contents.
uint32_t AllocTrendBlock(uint32_t size, BlockData data);
uint32_t CreateTrendBlock(HMODULE owner, uint16_t tag, uint32_t cycleMs, uint32_t capacity, uint16_t ringMode,
                          uint32_t analogCount, uint32_t digitalCount, BlockData data);

// Writes AnalogData, DigitalData and TimeData for the block's Capacity and channel counts.
void LayOutDataArrays(TrendBlock* block);

// Trend files and two of the controller logs carry a recorded time per sample;
// live and numeric-log samples lie one cycle apart.
inline bool HasRecordedTimes(const TrendBlock& b) {
    return b.DataSource == ZELVO_SOURCE_TREND_FILE || b.DataSource == ZELVO_SOURCE_DATED_LOG ||
           b.DataSource == ZELVO_SOURCE_HEADER_ROW_LOG;
}

inline uint32_t AddressOf(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
inline HWND ViewerWindowOf(const TrendBlock* block) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(block->ViewerWnd));
}
